#include "desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace centurion::desktop {

bool Screenshot::Save(GLuint framebuffer, int width, int height, const std::string& path,
                      std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "the window has no picture to save";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL's rows run bottom-up; PNG's top-down.
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                flipped.data() + static_cast<std::size_t>(y) * row);
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    if (error) *error = "could not write the screenshot to " + path;
    return false;
  }
  return true;
}

}  // namespace centurion::desktop
