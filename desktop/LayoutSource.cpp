/*
 * Builds the table of layouts for a scene and answers lookups by object path. UseScene picks the
 * table for the scene and screen kind, Read builds it once by merging raw JSON from the overlays
 * and the scene, and only the merged entries are parsed. Find asks the active table first, then
 * the layouts kept from earlier ones.
 */
#include "desktop/LayoutSource.h"

#include <filesystem>
#include <fstream>

namespace centurion::desktop {

LayoutSource::LayoutSource(rt::World& world, WarningLog warn) : world_(world), warn_(std::move(warn)) {}

void LayoutSource::UseScene(const std::string& sceneName) {
  // The kind is compared too, so a window that turns upright gets another table within the same
  // scene.
  if (sceneName == scene_ && active_ && activeKind_ == Kind()) return;
  if (active_)
    for (const auto& [path, spec] : *active_) earlier_.insert_or_assign(path, spec);
  // Set before Read, which loads the scene by this name.
  scene_ = sceneName;
  activeKind_ = Kind();
  static const Table kEmpty;
  const auto file = world_.catalog().FileOf(sceneName);
  // The pointer stays good while other files are read: a std::map does not move its entries on
  // insertion.
  active_ = file ? &Read(*file) : &kEmpty;
}

const LayoutSpec* LayoutSource::Find(const std::string& path) const {
  if (active_) {
    if (auto it = active_->find(path); it != active_->end()) return &it->second;
  }
  if (auto it = earlier_.find(path); it != earlier_.end()) return &it->second;
  return nullptr;
}

// Reads an overlay file's entries into out: whole entries, or key by key over what is
// there (the touch overlay).
void LayoutSource::ReadOverlay(const std::filesystem::path& file, bool keyByKey, RawTable& out) {
  std::ifstream in(file);
  if (!in) return;
  // With exceptions off, broken JSON comes back as a discarded value, which fails the object test
  // below.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    warn_("layout file " + file.string() + " is not a JSON object; it is ignored");
    return;
  }
  for (const auto& [path, value] : doc.items()) {
    if (!path.empty() && path[0] == '_') continue;
    // A new path starts as null, so even a key-by-key overlay then stores its value whole. Over
    // {"rect": R, "font": 22}, a touch entry {"font": 28} keeps R and changes the font.
    Raw& raw = out[path];
    if (keyByKey && raw.value.is_object() && value.is_object())
      for (const auto& [key, v] : value.items()) raw.value[key] = v;
    else
      raw.value = value;
    raw.from = "layout file " + file.string();
  }
}

std::string LayoutSource::Kind() const {
  if (touch_ && narrow_) return "touch,narrow";
  return touch_ ? "touch" : narrow_ ? "narrow" : "";
}

const LayoutSource::Table& LayoutSource::Read(const std::string& file) {
  const std::string key = Kind() + ":" + file;
  if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  RawTable raw;
  const std::filesystem::path layouts = world_.catalog().dataDir() / "layouts";
  const std::filesystem::path name = std::filesystem::path(file).filename();
  // The designer's overlay first, so the scene's own keys replace its entries; a touch
  // screen's overlay, then an upright window's, over both.
  ReadOverlay(layouts / name, false, raw);
  std::string error;
  // The name the catalog knows the file under: any scene of the file does.
  std::shared_ptr<const rt::SceneData> data = world_.catalog().Load(scene_, world_.registry(), &error);
  if (data)
    for (const auto& root : data->roots) Collect(root, "", file, raw);
  if (touch_) ReadOverlay(layouts / "touch" / name, true, raw);
  if (narrow_) ReadOverlay(layouts / "narrow" / name, true, raw);
  Table table;
  // Parsing waits for the merge, since an overlay's fragment may be no valid layout alone.
  for (const auto& [path, entry] : raw) {
    std::string why;
    if (auto spec = LayoutSpec::Parse(entry.value, &why))
      table.insert_or_assign(path, *spec);
    else
      warn_(entry.from + ", entry " + path + ": " + why);
  }
  return byFile_.emplace(key, std::move(table)).first->second;
}

void LayoutSource::Collect(const rt::ObjectData& object, const std::string& parentPath,
                           const std::string& file, RawTable& out) {
  const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
  // Replaces a designer's entry whole, its source included.
  if (!object.layout.is_null()) out[path] = {object.layout, "scene file " + file};
  for (const auto& child : object.children) Collect(child, path, file, out);
}

}  // namespace centurion::desktop
