/*
 * Maps scene names to data files and keeps what has been parsed from them. Load goes from name to
 * file to the parsed_ cache, and reads the disk only when the cache has no entry. Templates and
 * the gun table share one file, which the first call to Template or Guns reads; its outcome, good
 * or bad, then stands for the catalog's lifetime.
 */
#include "runtime/SceneCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/DataFile.h"
#include "runtime/OneLine.h"
#include "runtime/fps/GunTable.h"

namespace centurion::rt {

// "Mission 42" skips the word and one space, leaves "42" and gives 42. "Mission007" fails on its
// leading zero and "Mission101" on the upper bound. Refusing more than three digits first keeps
// the sum from overflowing.
int MissionNumber(const std::string& name) {
  static const std::string kWord = "Mission";
  if (name.compare(0, kWord.size(), kWord) != 0) return 0;
  std::size_t i = kWord.size();
  if (i < name.size() && name[i] == ' ') ++i;
  const std::string digits = name.substr(i);
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 100 ? n : 0;
}

bool IsMissionName(const std::string& name) { return MissionNumber(name) != 0; }

SceneCatalog::SceneCatalog(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

std::optional<std::string> SceneCatalog::FileOf(const std::string& name) const {
  static const std::map<std::string, std::string> kFixed = {
      {"Splash", "scenes/Splash.json"},
      {"MainMenu", "scenes/MainMenu.json"},
      {"LevelMenu", "scenes/LevelMenu.json"},
      {"SaveDemo", "scenes/SaveDemo.json"},
      {"SaveSlotDemo", "scenes/SaveSlotDemo.json"},
      {"Level1", "scenes/Mission.json"},
      {"Level2", "scenes/Mission.json"},
  };
  if (auto it = kFixed.find(name); it != kFixed.end()) return it->second;
  if (IsMissionName(name) || extraMissions_.count(name)) return std::string("scenes/Mission.json");
  return std::nullopt;
}

std::shared_ptr<const SceneData> SceneCatalog::Load(const std::string& name, const Registry& registry,
                                                    std::string* error) {
  const auto file = FileOf(name);
  if (!file) {
    // The name may come from anywhere: shown on one line and cut short.
    ReportError(error, "no scene named '" + OneLine(name, 80) + "'");
    return nullptr;
  }
  // The key is the file, not the name, so "Mission1" and "Mission 2" share one parsed scene. A
  // failed load is not stored, and the next call tries again.
  if (auto it = parsed_.find(*file); it != parsed_.end()) return it->second;
  auto data = LoadSceneFile((dataDir_ / *file).string(), registry, error);
  if (data) parsed_[*file] = data;
  return data;
}

void SceneCatalog::ReadTemplatesFile(const Registry& registry) {
  if (templatesRead_) return;
  // Set before the work, so a failure is remembered and not retried.
  templatesRead_ = true;
  const std::string path = (dataDir_ / "templates.json").string();
  std::error_code missing;
  std::string problem;
  // A missing file leaves both text and problem empty and is no error. symlink_status does not
  // follow links, so a dangling link still counts as present and goes to ReadDataFile.
  const auto text = std::filesystem::exists(std::filesystem::symlink_status(path, missing))
                        ? ReadDataFile(path, &problem)
                        : std::optional<std::string>();
  if (!problem.empty()) {
    templatesError_ = problem;
    return;
  }
  if (!text) return;
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    templatesError_ = path + ": not valid JSON";
    return;
  }
  if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_object()) {
    templatesError_ = path + ": templates: a JSON object with a 'templates' object is expected";
    return;
  }
  if (doc.contains("guns")) {
    auto guns = ParseGunTable(doc["guns"], path, &problem);
    if (!guns) {
      templatesError_ = problem;
      return;
    }
    guns_ = std::move(*guns);
  }
  for (auto it = doc["templates"].begin(); it != doc["templates"].end(); ++it) {
    auto data = ParseTemplate(it.value(), registry, path + " (" + it.key() + ")", &problem);
    if (!data) {
      templatesError_ = problem;
      // One bad template discards them all, along with the guns already stored, so no half-read
      // file is served.
      templates_.clear();
      guns_.clear();
      return;
    }
    templates_[it.key()] = data;
  }
}

std::shared_ptr<const SceneData> SceneCatalog::Template(const std::string& name, const Registry& registry,
                                                        std::string* error) {
  ReadTemplatesFile(registry);
  if (!templatesError_.empty()) {
    ReportError(error, templatesError_);
    return nullptr;
  }
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  ReportError(error, "no template named '" + name + "'");
  return nullptr;
}

const std::vector<GunData>& SceneCatalog::Guns(const Registry& registry) {
  ReadTemplatesFile(registry);
  return guns_;
}

}  // namespace centurion::rt
