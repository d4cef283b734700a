/*
 * Turns font files into ladders of rasterized sizes and draws text from the best rung. Load fills
 * sizes_ face by face and copies a neighbour's ladder into a face that got none. Pick chooses a
 * font and a drawing size from a ladder, and Measure and Draw both go through it, so a layout
 * matches what is drawn. Load has to run first, since an empty ladder yields no font.
 */
#include "desktop/WindowFonts.h"

#if defined(CENTURION_HAS_FREETYPE)
#include <imgui_freetype.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <span>

namespace centurion::desktop {
namespace {

constexpr std::array<FontFace, WindowFonts::kFaces> kFaceTable{{
    {"DejaVu Sans", "Book", "DejaVuSans.ttf", "fonts-dejavu-core"},
    {"DejaVu Sans", "Condensed Bold", "DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-core"},
    {"Bebas Neue", "Bold", "BebasNeue-Bold.otf", "fonts-bebas-neue"},
}};

// Dense where hinting shows (small text), sparse above; the display face is only big.
constexpr float kTextSizes[] = {14, 15, 16, 17, 18, 20, 22, 24, 27, 30, 34, 40, 48};
// Both size lists must ascend: Pick takes the first rung that is large enough and treats the last
// as the largest.
constexpr float kDisplaySizes[] = {22, 28, 36, 46, 60, 80, 110};
// A size this close to a rasterized one is drawn at that one.
constexpr float kSnap = 0.06f;

// Basic Latin and Latin-1 for the words; the display face writes titles and numbers.
constexpr ImWchar kTextRanges[] = {0x0020, 0x00FF, 0};
// Pairs of first and last code point, ended by 0; the atlas keeps the pointer, so these arrays
// need static lifetime.
constexpr ImWchar kDisplayRanges[] = {0x0020, 0x007E, 0};

// A file that can't be opened gives an empty vector, which Load treats like a missing face.
std::vector<char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::vector<char>(std::istreambuf_iterator<char>(in), {}) : std::vector<char>{};
}

}  // namespace

const FontFace& WindowFonts::Info(Face face) { return kFaceTable[static_cast<std::size_t>(face)]; }

std::vector<std::string> WindowFonts::Load(ImFontAtlas& atlas, const FontFinder* finder) {
  std::vector<std::string> problems;
#if defined(CENTURION_HAS_FREETYPE)
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
#endif
  if (!finder) problems.emplace_back("no font finder: the window writes in Dear ImGui's built-in font");
  for (int i = 0; i < kFaces; ++i) {
    const Face face = static_cast<Face>(i);
    const FontFace& info = Info(face);
    const std::optional<std::filesystem::path> file = finder ? finder->Find(info) : std::nullopt;
    std::vector<char>& data = data_[static_cast<std::size_t>(i)];
    if (file) data = ReadFile(*file);
    if (data.empty()) {
      if (finder)
        problems.push_back(std::string("the face ") + info.family + " " + info.style + " is not installed " +
                           "(Debian package " + info.package + "); another face stands in for it");
      continue;
    }
    const bool display = face == Face::Display;
    for (const float px :
         display ? std::span<const float>(kDisplaySizes) : std::span<const float>(kTextSizes)) {
      ImFontConfig config;
      // With ownership the atlas would free memory that belongs to the vector in data_.
      config.FontDataOwnedByAtlas = false;  // one copy of the file serves every size
      config.OversampleH = 2;
      config.OversampleV = 1;
      ImFont* font = atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), px, &config,
                                                display ? kDisplayRanges : kTextRanges);
      if (font) sizes_[static_cast<std::size_t>(i)].push_back({px, font});
    }
    found_[static_cast<std::size_t>(i)] = !sizes_[static_cast<std::size_t>(i)].empty();
  }
  // Stand-ins: Text falls back on the built-in font, Bold on Text, Display on Bold.
  if (sizes_[0].empty()) {
    builtIn_ = atlas.AddFontDefault();
    sizes_[0].push_back({builtIn_->FontSize, builtIn_});
  }
  for (std::size_t i = 1; i < sizes_.size(); ++i)
    if (sizes_[i].empty()) sizes_[i] = sizes_[i - 1];
  return problems;
}

FontPick WindowFonts::Pick(Face face, float px) const {
  const std::vector<Rasterized>& ladder = sizes_[static_cast<std::size_t>(face)];
  if (ladder.empty()) return {};
  const auto nearest = std::min_element(
      ladder.begin(), ladder.end(),
      [px](const Rasterized& a, const Rasterized& b) { return std::fabs(a.px - px) < std::fabs(b.px - px); });
  // Text asked for at 18.5 is 0.5 from rung 18, within 0.06 * 18.5 = 1.11, so it is drawn at 18.
  // At 32 the nearest rung, 30, is 2 away, over 1.92, so rung 34 is shrunk to 32.
  if (std::fabs(nearest->px - px) <= kSnap * px) return {nearest->font, nearest->px};
  // The smallest one larger than the text (shrunk glyphs stay sharp), else the largest.
  const auto larger =
      std::find_if(ladder.begin(), ladder.end(), [px](const Rasterized& r) { return r.px >= px; });
  return {larger == ladder.end() ? ladder.back().font : larger->font, px};
}

ImVec2 WindowFonts::Measure(Face face, float px, std::string_view text) const {
  const FontPick pick = Pick(face, px);
  // Empty text has no width but keeps the line height; without a font both are 0.
  if (!pick.font || text.empty()) return {0.f, pick.px};
  return pick.font->CalcTextSizeA(pick.px, 1e9f, 0.f, text.data(), text.data() + text.size());
}

void WindowFonts::Draw(ImDrawList& draw, Face face, float px, ImVec2 at, ImU32 color,
                       std::string_view text) const {
  const FontPick pick = Pick(face, px);
  if (!pick.font || text.empty()) return;
  // A corner on whole pixels keeps the glyphs from being smeared across two.
  draw.AddText(pick.font, pick.px, {std::floor(at.x), std::floor(at.y)}, color, text.data(),
               text.data() + text.size());
}

}  // namespace centurion::desktop
