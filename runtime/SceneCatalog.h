#pragma once
// The table of known scenes and the data files behind them.
//
// Scene names are looked up here and never turned into file paths: "Splash",
// "MainMenu", "LevelMenu", "SaveDemo", "SaveSlotDemo", the test levels "Level1"
// and "Level2", both spellings of "Mission1" to "Mission100", and any name
// registered in this run as a mission. Every mission name loads the one mission
// template. Parsed files are kept, so a reload costs no parsing.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Fps.h"
#include "platform/Registry.h"
#include "runtime/SceneData.h"

namespace centurion::rt {

class SceneCatalog {
 public:
  explicit SceneCatalog(std::filesystem::path dataDir);

  bool IsKnown(const std::string& name) const { return FileOf(name).has_value(); }
  // The data file name (relative to the data folder) of a known scene.
  std::optional<std::string> FileOf(const std::string& name) const;
  // Makes name load the mission template for the rest of the run.
  void RegisterMissionName(const std::string& name) { extraMissions_.insert(name); }

  // The checked data of a known scene; nullptr with a one-line *error (may be null) otherwise.
  std::shared_ptr<const SceneData> Load(const std::string& name, const Registry& registry,
                                        std::string* error);
  // A template by resource name from templates.json; nullptr when there is none, with a
  // one-line *error (may be null).
  std::shared_ptr<const SceneData> Template(const std::string& name, const Registry& registry,
                                            std::string* error);

  // The gun table of templates.json in shop order; empty when the file has none or
  // could not be used (templatesError() says why).
  const std::vector<GunData>& Guns(const Registry& registry);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Why templates.json could not be used; empty while it could (or was not read yet).
  const std::string& templatesError() const { return templatesError_; }

 private:
  void ReadTemplatesFile(const Registry& registry);

  std::filesystem::path dataDir_;
  std::set<std::string> extraMissions_;
  std::map<std::string, std::shared_ptr<const SceneData>> parsed_;
  std::map<std::string, std::shared_ptr<const SceneData>> templates_;
  std::vector<GunData> guns_;
  bool templatesRead_ = false;
  std::string templatesError_;
};

// True for "Mission1".."Mission100" and "Mission 1".."Mission 100".
bool IsMissionName(const std::string& name);
// The mission number of a mission name, or 0.
int MissionNumber(const std::string& name);

}  // namespace centurion::rt
