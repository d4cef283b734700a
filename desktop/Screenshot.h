#pragma once
// What a framebuffer shows as PNG (RGB, top row first), through libstb's
// stb_image_write: in memory, or as a file written whole or not at all
// (rt::WriteFileWhole). Failures are a sentence in *error, never a throw.

#include <epoxy/gl.h>

#include <string>

namespace centurion::desktop {

struct Screenshot {
  // The picture as PNG bytes in *png.
  static bool Encode(GLuint framebuffer, int width, int height, std::string* png, std::string* error);
  static bool Save(GLuint framebuffer, int width, int height, const std::string& path, std::string* error);
};

}  // namespace centurion::desktop
