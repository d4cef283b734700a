#pragma once
// Draws a picture over the whole of the bound framebuffer, filtered bilinearly: the
// 3D view rendered at a fraction of the window's size, scaled up to it. A textured
// triangle that covers the screen costs the software renderer one texture fetch a
// pixel, much less than a scaling framebuffer blit. Its program is compiled once.

#include <epoxy/gl.h>

#include <string>

namespace centurion::desktop {

class Upscaler {
 public:
  Upscaler();
  ~Upscaler();
  Upscaler(const Upscaler&) = delete;
  Upscaler& operator=(const Upscaler&) = delete;

  bool ok() const { return program_ != 0; }
  // Why the program could not be made (empty when ok).
  const std::string& error() const { return error_; }
  // Draws texture over the viewport of width x height on the bound framebuffer.
  void Draw(GLuint texture, int width, int height) const;

 private:
  GLuint program_ = 0, vao_ = 0;
  GLint picture_ = -1;
  std::string error_;
};

}  // namespace centurion::desktop
