#pragma once
// The web's stand-in for libepoxy's EGL header: Emscripten's own EGL.

#include <EGL/egl.h>
