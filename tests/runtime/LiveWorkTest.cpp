// The frame walks only live work: objects activated, deactivated or destroyed
// in the middle of a step are picked up or dropped exactly as a walk over every
// component in creation order would; routines started by routines wait for a
// later frame; ended routines are forgotten; copies of a template get distinct
// names without a scan of the scene.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

bool Has(const std::string& event) {
  return std::find(Events().begin(), Events().end(), event) != Events().end();
}

// Position of an event in the log, or -1.
long IndexOf(const std::string& event) {
  const auto it = std::find(Events().begin(), Events().end(), event);
  return it == Events().end() ? -1 : static_cast<long>(it - Events().begin());
}

// A scene: "Early" (a probe, before the switcher in creation order), the switcher
// "S" (inactive, so it starts at a frame's start step), then "Late" (a probe).
std::string SwitchScene(const std::string& when, const std::string& act, const std::string& target,
                        bool earlyActive, bool lateActive) {
  return R"({"objects": [
    {"name": "Early", "active": )" +
         std::string(earlyActive ? "true" : "false") +
         R"(, "components": [{"class": "Probe", "fields": {"tagName": "early"}}]},
    {"name": "S", "active": false, "components": [{"class": "Switcher",
      "fields": {"target": ")" +
         target + R"(", "when": ")" + when + R"(", "act": ")" + act + R"("}}]},
    {"name": "Late", "active": )" +
         std::string(lateActive ? "true" : "false") +
         R"(, "components": [{"class": "Probe", "fields": {"tagName": "late"}}]}
  ]})";
}

struct StartCase {
  const char* name;
  const char* target;
  bool startsInTheSameFrame;
};

// A Start that activates an object later in creation order starts it in the same
// step; one earlier in creation order waits for the next frame's start step.
TEST_F(WorldTest, AnObjectActivatedByAStartStartsInTheSameStepOnlyWhenItComesLater) {
  const StartCase cases[] = {{"later object", "Late", true}, {"earlier object", "Early", false}};
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load("S", SwitchScene("start", "activate", c.target, false, false)), "");
    world_->FindObject("S")->SetActive(true);
    Events().clear();
    Frames(1);
    const std::string tag = std::string(c.target) == "Late" ? "late" : "early";
    EXPECT_EQ(Has("Start " + tag), c.startsInTheSameFrame);
    EXPECT_EQ(Has("Update " + tag), c.startsInTheSameFrame);  // never an Update before Start
    Events().clear();
    Frames(1);
    EXPECT_EQ(Has("Start " + tag), !c.startsInTheSameFrame);
    EXPECT_TRUE(Has("Update " + tag));
  }
}

struct UpdateCase {
  const char* name;
  const char* act;
  const char* target;
  bool earlyActive, lateActive;
  bool targetUpdatesThatFrame;
};

// Objects changed by an Update, seen by the rest of the same update step.
TEST_F(WorldTest, AnUpdateThatChangesAnotherObjectIsSeenByTheRestOfTheSameStep) {
  const UpdateCase cases[] = {
      {"a later object deactivated", "deactivate", "Late", true, true, false},
      {"a later object destroyed", "destroy", "Late", true, true, false},
      {"an earlier object deactivated", "deactivate", "Early", true, true, true},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load("S", SwitchScene("update", c.act, c.target, c.earlyActive, c.lateActive)), "");
    world_->FindObject("S")->SetActive(true);
    Frames(1);  // the switcher starts; its first Update acts
    const std::string tag = std::string(c.target) == "Late" ? "late" : "early";
    const long acted = IndexOf(std::string(c.act) + " " + c.target);
    ASSERT_GE(acted, 0);
    const long updated = IndexOf("Update " + tag);
    EXPECT_EQ(updated >= 0, c.targetUpdatesThatFrame);
    if (updated >= 0) {
      EXPECT_LT(updated, acted);  // it ran before the switcher, not after
    }
    Events().clear();
    Frames(1);
    EXPECT_FALSE(Has("Update " + tag));
  }
}

// A started object activated again by an Update ticks in the same step when it
// comes later in creation order, and from the next frame when it comes earlier.
TEST_F(WorldTest, AStartedObjectActivatedByAnUpdateTicksAtOnceOnlyWhenItComesLater) {
  for (const char* target : {"Late", "Early"}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(Load("S", SwitchScene("update", "activate", target, true, true)), "");
    Frames(1);  // both probes start
    world_->FindObject(target)->SetActive(false);
    world_->FindObject("S")->SetActive(true);
    Events().clear();
    Frames(1);
    const std::string tag = std::string(target) == "Late" ? "late" : "early";
    EXPECT_FALSE(Has("Start " + tag));
    EXPECT_EQ(Has("Update " + tag), std::string(target) == "Late");
  }
}

TEST_F(WorldTest, ARoutineStartedByARoutineResumesOnALaterFrameEvenWithAZeroWait) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]}]})"), "");
  Probe* a = Get<Probe>("A");
  a->StartCoroutine(a->Co_StartsAnother());
  Frames(3);
  EXPECT_TRUE(Has("outer at frame 1"));
  EXPECT_TRUE(Has("inner at frame 2"));
  EXPECT_FALSE(Has("inner at frame 1"));
}

