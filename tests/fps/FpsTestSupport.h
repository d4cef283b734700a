#pragma once
// A small scene for the framework's tests: the HUD's health text, a fade overlay
// with a recording ScreenFade, and the player created from the real template.

#include <memory>
#include <string>
#include <vector>

#include "platform/ScreenFade.h"
#include "platform/Services.h"
#include "runtime/Object.h"
#include "runtime/fps/FPSPlayer.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {

// Records the player's calls in order.
class RecordingFade final : public Component, public ScreenFade {
 public:
  struct Call {
    std::string what;
    Color color;
    float length = 0.f;
    bool fadeIn = false;
    float timeScale = 0.f;  // at the time of the call
  };
  void SetOverlay(GameObject* overlay, Image* image) override {
    calls.push_back({"SetOverlay", {}, 0.f, false, engine().TimeScale()});
    this->overlay = overlay;
    this->image = image;
  }
  void FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) override {
    calls.push_back({"FadeAndLoadLevel", color, fadeLength, fadeIn, engine().TimeScale()});
  }
  void StopFades() override { calls.push_back({"StopFades", {}, 0.f, false, engine().TimeScale()}); }
  bool MissionEnded() const override { return ended; }

  bool ended = false;  // what MissionEnded answers
  std::vector<Call> calls;
  GameObject* overlay = nullptr;
  Image* image = nullptr;
};

inline const char* kFpsScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "HUD", "children": [{"name": "HealthText", "label": {"text": ""}}]},
    {"name": "LevelLoadFade", "active": false, "image": {"color": [0, 0, 0, 1]}}]},
  {"name": "Spawners", "children": [
    {"name": "Group0", "active": false, "position": [0, 0, 20], "children": [
      {"name": "Spawner1", "position": [0, 0, 20], "components": [{"class": "NPCSpawner",
        "fields": {"maxAlive": 2, "spawnInterval": 1.0, "firstDelay": 0.5, "spawnRadius": 0}}]}]},
    {"name": "Group1", "active": false, "children": [
      {"name": "Spawner1", "position": [0, 0, -20], "components": [{"class": "NPCSpawner",
        "fields": {"maxAlive": 2, "spawnInterval": 1.0, "firstDelay": 0.5, "spawnRadius": 0}}]}]}]}
]})";

class FpsFixture : public GameFixture {
 protected:
  // Loads the scene, puts the recording fade on the overlay, creates the player at
  // the origin and runs the frame in which it starts.
  void SetUpScene() {
    LoadJson("Mission 1", kFpsScene);
    auto* overlay = static_cast<rt::Object*>(Find("Canvas/LevelLoadFade"));
    auto recording = std::make_unique<RecordingFade>();
    fade = recording.get();
    static const ClassInfo kRecordingFade = [] {
      ClassInfo info;
      info.name = "RecordingFade";
      return info;
    }();
    recording->AttachToPlatform(*overlay, world(), kRecordingFade);
    overlay->AddComponent(std::move(recording));
    playerObject = world().Instantiate(*world().LoadTemplate("FPS Main_Player"), {}, Quat::Identity());
    ASSERT_NE(playerObject, nullptr);
    player = playerObject->GetComponent<rt::FPSPlayer>();
    ASSERT_NE(player, nullptr);
  }
  std::string HealthText() { return Find("Canvas/HUD/HealthText")->label()->text(); }

  RecordingFade* fade = nullptr;
  GameObject* playerObject = nullptr;
  rt::FPSPlayer* player = nullptr;
};

}  // namespace centurion::test
