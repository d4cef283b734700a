/*
 * Resolves a FontFace to a font file on disk, either by joining its file name to one folder or by
 * asking fontconfig for its family and style. A miss in either finder is an empty optional, and
 * the build flag decides whether SystemFontFinder has a finder to hand out.
 */
#include "desktop/FontFinder.h"

#if defined(CENTURION_HAS_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace centurion::desktop {

std::optional<std::filesystem::path> FontFolder::Find(const FontFace& face) const {
  std::error_code error;
  const std::filesystem::path file = folder_ / face.file;
  // With the error_code overload a missing or unreadable path counts as not found instead of
  // throwing.
  if (std::filesystem::is_regular_file(file, error)) return file;
  return std::nullopt;
}

#if defined(CENTURION_HAS_FONTCONFIG)
namespace {

// Fontconfig's list of the installed files of exactly that family and style: unlike a
// match, a list never offers a look-alike of another family.
class FontconfigFinder final : public FontFinder {
 public:
  FontconfigFinder() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontconfigFinder() override {
    if (config_) FcConfigDestroy(config_);
  }
  // A copy would share config_, and both destructors would then destroy it.
  FontconfigFinder(const FontconfigFinder&) = delete;
  FontconfigFinder& operator=(const FontconfigFinder&) = delete;

  std::optional<std::filesystem::path> Find(const FontFace& face) const override {
    if (!config_) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(face.style));
    // The listed patterns carry just the properties named here, so FC_FILE must be among them; the
    // null ends the argument list.
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config_, pattern, wanted);
    std::optional<std::filesystem::path> found;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
      FcChar8* file = nullptr;
      // The string belongs to the font set, so it is copied into a path before the set is
      // destroyed below.
      if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
  }

 private:
  FcConfig* config_;
};

}  // namespace

std::unique_ptr<FontFinder> SystemFontFinder() { return std::make_unique<FontconfigFinder>(); }
#else
std::unique_ptr<FontFinder> SystemFontFinder() { return nullptr; }
#endif

}  // namespace centurion::desktop
