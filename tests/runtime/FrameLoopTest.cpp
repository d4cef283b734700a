// Frame order, start and update rules, scene loads and object lifetime.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// A is active and B is not, so one scene shows both what a load does at once and what waits for
// activation.
const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": [{"class": "Probe", "fields": {"tagName": "a"}}]},
  {"name": "B", "active": false, "components": [{"class": "Probe", "fields": {"tagName": "b"}}]}
]})";

// The load itself starts the active objects, before any frame runs, so the first frame adds
// nothing but "Update a". B is awakened although inactive, but gets no Enable, Start or Update.
TEST_F(WorldTest, LoadAwakensAllInFileOrderThenStartsTheActiveOnes) {
  ASSERT_EQ(Load("S", kTwoProbes), "");
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake a", "Awake b", "Enable a", "Start a"}));
  Events().clear();
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Update a"}));
}

TEST_F(WorldTest, ActivatedObjectStartsAtTheNextStartStepAndNeverUpdatesBeforeStart) {
  ASSERT_EQ(Load("S", kTwoProbes), "");
  Events().clear();
  // SetActive runs OnEnable inside the call and leaves Start to the next frame. That frame
  // finishes its start step before its update step, so "Start b" comes even before the update of
  // A, which stands earlier in the file.
  world_->FindObject("B")->SetActive(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Enable b"}));
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Enable b", "Start b", "Update a", "Update b"}));
  // Deactivating and activating again does not start it a second time.
  world_->FindObject("B")->SetActive(false);
  world_->FindObject("B")->SetActive(true);
  Events().clear();
  Frames(1);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Start b"), 0);
}

// C is active in its own right, yet the inactive parent keeps it from ticking. Once P is active, C
// starts and updates within the same frame, so two frames give two ticks, not one.
TEST_F(WorldTest, ChildOfInactiveParentStaysStoppedUntilTheParentIsActive) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "P", "active": false, "children": [
      {"name": "C", "components": [{"class": "Probe", "fields": {"tagName": "c"}}]}]}]})"),
            "");
  Frames(2);
  EXPECT_EQ(Get<Probe>("P/C")->ticks, 0);
  world_->FindObject("P")->SetActive(true);
  Frames(2);
  EXPECT_EQ(Get<Probe>("P/C")->ticks, 2);
}

// At 1/60 s a frame, 60 frames make 1.0 s, 30 frames at scale 0 add nothing and 60 frames at scale
// 0.5 add 0.5 s, hence 1.5. The tolerance allows for rounding in the sum of many small steps.
TEST_F(WorldTest, TimeAdvancesByScaledDeltaAndStandsStillAtScaleZero) {
  ASSERT_EQ(Load("S", kTwoProbes), "");
  Frames(60);
  EXPECT_NEAR(world_->TimeSinceLevelLoad(), 1.0, 1e-5);
  world_->SetTimeScale(0.f);
  Frames(30);
  EXPECT_NEAR(world_->TimeSinceLevelLoad(), 1.0, 1e-5);
  EXPECT_EQ(world_->DeltaTime(), 0.f);
  EXPECT_EQ(Get<Probe>("A")->ticks, 90);  // frame ticks go on while paused
  world_->SetTimeScale(0.5f);
  Frames(60);
  EXPECT_NEAR(world_->TimeSinceLevelLoad(), 1.5, 1e-5);
}

TEST(WorldLoadTest, SceneLoadsAtTheNextFrameAndAsyncLoadsAtTheFrameAfter) {
  // The process id keeps test programs that run side by side out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("centurion-world-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  for (const char* name : {"MainMenu", "LevelMenu"}) {
    std::ofstream(dir / "scenes" / (std::string(name) + ".json"))
        << R"({"objects": [{"name": ")" << name << R"(Root"}]})";
  }
  // The third option is the data folder; a scene name is looked up as a .json file in its scenes
  // folder.
  World world(WorldOptions{1.0 / 60.0, 1, dir}, ProbeRegistry());
  std::string error;
  ASSERT_TRUE(world.LoadSceneNow("MainMenu", &error)) << error;
  world.LoadScene("LevelMenu");
  EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
  world.RunFrame();
  EXPECT_EQ(world.ActiveSceneName(), "LevelMenu");
  EXPECT_NE(world.FindObject("LevelMenuRoot"), nullptr);
  EXPECT_EQ(world.FindObject("MainMenuRoot"), nullptr);

  world.LoadSceneAsync("MainMenu");
  world.RunFrame();
  EXPECT_EQ(world.ActiveSceneName(), "LevelMenu");
  world.RunFrame();
  EXPECT_EQ(world.ActiveSceneName(), "MainMenu");

  // A newer request replaces a pending one; an unknown name loads nothing.
  world.LoadSceneAsync("LevelMenu");
  world.LoadScene("MainMenu");
  world.LoadScene("Nowhere");
  // Two frames are enough for an async load to land, so LevelMenu would be the active scene here
  // if its request were still pending.
  world.RunFrame();
  world.RunFrame();
  EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
  // A name that leads out of the scenes folder must fail to load.
  EXPECT_FALSE(world.LoadSceneNow("../../etc/passwd", &error));
  std::filesystem::remove_all(dir);
}

