#include "desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/OutputFile.h"

namespace centurion::desktop {

bool Screenshot::Encode(GLuint framebuffer, int width, int height, std::string* png, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the window has no picture to save";
    return false;
  }
  // RGBA bytes are the one read-back format both desktop GL and GL ES always offer.
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<unsigned char> pixels(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL's rows run bottom-up; PNG's top-down. The picture is opaque: alpha goes.
  const std::size_t row = w * 3;
  std::vector<unsigned char> flipped(h * row);
  for (std::size_t y = 0; y < h; ++y) {
    const unsigned char* from = pixels.data() + (h - 1 - y) * w * 4;
    unsigned char* to = flipped.data() + y * row;
    for (std::size_t x = 0; x < w; ++x) std::copy_n(from + x * 4, 3, to + x * 3);
  }
  png->clear();
  const auto append = [](void* into, void* data, int size) {
    static_cast<std::string*>(into)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, png, width, height, 3, flipped.data(), static_cast<int>(row))) {
    if (error) *error = "could not encode the screenshot";
    return false;
  }
  return true;
}

// Encoded in memory and written whole: a full disk never leaves half a picture.
bool Screenshot::Save(GLuint framebuffer, int width, int height, const std::string& path,
                      std::string* error) {
  std::string png;
  return Encode(framebuffer, width, height, &png, error) && rt::WriteFileWhole(path, png, error);
}

}  // namespace centurion::desktop
