#pragma once
// Where the window's typefaces come from. The window asks for a face by its family and
// style, as fontconfig names them, and gets the file that holds it, or nothing when the
// machine lacks that face (a near match of another family is nothing too: the window
// then says which package is missing instead of drawing in a stranger's face).
//
// Two finders: fontconfig's (SystemFontFinder, where the build has fontconfig), and a
// folder of font files looked up by each face's usual file name (FontFolder), for a
// platform without fontconfig that brings its fonts along, such as a page whose data
// file carries them. The faces themselves are listed once, in WindowFonts.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace centurion::desktop {

struct FontFace {
  const char* family;   // "DejaVu Sans"
  const char* style;    // "Condensed Bold", as fontconfig's style names read
  const char* file;     // the file's usual name, "DejaVuSansCondensed-Bold.ttf"
  const char* package;  // the Debian package that installs it
};

class FontFinder {
 public:
  virtual ~FontFinder() = default;
  virtual std::optional<std::filesystem::path> Find(const FontFace& face) const = 0;
};

// Faces as files in one folder, by their usual file names.
class FontFolder final : public FontFinder {
 public:
  explicit FontFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::filesystem::path> Find(const FontFace& face) const override;

 private:
  std::filesystem::path folder_;
};

// The system's fonts through fontconfig; nullptr in a build without fontconfig.
std::unique_ptr<FontFinder> SystemFontFinder();

}  // namespace centurion::desktop
