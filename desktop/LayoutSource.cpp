/*
 * Builds one table of layouts per scene file, keyed by object path, and looks objects up in it.
 * UseScene selects the table of the active scene, which Read fills on first use from the overlay
 * file and then, through Collect, from the scene's object tree. Find asks the active table first
 * and then the layouts gathered from scenes that were active before.
 */
#include "desktop/LayoutSource.h"

#include <filesystem>
#include <fstream>

namespace centurion::desktop {

LayoutSource::LayoutSource(rt::World& world, WarningLog warn) : world_(world), warn_(std::move(warn)) {}

void LayoutSource::UseScene(const std::string& sceneName) {
  if (sceneName == scene_ && active_) return;
  // Saves the outgoing scene's layouts before active_ moves on. Where two scenes share a path, the
  // one left last wins.
  if (active_)
    for (const auto& [path, spec] : *active_) earlier_.insert_or_assign(path, spec);
  // Must be set before Read, which loads the file through scene_.
  scene_ = sceneName;
  static const Table kEmpty;
  const auto file = world_.catalog().FileOf(sceneName);
  // The pointer stays good while more files are read, because inserting into a std::map does not
  // move its elements. A scene without a file gets the empty table, so active_ is set and the
  // early return works for it too.
  active_ = file ? &Read(*file) : &kEmpty;
}

const LayoutSpec* LayoutSource::Find(const std::string& path) const {
  if (active_) {
    if (auto it = active_->find(path); it != active_->end()) return &it->second;
  }
  if (auto it = earlier_.find(path); it != earlier_.end()) return &it->second;
  return nullptr;
}

const LayoutSource::Table& LayoutSource::Read(const std::string& file) {
  if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
  Table table;
  // The designer's overlay first, so the scene's own keys replace its entries.
  const auto overlay = world_.catalog().dataDir() / "layouts" / std::filesystem::path(file).filename();
  if (std::ifstream in(overlay); in) {
    // With exceptions off, broken JSON gives a discarded value, which fails the object test below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
      warn_("layout file " + overlay.string() + " is not a JSON object; it is ignored");
    } else {
      for (const auto& [path, value] : doc.items()) {
        // Keys that start with an underscore are skipped without a warning.
        if (!path.empty() && path[0] == '_') continue;
        std::string error;
        if (auto spec = LayoutSpec::Parse(value, &error))
          table.insert_or_assign(path, *spec);
        else
          warn_("layout file " + overlay.string() + ", entry " + path + ": " + error);
      }
    }
  }
  std::string error;
  // The name the catalog knows the file under: any scene of the file does.
  std::shared_ptr<const rt::SceneData> data = world_.catalog().Load(scene_, world_.registry(), &error);
  if (data)
    for (const auto& root : data->roots) Collect(root, "", file, table);
  return byFile_.emplace(file, std::move(table)).first->second;
}

void LayoutSource::Collect(const rt::ObjectData& object, const std::string& parentPath,
                           const std::string& file, Table& out) {
  // Names are joined from the root down, so a Title under Panel under the root Canvas becomes
  // Canvas/Panel/Title.
  const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
  if (!object.layout.is_null()) {
    std::string error;
    // A bad layout inserts nothing, so an overlay entry for the same path stays in force, and the
    // children are still visited.
    if (auto spec = LayoutSpec::Parse(object.layout, &error))
      out.insert_or_assign(path, *spec);
    else
      warn_("scene file " + file + ", object " + path + ": bad layout: " + error);
  }
  for (const auto& child : object.children) Collect(child, path, file, out);
}

}  // namespace centurion::desktop
