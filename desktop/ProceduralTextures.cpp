/*
 * Computes opaque RGBA pictures pixel by pixel from a pattern, a base colour, a seed and a size.
 * FillRows turns each pixel into u, v coordinates, gets a brightness from Shade and multiplies the
 * tinted colour by it; Shade builds its patterns from hashed noise and grid seams. A pixel depends
 * only on its position and its request, so rows can be filled in any order and on any thread.
 * MakeAll relies on that to split pictures into bands, while Make fills one picture on the calling
 * thread.
 */
#include "desktop/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

namespace centurion::desktop {
namespace {

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same value on every
// run.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays below 1.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) / static_cast<float>(1u << 24); }

// Value noise on a lattice of `period` cells that wraps, so the picture tiles.
float WrappedNoise(float x, float y, int period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The lattice's columns and rows either side of the point, wrapped once.
  const int left = ((x0 % period) + period) % period, top = ((y0 % period) + period) % period;
  // Past the last cell the neighbour is cell 0 again: with a period of 4, left 3 pairs with right
  // 0.
  const int right = left + 1 == period ? 0 : left + 1, bottom = top + 1 == period ? 0 : top + 1;
  // Smoothed weights have zero slope at both ends, which avoids creases along the lattice lines;
  // 0.25 becomes about 0.156.
  const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
  const float upper = glm::mix(Unit(Hash(left, top, seed)), Unit(Hash(right, top, seed)), sx);
  const float lower = glm::mix(Unit(Hash(left, bottom, seed)), Unit(Hash(right, bottom, seed)), sx);
  return glm::mix(upper, lower, sy);
}

// Fractal noise in 0..1 over the unit square u, v (wrapping), starting at `cells` cells.
float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
  // Each octave doubles the cells and halves the weight. Dividing by the total keeps the range:
  // four octaves add up to 0.9375. The octave count must be at least 1, or this divides zero by
  // zero.
  float sum = 0.f, weight = 0.5f, total = 0.f;
  for (int o = 0; o < octaves; ++o) {
    sum +=
        weight * WrappedNoise(u * static_cast<float>(cells), v * static_cast<float>(cells), cells, seed + o);
    total += weight;
    weight *= 0.5f;
    cells *= 2;
  }
  return sum / total;
}

// Distance to the nearest edge of a cell of a w x h grid, in cell units (0 at a seam).
float SeamDistance(float u, float v, float columns, float rows, float rowShift) {
  const float row = std::floor(v * rows);
  const float x = u * columns + rowShift * row;
  const float fx = x - std::floor(x), fy = v * rows - row;
  // Vertical distances are rescaled to cell widths so seams look equally thick both ways. In a 4
  // by 8 grid fy is halved, because a cell is a quarter wide but an eighth tall.
  return std::min({fx, 1.f - fx, fy * columns / rows, (1.f - fy) * columns / rows});
}

// Brightness factor (around 1) of a pattern at u, v.
float Shade(Pattern pattern, float u, float v, std::uint32_t seed) {
  const float grain = Fbm(u, v, 16, 4, seed);
  const float coarse = Fbm(u, v, 4, 3, seed + 17);
  switch (pattern) {
    case Pattern::Concrete: {
      const float seam = SeamDistance(u, v, 2.f, 2.f, 0.f) < 0.012f ? 0.7f : 1.f;
      return (0.82f + 0.3f * grain + 0.12f * coarse) * seam;
    }
    case Pattern::Sand: {
      // Fourteen whole waves run down the picture, and the coarse noise shifts their phase to bend
      // them.
      const float ripple = 0.5f + 0.5f * std::sin((v * 14.f + coarse * 3.f) * 6.2832f);
      return 0.86f + 0.16f * grain + 0.08f * ripple;
    }
    case Pattern::Planks: {
      const float seam = SeamDistance(u, v, 1.f, 8.f, 0.37f) < 0.025f ? 0.55f : 1.f;
      const float row = std::floor(v * 8.f);
      // Stretching u and squeezing v draws the noise out along the plank; the row term gives each
      // plank a different stretch of it.
      const float streak = Fbm(u * 0.25f + row * 0.13f, v * 4.f, 8, 3, seed + 5);
      return (0.75f + 0.35f * streak + 0.1f * grain) * seam;
    }
    case Pattern::Bricks: {
      const float mortar = SeamDistance(u, v, 4.f, 8.f, 0.5f) < 0.06f ? 0.62f : 1.f;
      const float row = std::floor(v * 8.f), column = std::floor(u * 4.f + 0.5f * row);
      // The mask joins the halves of a brick cut by the picture's side: in row 1, u 0.9 falls in
      // column 4, which becomes 0, the same as u 0.1.
      const float brick =
          0.85f + 0.25f * Unit(Hash(static_cast<int>(column) & 3, static_cast<int>(row), seed));
      return (brick + 0.15f * grain) * mortar;
    }
    case Pattern::Plates: {
      const float seam = SeamDistance(u, v, 2.f, 2.f, 0.f);
      // A dark groove at the seam, then a narrow bright lip beside it.
      const float edge = seam < 0.015f ? 0.55f : (seam < 0.04f ? 1.12f : 1.f);
      const float fu = u * 2.f - std::floor(u * 2.f), fv = v * 2.f - std::floor(v * 2.f);
      // Marks a small square near each plate corner, from 0.025 to 0.065 of a plate in from both
      // edges.
      const bool rivet = std::min(fu, 1.f - fu) < 0.07f && std::min(fv, 1.f - fv) < 0.07f &&
                         std::fabs(std::min(fu, 1.f - fu) - 0.045f) < 0.02f &&
                         std::fabs(std::min(fv, 1.f - fv) - 0.045f) < 0.02f;
      return (0.85f + 0.12f * grain + 0.1f * coarse) * edge * (rivet ? 1.35f : 1.f);
    }
    case Pattern::Snow: {
      // Drifts and a few trodden patches.
      const float drift = Fbm(u, v, 5, 3, seed + 21);
      return 0.84f + 0.1f * grain + 0.16f * drift - (coarse > 0.66f ? 0.06f : 0.f);
    }
    case Pattern::Grass: {
      const float blades = Fbm(u, v, 64, 2, seed + 9);
      return 0.7f + 0.3f * coarse + 0.3f * blades;
    }
    case Pattern::Tiles: {
      const float grout = SeamDistance(u, v, 4.f, 4.f, 0.f) < 0.04f ? 0.7f : 1.f;
      return (0.9f + 0.12f * grain + 0.05f * coarse) * grout;
    }
    case Pattern::Gravel: {
      const float stones = Fbm(u, v, 48, 2, seed + 3);
      // Squaring darkens the low values more than the high ones, so stones stand out from their
      // gaps: 0.8 gives 0.64, but 0.4 gives 0.16.
      return 0.65f + 0.55f * stones * stones + 0.1f * coarse;
    }
    case Pattern::Rock: {
      // The thin band where the noise passes through 0.5 forms winding lines, which serve as
      // cracks.
      const float crack = std::fabs(Fbm(u, v, 6, 4, seed + 11) - 0.5f) < 0.015f ? 0.6f : 1.f;
      return (0.7f + 0.35f * coarse + 0.2f * grain) * crack;
    }
    case Pattern::Crate: {
      const float border = std::min({u, 1.f - u, v, 1.f - v});
      const float frame = border < 0.1f ? 1.1f : 1.f;
      const float outline = std::fabs(border - 0.1f) < 0.012f ? 0.55f : 1.f;
      const bool brace = border > 0.1f && std::fabs(u - v) < 0.06f;
      const float slats = SeamDistance(u, v, 1.f, 5.f, 0.f) < 0.02f && border > 0.1f ? 0.7f : 1.f;
      // On the diagonal brace its own brightness replaces the slat factor, so the gaps between
      // slats don't cut through it.
      return (0.8f + 0.3f * Fbm(u * 0.3f, v * 3.f, 8, 3, seed) + 0.05f * grain) * frame * outline *
             (brace ? 1.08f : slats);
    }
    case Pattern::Container: {
      const float ridge = 0.5f + 0.5f * std::cos(u * 20.f * 6.2832f);
      const float border = std::min({u, 1.f - u, v, 1.f - v});
      const float rust = coarse > 0.62f ? 0.78f : 1.f;
      return (0.78f + 0.22f * ridge + 0.08f * grain) * (border < 0.04f ? 0.7f : 1.f) * rust;
    }
  }
  return 1.f;
}

}  // namespace

