// Hooks connected to the world: they run while their handle is kept, changes made
// while they run take effect as documented, and a handle may outlive the world.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Hooks.h"
#include "runtime/Runtime.h"
#include "runtime/store/MemoryBackend.h"
#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

TEST(HookListTest, CallbacksRunInOrderUntilTheirHandleGoes) {
  HookList list;
  std::vector<std::string> ran;
  Hook first = list.Add([&] { ran.push_back("first"); });
  // Held in an optional so that reset() can destroy the handle, which disconnects the callback
  // just as an explicit Disconnect() does.
  std::optional<Hook> second = list.Add([&] { ran.push_back("second"); });
  list.Run();
  second.reset();
  list.Run();
  first.Disconnect();
  EXPECT_FALSE(first.connected());
  list.Run();
  // The three runs call both callbacks, then only the first, then neither.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "first"}));
  EXPECT_TRUE(list.empty());
}

TEST(HookListTest, ChangesDuringARunTakeEffectAsDocumented) {
  HookList list;
  std::vector<std::string> ran;
  // Declared ahead of the callbacks, which capture them by reference and reassign or disconnect
  // them in the middle of a run.
  Hook self, victim, added;
  self = list.Add([&] {
    ran.push_back("self");
    self.Disconnect();  // its own handle: it finishes this call and never runs again
    victim.Disconnect();
    // Kept in an outer handle, since a local one would disconnect the new callback as soon as this
    // one returned.
    added = list.Add([&] { ran.push_back("added"); });
  });
  victim = list.Add([&] { ran.push_back("victim"); });
  list.Run();
  list.Run();
  // The first run logs only "self": victim is dropped before its turn and the new callback waits.
  // The second run logs "added"; a same-run start would have logged it twice.
  EXPECT_EQ(ran, (std::vector<std::string>{"self", "added"}));
}

TEST(HookListTest, AHandleThatOutlivesItsListDisconnectsNothing) {
  Hook kept;
  {
    HookList list;
    kept = list.Add([] {});
  }
  // connected() describes the handle alone, so it stays true after the list is gone until
  // Disconnect() clears it.
  EXPECT_TRUE(kept.connected());
  kept.Disconnect();
  EXPECT_FALSE(kept.connected());
}

TEST_F(WorldTest, FrameHooksRunAtTheirStepsWhileKept) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "A"}]})"), "");
  int frameEnds = 0, sceneChanges = 0, passes = 0;
  std::optional<Hook> end = world_->AddEndOfFrameHook([&] { ++frameEnds; });
  std::optional<Hook> change = world_->AddSceneChangeHook([&] { ++sceneChanges; });
  std::optional<Hook> gui = world_->AddGuiPassHooks([&] { ++passes; }, [&] { ++passes; });
  Frames(2);
  // The first load came before the hooks were added, so this is the only scene change counted. Two
  // frames with a begin and an end callback each give 4 passes.
  ASSERT_EQ(Load("T", R"({"objects": []})"), "");
  EXPECT_EQ(frameEnds, 2);
  EXPECT_EQ(sceneChanges, 1);
  EXPECT_EQ(passes, 4);
  end.reset();
  change.reset();
  gui.reset();
  Frames(2);
  ASSERT_EQ(Load("S", R"({"objects": []})"), "");
  EXPECT_EQ(frameEnds, 2);
  EXPECT_EQ(sceneChanges, 1);
  EXPECT_EQ(passes, 4);
}

// A GUI that only counts its passes.
class CountingGui final : public Gui {
 public:
  void BeginHorizontal() override {}
  void EndHorizontal() override {}
  void Label(std::string_view) override {}
  std::string TextField(std::string_view text) override { return std::string(text); }
  bool Button(std::string_view) override { return false; }
  int passes = 0;
};

TEST(RuntimeGuiTest, AGuiInChargeGivesWayToTheOneBeforeWhenItsHandleGoes) {
  Registry registry;
  Runtime runtime(WorldOptions{}, registry, std::make_unique<MemoryBackend>());
  ASSERT_EQ(&gui(), &runtime.gui());
  CountingGui window;
  // Declared after window, so the handle is destroyed first and the GUI outlives its time in
  // charge.
  std::optional<Hook> inCharge = runtime.UseGui(
      window, [&] { ++window.passes; }, [] {});
  EXPECT_EQ(&gui(), &window);
  runtime.world().RunFrame();
  EXPECT_EQ(window.passes, 1);
  inCharge.reset();
  EXPECT_EQ(&gui(), &runtime.gui());
  runtime.world().RunFrame();
  EXPECT_EQ(window.passes, 1);
}

}  // namespace
}  // namespace centurion::rt::test
