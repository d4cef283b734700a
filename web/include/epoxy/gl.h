#pragma once
// The web's stand-in for libepoxy's OpenGL header. In a browser OpenGL is WebGL 2,
// which is OpenGL ES 3.0: the functions are Emscripten's, declared by its GLES 3
// headers, and the queries the window asks of libepoxy have fixed answers.

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
// The version as libepoxy gives it (major * 10 + minor): WebGL 2 is ES 3.0.
inline int epoxy_gl_version() { return 30; }
// Desktop OpenGL's double form; the window calls it only on desktop OpenGL.
inline void glDepthRange(double nearest, double farthest) {
  glDepthRangef(static_cast<float>(nearest), static_cast<float>(farthest));
}
