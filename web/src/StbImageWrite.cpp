// stb_image_write's code for the screenshots (desktop/Screenshot.cpp): the desktop
// links Debian's libstb, which has no WebAssembly build.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