TEST_F(WorldTest, DueRoutinesResumeInTheOrderTheyWereStarted) {
  ASSERT_EQ(Load("S", R"({"objects": [
      {"name": "A", "components": [{"class": "Probe", "fields": {"tagName": "a"}}]},
      {"name": "B", "components": [{"class": "Probe", "fields": {"tagName": "b"}}]}]})"),
            "");
  // B's longer wait began earlier, so both are over at the same frame.
  Get<Probe>("B")->Wait(0.1f);
  Frames(2);
  Get<Probe>("A")->Wait(0.1f - 2.f / 60.f);
  Frames(10);
  const long b = IndexOf("waited b at frame 6");
  const long a = IndexOf("waited a at frame 6");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_LT(b, a);
}

TEST_F(WorldTest, EndedRoutinesAreForgottenAtAnyTimeScale) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "A", "components": [{"class": "Probe"}]}]})"), "");
  Probe* a = Get<Probe>("A");
  for (int i = 0; i < 50; ++i) a->Wait(100.f);
  EXPECT_EQ(world_->RoutineCount(), 50u);
  world_->SetTimeScale(0.f);
  world_->FindObject("A")->SetActive(false);
  Frames(1);
  EXPECT_EQ(world_->RoutineCount(), 0u);
  world_->FindObject("A")->SetActive(true);
  world_->SetTimeScale(1.f);
  a->Wait(0.f);
  Frames(1);
  EXPECT_EQ(world_->RoutineCount(), 0u);
  EXPECT_TRUE(Has("waited probe at frame 2"));
}

// A delayed call of a destroyed component never runs, and nothing later (another
// destruction while paused, a scene change) reaches back to its owner.
TEST_F(WorldTest, ADelayedCallOfADestroyedOwnerIsDroppedAtAnyTimeScale) {
  for (const bool changeScene : {false, true}) {
    SCOPED_TRACE(changeScene ? "then a scene change" : "then another destruction");
    ASSERT_EQ(Load("S", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "fields": {"tagName": "a"}}]},
        {"name": "B", "components": [{"class": "Probe", "fields": {"tagName": "b"}}]}]})"),
              "");
    Frames(1);
    Get<Probe>("A")->Later();
    world_->SetTimeScale(0.f);
    world_->Destroy(*world_->FindObject("A"));
    Frames(2);
    if (changeScene)
      ASSERT_EQ(Load("T", R"({"objects": [{"name": "C", "components": [{"class": "Probe"}]}]})"), "");
    else
      world_->Destroy(*world_->FindObject("B"));
    Frames(1);
    world_->SetTimeScale(1.f);
    Frames(60);
    EXPECT_FALSE(Has("Ping a"));
  }
}

TEST_F(WorldTest, AStaticOperationBoundToAWidgetWithoutComponentsStillRuns) {
  ASSERT_EQ(Load("S", R"({"objects": [
      {"name": "Holder", "components": [{"class": "Probe"}]},
      {"name": "Plain", "button": {"onClick": ["Probe.CountStatic"]}}]})"),
            "");
  Probe::StaticCalls() = 0;
  static_cast<Object*>(world_->FindObject("Plain"))->buttonImpl()->Click();
  EXPECT_EQ(Probe::StaticCalls(), 1);
}

// A data directory with one template, for the copy tests.
class TemplateCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("centurion-copies-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "templates.json") << R"({"templates": {"Crate": {"name": "Crate",
        "components": [{"class": "Probe", "fields": {"tagName": "crate"}}]}}})";
    std::ofstream(dir_ / "scenes" / "MainMenu.json")
        << R"json({"objects": [{"name": "Crate(Clone 3)"}]})json";
    world_ = std::make_unique<World>(WorldOptions{1.0 / 60.0, 1, dir_}, ProbeRegistry());
    services().engine = world_.get();
    std::string error;
    ASSERT_TRUE(world_->LoadSceneNow("MainMenu", &error)) << error;
  }
  void TearDown() override {
    world_.reset();
    services() = Services{};
    std::filesystem::remove_all(dir_);
  }
  GameObject* Copy() {
    const ObjectTemplate* crate = world_->LoadTemplate("Crate");
    return crate ? world_->Instantiate(*crate, Vec3{}, Quat::Identity()) : nullptr;
  }
  std::filesystem::path dir_;
  std::unique_ptr<World> world_;
};

TEST_F(TemplateCopyTest, CopiesGetDistinctNumberedNamesAndSkipANameTakenInTheScene) {
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    names.push_back(copy->name());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"Crate(Clone)", "Crate(Clone 2)", "Crate(Clone 4)", "Crate(Clone 5)"}));
  // A destroyed copy's name is not handed out again, so names stay distinct.
  world_->Destroy(*world_->FindObject("Crate(Clone 2)"));
  world_->RunFrame();
  std::set<std::string> roots;
  for (const auto& root : world_->sceneRoots())
    EXPECT_TRUE(roots.insert(root->name()).second) << root->name();
  EXPECT_EQ(Copy()->name(), "Crate(Clone 6)");
  // A new scene numbers afresh, past a copy kept from the old one.
  world_->DontDestroyOnLoad(*world_->FindObject("Crate(Clone)"));
  std::string error;
  ASSERT_TRUE(world_->LoadSceneNow("MainMenu", &error)) << error;
  EXPECT_EQ(Copy()->name(), "Crate(Clone 2)");
}

}  // namespace
}  // namespace centurion::rt::test
