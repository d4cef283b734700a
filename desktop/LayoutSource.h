#pragma once
// Where each object's layout comes from: the "layout" key of the object in its scene
// file, else the designer's overlay file data/layouts/<scene file> (a JSON object of
// {"object/path": layout}), else none (the automatic layout places it). On a touch
// screen the touch overlay data/layouts/touch/<scene file> comes on top, key by key
// (an entry there names only what a finger's screen changes: a rect, a font, a
// caption); in a window that stands upright (narrower than it is high) the narrow
// overlay data/layouts/narrow/<scene file> comes on top of those, key by key, too.
// Layouts are read once per scene file and screen kind and kept; objects kept
// across scene loads keep the layout of the scene they came from. A bad layout entry is
// one warning line and is ignored.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "desktop/LayoutSpec.h"
#include "runtime/World.h"

namespace centurion::desktop {

class LayoutSource {
 public:
  using WarningLog = std::function<void(std::string_view)>;
  LayoutSource(rt::World& world, WarningLog warn);

  // Called when the active scene may have changed; reads its layouts on first sight.
  void UseScene(const std::string& sceneName);
  // Whether the screen is a touch screen (its overlays apply from the next UseScene).
  void SetTouch(bool touch) { touch_ = touch; }
  // Whether the window stands upright (its overlays apply from the next UseScene).
  void SetNarrow(bool narrow) { narrow_ = narrow; }
  // The layout of an object by its path, or nullptr.
  const LayoutSpec* Find(const std::string& path) const;

 private:
  using Table = std::map<std::string, LayoutSpec>;
  // A layout as read, with where it was read from (for the warning of a bad one).
  struct Raw {
    nlohmann::json value;
    std::string from;
  };
  using RawTable = std::map<std::string, Raw>;
  const Table& Read(const std::string& file);
  // The overlays that apply to this screen, in order ("touch", "narrow"), comma-separated.
  std::string Kind() const;
  void ReadOverlay(const std::filesystem::path& file, bool keyByKey, RawTable& out);
  void Collect(const rt::ObjectData& object, const std::string& parentPath, const std::string& file,
               RawTable& out);

  rt::World& world_;
  WarningLog warn_;
  std::string scene_;
  bool touch_ = false, narrow_ = false;
  std::string activeKind_;  // the screen kind the active table was read for
  // By screen kind and file name ("touch,narrow:Mission.json"; ":Mission.json" plain).
  std::map<std::string, Table> byFile_;
  const Table* active_ = nullptr;
  Table earlier_;  // every layout seen in earlier scenes, for kept objects
};

}  // namespace centurion::desktop
