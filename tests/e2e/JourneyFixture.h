#pragma once
// A player's journey through the real scenes of data/: buttons are found by the
// operation the scene binds to them and pressed only as a player could (active and
// interactable), so a journey fails where a player would be stuck. Fights go
// through the FPS framework's own operations (spawn, LocationDamage hits, the
// player's damage).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "apps/sim/SceneControls.h"
#include "runtime/fps/FpsControl.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {

class JourneyFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    controls_ = std::make_unique<sim::SceneControls>(world());
  }
  void TearDown() override {
    controls_.reset();
    GameFixture::TearDown();
  }
  // Another run of the program on the same saved entries.
  void RestartGame() {
    controls_.reset();
    Restart();
    // No scene is loaded yet, so this is the state a new process starts in.
    ResetGameStaticsForRestart();
    controls_ = std::make_unique<sim::SceneControls>(world());
  }

  sim::SceneControls& ui() { return *controls_; }
  rt::FpsControl fps() { return rt::FpsControl(runtime().fps()); }

  // Runs frames until done() holds or seconds of unscaled time pass.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const int limit = static_cast<int>(std::ceil(seconds / world().dt()));
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
  }
  bool ReachScene(const std::string& name, double seconds = 10.0) {
    return RunUntil([&] { return world().ActiveSceneName() == name; }, seconds);
  }

  // Presses the button bound to Class.operation; the message names what was missing.
  ::testing::AssertionResult Tap(const std::string& className, const std::string& operation) {
    rt::Object* button = ui().BoundButton(className, operation);
    if (!button)
      return ::testing::AssertionFailure() << "scene '" << world().ActiveSceneName()
                                           << "' has no button bound to " << className << "." << operation;
    if (!sim::SceneControls::Press(button))
      return ::testing::AssertionFailure()
             << "the button " << button->path() << " (" << className << "." << operation
             << ") cannot be pressed now: "
             << (button->activeInHierarchy() ? "not interactable" : "not shown");
    return ::testing::AssertionSuccess();
  }

  std::int32_t Int(const std::string& className, const std::string& field) {
    return ui().ReadInt(className, field).value_or(-999999);
  }
  float Float(const std::string& className, const std::string& field) {
    return ui().ReadFloat(className, field).value_or(-999999.f);
  }
  std::int32_t Money() { return Int("Variables", "playerMoney"); }
  bool SetStatic(const std::string& className, const std::string& field, const Value& value) {
    const ClassInfo* cls = world().registry().Find(className);
    const FieldInfo* info = cls ? cls->FindField(field) : nullptr;
    return info && info->isStatic && info->set && info->set(nullptr, value);
  }
  bool Shown(const std::string& className, const std::string& field) {
    GameObject* object = ui().ReadObject(className, field);
    return object && object->activeInHierarchy();
  }
  std::string LabelText(const std::string& className, const std::string& field) {
    Component* c = ui().Only(className);
    const Value v = ui().Read(className, field, c);
    const auto* label = std::get_if<Label*>(&v);
    return label && *label ? (*label)->text() : "<no label " + className + "." + field + ">";
  }

  // The splash, then the main menu of a first run.
  void FirstRunToMainMenu() {
    Load("Splash");
    ASSERT_TRUE(ReachScene("MainMenu", 15.0))
        << "the splash did not lead to the main menu; now in '" << world().ActiveSceneName() << "'";
    Frames(2);
  }
  // Mission by its level name through the level service, started (player created).
  void StartMission(const std::string& level) {
    runtime().levels().LoadLevel(level);
    ASSERT_TRUE(ReachScene(level, 2.0)) << level << " did not load";
    Frames(2);
    ASSERT_TRUE(runtime().fps().MainPlayer()) << level << " has no player after its start";
  }
  // Kills count enemies of the active spawner group with head shots of the player.
  void KillEnemies(int count) {
    fps().SetAiEnabled(false);
    for (int i = 0; i < count; ++i) {
      std::string error;
      const auto id = fps().Spawn(&error);
      ASSERT_TRUE(id) << error;
      std::string part;
      for (const rt::EnemyState& e : fps().Enemies())
        if (e.id == *id) part = e.head ? *e.head : (e.parts.empty() ? "" : e.parts.front());
      ASSERT_FALSE(part.empty()) << "enemy " << *id << " has no body part";
      const auto hp = fps().Hit(*id, part, 10000.f, {.isPlayer = true, .distance = 5.f}, &error);
      ASSERT_TRUE(hp) << error;
      ASSERT_LE(*hp, 0.f);
    }
  }
  bool Flag(const std::string& level, const std::string& flag) {
    return runtime().levels().LevelFlag(level, flag);
  }

 private:
  void ResetGameStaticsForRestart();
  std::unique_ptr<sim::SceneControls> controls_;
};

}  // namespace centurion::test
