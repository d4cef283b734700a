#pragma once
// Where each object's layout comes from: the "layout" key of the object in its scene
// file, else the designer's overlay file data/layouts/<scene file> (a JSON object of
// {"object/path": layout}), else none (the automatic layout places it). Layouts are
// read once per scene file and kept; objects kept across scene loads keep the layout
// of the scene they came from. A bad layout entry is one warning line and is ignored.

#include <functional>
#include <map>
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
  // The layout of an object by its path, or nullptr.
  const LayoutSpec* Find(const std::string& path) const;

 private:
  using Table = std::map<std::string, LayoutSpec>;
  const Table& Read(const std::string& file);
  void Collect(const rt::ObjectData& object, const std::string& parentPath, const std::string& file,
               Table& out);

  rt::World& world_;
  WarningLog warn_;
  std::string scene_;
  std::map<std::string, Table> byFile_;
  const Table* active_ = nullptr;
  Table earlier_;  // every layout seen in earlier scenes, for kept objects
};

}  // namespace centurion::desktop
