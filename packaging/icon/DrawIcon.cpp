// Draws the game's icon at build time: a crosshair in the accent colour over an olive
// disc on a charcoal tile. One list of shapes gives both the PNG sizes (antialiased by
// 4x4 supersampling) and the SVG, so the pictures always agree.
//
//   draw_icon OUTDIR [SIZE...]   writes OUTDIR/centurion-SIZE.png for each size (by
//                                default 64, 128 and 256) and OUTDIR/centurion.svg

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The PNG reads the three bytes and the SVG reads hex, so both must spell the same colour.
struct Color {
  unsigned char r, g, b;
  const char* hex;
};

constexpr Color kCharcoal{0x1E, 0x22, 0x26, "#1E2226"};
constexpr Color kSlate{0x2E, 0x35, 0x3B, "#2E353B"};
constexpr Color kOlive{0x5B, 0x6B, 0x3A, "#5B6B3A"};
constexpr Color kAmber{0xF2, 0xA9, 0x00, "#F2A900"};

// Shapes on a 256-unit canvas, painted in order.
struct Shape {
  enum Kind { kRoundedRect, kDisc, kRing } kind;
  float x, y, w, h;  // rect: corner and size; disc and ring: centre, radius, ring width
  float radius;      // rect corner radius
  Color color;
};

// Later entries cover earlier ones. The slate tile is inset by 8 units, which leaves a charcoal
// border of that width. The four bars are 14 wide and start at 121, so they centre on 128, and
// each crosses the ring: the top one runs from y 34 to 96, the ring there from 58 to 72.
const std::vector<Shape>& IconShapes() {
  static const std::vector<Shape> shapes = {
      {Shape::kRoundedRect, 8, 8, 240, 240, 40, kCharcoal},
      {Shape::kRoundedRect, 16, 16, 224, 224, 34, kSlate},
      {Shape::kDisc, 128, 128, 84, 0, 0, kOlive},
      {Shape::kRing, 128, 128, 70, 14, 0, kAmber},
      {Shape::kRoundedRect, 121, 34, 14, 62, 4, kAmber},
      {Shape::kRoundedRect, 121, 160, 14, 62, 4, kAmber},
      {Shape::kRoundedRect, 34, 121, 62, 14, 4, kAmber},
      {Shape::kRoundedRect, 160, 121, 62, 14, 4, kAmber},
      {Shape::kDisc, 128, 128, 9, 0, 0, kAmber},
  };
  return shapes;
}

bool Inside(const Shape& s, float px, float py) {
  switch (s.kind) {
    case Shape::kDisc:
      return std::hypot(px - s.x, py - s.y) <= s.w;
    case Shape::kRing: {
      const float d = std::hypot(px - s.x, py - s.y);
      // The width is measured inwards from the outer radius: 70 and 14 cover distances 56 to 70.
      return d <= s.w && d >= s.w - s.h;
    }
    case Shape::kRoundedRect: {
      // The nearest point of the rectangle shrunk by the corner radius. At the corner (8, 8) of
      // the charcoal tile it is (48, 48), about 56.6 away and beyond the radius 40, so the corner
      // is cut off; at the edge point (8, 128) it is exactly 40 away and still inside. The radius
      // must not exceed half of either side, or clamp gets its bounds reversed.
      const float cx = std::clamp(px, s.x + s.radius, s.x + s.w - s.radius);
      const float cy = std::clamp(py, s.y + s.radius, s.y + s.h - s.radius);
      return px >= s.x && px <= s.x + s.w && py >= s.y && py <= s.y + s.h &&
             std::hypot(px - cx, py - cy) <= s.radius;
    }
  }
  return false;
}

// RGBA pixels of the icon at size x size.
std::vector<unsigned char> Rasterize(int size) {
  constexpr int kSamples = 4;
  // Starts as all zeros, so a pixel that no shape covers stays fully transparent.
  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const float scale = 256.f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4x4 grid within the pixel. At size 64 a pixel spans 4
          // units, so the first one samples 0.5, 1.5, 2.5 and 3.5.
          const float px = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) * scale;
          const float py = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) * scale;
          // The last shape that contains the sample wins, which matches how an SVG paints later
          // elements over earlier ones.
          const Color* top = nullptr;
          for (const Shape& s : IconShapes())
            if (Inside(s, px, py)) top = &s.color;
          if (!top) continue;
          r += top->r;
          g += top->g;
          b += top->b;
          a += 1;
        }
      unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                  static_cast<std::size_t>(x)) *
                                 4];
      // Colours are averaged over covered samples only, so edges fade in alpha, not to black.
      if (a > 0) {
        p[0] = static_cast<unsigned char>(std::lround(r / a));
        p[1] = static_cast<unsigned char>(std::lround(g / a));
        p[2] = static_cast<unsigned char>(std::lround(b / a));
      }
      // Alpha is the covered share of the 16 samples: 8 covered give 127.5, rounded to 128.
      p[3] = static_cast<unsigned char>(std::lround(255.f * a / (kSamples * kSamples)));
    }
  return pixels;
}

std::string Svg() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  // Holds one element at a time; snprintf would cut off a longer one, so a wordier format needs a
  // larger buffer.
  char line[200];
  for (const Shape& s : IconShapes()) {
    switch (s.kind) {
      case Shape::kRoundedRect:
        std::snprintf(line, sizeof line,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n", s.x,
                      s.y, s.w, s.h, s.radius, s.color.hex);
        break;
      case Shape::kDisc:
        std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", s.x, s.y,
                      s.w, s.color.hex);
        break;
      case Shape::kRing:
        // An SVG stroke is centred on its circle, so the radius is moved in by half the width: 70
        // and 14 give 63, and the stroke spans 56 to 70 as in Inside.
        std::snprintf(
            line, sizeof line,
            "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"none\" stroke=\"%s\" stroke-width=\"%g\"/>\n", s.x,
            s.y, s.w - s.h / 2, s.color.hex, s.h);
        break;
    }
    svg += line;
  }
  return svg + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  // atoi gives 0 for text that does not start with a number, which the range check below rejects.
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (argc < 2 ||
      std::any_of(sizes.begin(), sizes.end(), [](int size) { return size < 16 || size > 1024; })) {
    std::fprintf(stderr, "usage: draw_icon OUTDIR [SIZE...] (sizes from 16 to 1024)\n");
    return 2;
  }
  // Filled in after the check, since an empty list passes it and means the default sizes.
  if (sizes.empty()) sizes = {64, 128, 256};
  const std::string dir = argv[1];
  for (int size : sizes) {
    const std::string file = dir + "/centurion-" + std::to_string(size) + ".png";
    // The last argument is the bytes per row, four per pixel with no padding. The pixel vector is
    // a temporary that lives until the call returns. OUTDIR must already exist, as nothing here
    // creates it.
    if (!stbi_write_png(file.c_str(), size, size, 4, Rasterize(size).data(), size * 4)) {
      std::fprintf(stderr, "draw_icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::ofstream svg(dir + "/centurion.svg");
  svg << Svg();
  // A failed open already puts the stream in a failed state and writing does not clear it, so this
  // one test covers both.
  if (!svg) {
    std::fprintf(stderr, "draw_icon: cannot write %s/centurion.svg\n", dir.c_str());
    return 1;
  }
  return 0;
}
