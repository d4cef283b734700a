#pragma once
// A mission scene from the real template, with small stand-ins for the scenes the
// mission leaves to ("MainMenu", "LevelMenu"), so that these tests see only the
// mission's own behaviour.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/mission/LevelManager.h"
#include "platform/Registry.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {

// The game's data folder, with the scenes outside the mission replaced by stand-ins.
inline std::filesystem::path MissionDataDir() {
  static const std::filesystem::path dir = [] {
    namespace fs = std::filesystem;
    const fs::path target =
        fs::temp_directory_path() / ("centurion-mission-tests-" + std::to_string(getpid()));
    fs::remove_all(target);
    fs::copy(CENTURION_DATA_DIR, target, fs::copy_options::recursive);
    fs::create_directories(target / "scenes");
    for (const char* stand_in : {"MainMenu", "LevelMenu"}) {
      std::FILE* f = std::fopen((target / "scenes" / (std::string(stand_in) + ".json")).c_str(), "w");
      std::fputs("{\"objects\": [{\"name\": \"StandIn\"}]}\n", f);
      std::fclose(f);
    }
    return target;
  }();
  // Removed when the test program ends.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  } cleanup;
  return dir;
}

class MissionFixture : public GameFixture {
 protected:
  MissionFixture() { options_.dataDir = MissionDataDir(); }

  // Loads the mission template under a level name, as the driver's `mission` does.
  void StartMission(const std::string& name) {
    if (!world().catalog().IsKnown(name)) world().catalog().RegisterMissionName(name);
    Load(name);
  }

  LevelManager& Manager() {
    const auto managers = world().ComponentsOfClass("LevelManager");
    EXPECT_EQ(managers.size(), 1u);
    return *static_cast<LevelManager*>(managers.at(0));
  }
  // The kill target, a private field, read as the driver reads it.
  std::int32_t Target() {
    const FieldInfo* field = GameRegistry().Find("LevelManager")->FindField("randomEnimes");
    return std::get<std::int32_t>(field->get(&Manager()));
  }

  bool Active(const std::string& path) {
    GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object && object->activeSelf();
  }
  float TimeScale() { return world().TimeScale(); }

  void ReadyAds() {
    runtime().ads().Initialize("test-game");
    runtime().ads().SetReady("video", true);
    runtime().ads().SetReady("rewardedVideo", true);
  }
  int Shows(const std::string& placement) {
    const auto& shows = runtime().ads().shows();
    const auto it = shows.find(placement);
    return it == shows.end() ? 0 : it->second;
  }

  bool Star(const std::string& level, int n) {
    return runtime().levels().LevelFlag(level, "star_" + std::to_string(n));
  }
  bool Completed(const std::string& level) { return runtime().levels().IsCompleted(level); }

  const std::string& Text(const std::string& path) { return Find(path)->label()->text(); }
};

}  // namespace centurion::test
