#pragma once
// The window's three faces, rasterized into Dear ImGui's font atlas at a ladder of
// sizes, so that small text is drawn from glyphs made at (nearly) its own size rather
// than shrunk from large ones:
//   Text     DejaVu Sans                  body text, captions, values
//   Bold     DejaVu Sans Condensed Bold   buttons and short labels
//   Display  Bebas Neue Bold              titles and large numbers: the game's face
// A build with FreeType rasterizes them with it, lightly hinted (crisp small text);
// one without uses Dear ImGui's own rasterizer. A face the machine lacks is one line
// that names its Debian package, and the next face down stands in for it (Display,
// then Bold, then Text, then Dear ImGui's built-in font), so the window still opens.
//
// Text is drawn at the size asked for, from the nearest rasterization; a size within a
// few per cent of a rasterized one is drawn at exactly that size (Pick), so it keeps
// its hinting. Measure and Draw agree on that size.

#include <imgui.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/FontFinder.h"

namespace centurion::desktop {

enum class Face { Text, Bold, Display };

struct FontPick {
  ImFont* font = nullptr;
  float px = 0.f;  // the size to draw at
};

class WindowFonts {
 public:
  static constexpr int kFaces = 3;
  // The faces with the package that brings each (packaging declares the same packages).
  static const FontFace& Info(Face face);

  // Adds every face at every size to the atlas, before the atlas is built; returns the
  // problems met, each a sentence for the log (none when all faces were found).
  std::vector<std::string> Load(ImFontAtlas& atlas, const FontFinder* finder);
  // Whether the face was found (else another face stands in for it).
  bool Found(Face face) const { return found_[static_cast<std::size_t>(face)]; }

  FontPick Pick(Face face, float px) const;
  // The size of text drawn at px, as Draw draws it.
  ImVec2 Measure(Face face, float px, std::string_view text) const;
  // Draws text with its top-left corner at `at`.
  void Draw(ImDrawList& draw, Face face, float px, ImVec2 at, ImU32 color, std::string_view text) const;
  // The face Dear ImGui's own widgets write in by default.
  ImFont* Default() const { return Pick(Face::Text, kDefaultPx).font; }
  static constexpr float kDefaultPx = 18.f;

 private:
  struct Rasterized {
    float px;
    ImFont* font;
  };
  std::array<std::vector<char>, kFaces> data_;  // the files, read once for all sizes
  std::array<std::vector<Rasterized>, kFaces> sizes_;
  std::array<bool, kFaces> found_{};
  ImFont* builtIn_ = nullptr;
};

}  // namespace centurion::desktop