TEST_F(WorldTest, DestroyedObjectStopsAtOnceAndIsSweptAfterTheFrame) {
  ASSERT_EQ(Load("S", kTwoProbes), "");
  Frames(1);
  // This raw pointer is used only before the frames below, because the sweep removes the object it
  // belongs to.
  Probe* a = Get<Probe>("A");
  a->Wait(0.1f);
  world_->Destroy(*world_->FindObject("A"));
  EXPECT_EQ(world_->FindObject("A"), nullptr);
  Frames(10);
  // rfind with position 0 tests for a prefix. The 0.1 s wait is 6 frames long, so within these 10
  // frames the routine would have resumed had it outlived its object.
  for (const auto& e : Events()) EXPECT_EQ(e.rfind("waited a", 0), std::string::npos) << e;
  EXPECT_TRUE(world_->AllObjects().size() == 1u);
}

// Keeping a root keeps its whole subtree, so Music/Inner survives the load of T. Panel goes with
// the old scene, although one of its children was named to be kept.
TEST_F(WorldTest, OnlyRootObjectsAreKeptAcrossLoads) {
  ASSERT_EQ(Load("S", R"({"objects": [
      {"name": "Music", "components": [{"class": "Probe", "fields": {"tagName": "m"}}],
       "children": [{"name": "Inner", "components": [{"class": "Probe", "fields": {"tagName": "i"}}]}]},
      {"name": "Panel", "children": [{"name": "Button"}]}]})"),
            "");
  world_->DontDestroyOnLoad(*world_->FindObject("Panel/Button"));  // ignored: not a root
  world_->DontDestroyOnLoad(*world_->FindObject("Music"));
  ASSERT_EQ(Load("T", R"({"objects": [{"name": "Other"}]})"), "");
  EXPECT_NE(world_->FindObject("Music/Inner"), nullptr);
  EXPECT_EQ(world_->FindObject("Panel"), nullptr);
  Frames(1);
  // One frame has run in total, so one tick shows that the kept probe goes on updating in the new
  // scene.
  EXPECT_EQ(Get<Probe>("Music")->ticks, 1);
}

TEST_F(WorldTest, TagQueryReturnsActiveObjectsInFileOrder) {
  ASSERT_EQ(Load("S", R"({"objects": [
      {"name": "M1", "tag": "SpawnPoint"}, {"name": "X"},
      {"name": "M2", "tag": "SpawnPoint", "active": false},
      {"name": "G", "children": [{"name": "M3", "tag": "SpawnPoint"}]}]})"),
            "");
  // M2 carries the tag but is inactive, so it is left out. M3 is found below its parent, and
  // path() joins the names with a slash.
  const auto found = world_->FindGameObjectsWithTag("SpawnPoint");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->path(), "M1");
  EXPECT_EQ(found[1]->path(), "G/M3");
}

// Reversed bounds are put in order, and the upper one is exclusive: (70, 30) draws from 30 to 69.
TEST_F(WorldTest, RandomRangeOrdersItsBoundsAndQueuedValuesAreClamped) {
  for (int i = 0; i < 200; ++i) {
    const int r = world_->RandomRange(70, 30);
    ASSERT_GE(r, 30);
    ASSERT_LT(r, 70);
  }
  // Queued values are handed out in the order they were queued. 99 is beyond the range and becomes
  // 69, with one warning; 45 fits and comes back unchanged without one.
  world_->gameRandom().QueueInt(99);
  world_->gameRandom().QueueInt(45);
  EXPECT_EQ(world_->RandomRange(70, 30), 69);
  EXPECT_EQ(world_->RandomRange(70, 30), 45);
  auto log = world_->TakeLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].level, LogLevel::Warning);
  world_->gameRandom().QueueFloat(0.25f);
  EXPECT_EQ(world_->RandomValue(), 0.25f);
}

TEST_F(WorldTest, OnlyWebLinksAreOpened) {
  world_->OpenURL("https://example.org/game");
  world_->OpenURL("file:///etc/passwd");
  world_->OpenURL("javascript:alert(1)");
  world_->OpenURL("http://x y");
  EXPECT_EQ(world_->openedUrls(), (std::vector<std::string>{"https://example.org/game"}));
  // One log line for each refused address: two with other schemes and one with a space in it.
  EXPECT_EQ(world_->TakeLog().size(), 3u);
}

TEST_F(WorldTest, QualityLevelIsClamped) {
  world_->SetQualityLevel(9, true);
  EXPECT_EQ(world_->QualityLevel(), 5);
  world_->SetQualityLevel(-3, true);
  EXPECT_EQ(world_->QualityLevel(), 0);
}

}  // namespace
}  // namespace centurion::rt::test
