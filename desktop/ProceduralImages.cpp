/*
 * Computes the backdrop's pixels on the CPU and uploads them as one texture the first time it is
 * asked for. A nonzero texture name marks it as made, so later calls return the same one. The
 * destructor deletes it and needs that GL context current.
 */
#include "desktop/ProceduralImages.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace centurion::desktop {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// A small integer hash: the same grain on every run.
float Grain(int x, int y) {
  // Unsigned arithmetic wraps on overflow by definition, and the low 16 bits divided by 65535 give
  // 0 to 1 inclusive.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

std::vector<std::uint8_t> BackdropPixels() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float u = static_cast<float>(x) / kWidth, v = static_cast<float>(y) / kHeight;
      // Charcoal at the top, a dark olive at the bottom.
      float r = 0.13f + (0.16f - 0.13f) * v, g = 0.15f + (0.18f - 0.15f) * v, b = 0.17f + (0.11f - 0.17f) * v;
      // One pixel in twelve along a row is lit, where x + y divides by 12; the next row shifts it
      // by one, which makes the diagonal.
      const bool hatch = ((x + y) % 12) < 1;
      const float lift = (hatch ? 0.018f : 0.f) + (Grain(x, y) - 0.5f) * 0.02f;
      const float du = u - 0.5f, dv = v - 0.45f;
      // The darkening is capped at 0.55: the top left corner gives 0.4525 * 1.3 = 0.588, so its
      // factor is 0.45.
      const float vignette = 1.f - std::min(0.55f, (du * du + dv * dv) * 1.3f);
      auto byte = [&](float c) {
        return static_cast<std::uint8_t>(std::lround(std::clamp((c + lift) * vignette, 0.f, 1.f) * 255.f));
      };
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      p[0] = byte(r);
      p[1] = byte(g);
      p[2] = byte(b);
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace

ProceduralImages::~ProceduralImages() {
  if (backdrop_) glDeleteTextures(1, &backdrop_);
}

ImTextureID ProceduralImages::Backdrop() {
  if (!backdrop_) {
    const std::vector<std::uint8_t> pixels = BackdropPixels();
    glGenTextures(1, &backdrop_);
    glBindTexture(GL_TEXTURE_2D, backdrop_);
    // The default minifying filter expects mipmaps; only level 0 is uploaded, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(backdrop_));
}

}  // namespace centurion::desktop