// Pixels are stored row by row, four bytes each. Nothing checks the range, so x and y must lie
// inside the picture.
glm::vec3 Image::At(int x, int y) const {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.f;
}

namespace {

Image Blank(int size) {
  Image image;
  // Sizes under 8, zero and negative ones included, become 8, so callers must read the real size
  // from the image.
  image.width = image.height = std::max(8, size);
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  return image;
}

// Rows [first, last) of a picture.
void FillRows(Image& image, const TextureRequest& r, int first, int last) {
  // A second, warmer or cooler tint so that the picture is not a single hue.
  const glm::vec3 stain = r.color * glm::vec3(0.92f, 0.88f, 0.8f);
  for (int y = first; y < last; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Samples at pixel centres: a width of 8 runs from 0.0625 to 0.9375, never exactly on the
      // picture's edge.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
      const float shade = Shade(r.pattern, u, v, r.seed);
      const float mottling = Fbm(u, v, 3, 2, r.seed + 101);
      // Shade can exceed 1, so the clamp must come before the conversion to bytes: 0.9 times 1.2
      // is 1.08, which would give 275 and wrap to a dark 19.
      const glm::vec3 c = glm::clamp(glm::mix(r.color, stain, mottling) * shade, 0.f, 1.f);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) *
                            4;
      image.rgba[i] = static_cast<std::uint8_t>(std::lround(c.r * 255.f));
      image.rgba[i + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255.f));
      image.rgba[i + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255.f));
      image.rgba[i + 3] = 255;
    }
  }
}

}  // namespace

