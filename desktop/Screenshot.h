#pragma once
// Writes what a framebuffer shows as a PNG file (RGB, top row first), through
// libstb's stb_image_write, whole or not at all (rt::WriteFileWhole). Failures are a
// sentence in *error, never a throw.

#include <epoxy/gl.h>

#include <string>

namespace centurion::desktop {

struct Screenshot {
  static bool Save(GLuint framebuffer, int width, int height, const std::string& path, std::string* error);
};

}  // namespace centurion::desktop