Image ProceduralTextures::Make(Pattern pattern, glm::vec3 color, std::uint32_t seed, int size) {
  Image image = Blank(size);
  // Uses the image's height, not the size asked for, since Blank may have raised it.
  FillRows(image, {pattern, color, seed, size}, 0, image.height);
  return image;
}

std::vector<Image> ProceduralTextures::MakeAll(std::span<const TextureRequest> requests) {
  constexpr int kBandsEach = 2;
  std::vector<Image> images;
  images.reserve(requests.size());
  // Every picture is allocated before the first thread starts; growing the vector later could move
  // images that workers are writing to.
  for (const TextureRequest& r : requests) images.push_back(Blank(r.size));
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const int height = images[i].height;
    for (int b = 0; b < kBandsEach; ++b) {
      // Each band ends where the next begins, so no row is missed or drawn twice: a height of 9
      // splits into 0 to 4 and 4 to 9.
      const int first = height * b / kBandsEach, last = height * (b + 1) / kBandsEach;
      // The index and rows are copied because the loops move on while the band runs; the images
      // and requests are shared, but bands write separate bytes.
      const auto band = [&images, &requests, i, first, last] {
        FillRows(images[i], requests[i], first, last);
      };
      try {
        workers.emplace_back(band);
      } catch (const std::system_error&) {
        band();  // no thread to be had: this one draws the band
      }
    }
  }
  // All workers must finish before the images are returned, and destroying a thread that is still
  // joinable would end the program.
  for (std::thread& t : workers) t.join();
  return images;
}

}  // namespace centurion::desktop
