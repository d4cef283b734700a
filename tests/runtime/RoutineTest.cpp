// Waiting routines and delayed calls: timing, time scale 0 and cancellation.

#include <algorithm>

#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// Two active probes with different tags, so the log tells whose routine ran.
const char* kOne = R"({"objects": [
  {"name": "A", "components": [{"class": "Probe", "fields": {"tagName": "a"}}]},
  {"name": "B", "components": [{"class": "Probe", "fields": {"tagName": "b"}}]}]})";

// Compares whole entries, so "frame 1" matches neither "frame 101" nor "waited a at frame 1".
bool Has(const std::string& event) {
  return std::find(Events().begin(), Events().end(), event) != Events().end();
}

TEST_F(WorldTest, RoutineRunsAtOnceToItsFirstWaitAndResumesWhenTheWaitIsOver) {
  ASSERT_EQ(Load("S", kOne), "");
  Frames(1);
  Get<Probe>("A")->Wait(0.1f);
  EXPECT_TRUE(Has("waiting a"));
  // Started after frame 1: 0.1 s at 1/60 s a frame is over at frame 7.
  Frames(5);
  EXPECT_FALSE(Has("waited a at frame 6"));
  Frames(1);
  EXPECT_TRUE(Has("waited a at frame 7"));
}

// Started before the first frame, the routine resumes at frames 1, 2 and 3 and then ends. The
// prefix count shows there was no extra resume.
TEST_F(WorldTest, NextFrameResumesOncePerLaterFrame) {
  ASSERT_EQ(Load("S", kOne), "");
  Probe* a = Get<Probe>("A");
  a->StartCoroutine(a->Co_Frames());
  Frames(3);
  EXPECT_EQ(
      std::count_if(Events().begin(), Events().end(), [](auto& e) { return e.rfind("frame ", 0) == 0; }), 3);
  EXPECT_TRUE(Has("frame 1") && Has("frame 2") && Has("frame 3"));
}

// Holds back a zero wait, a next-frame wait and a delayed call together. Frames are still counted
// at scale 0, so the first resume after 100 paused frames is at frame 101.
TEST_F(WorldTest, NothingResumesWhileTheTimeScaleIsZero) {
  ASSERT_EQ(Load("S", kOne), "");
  Probe* a = Get<Probe>("A");
  a->Wait(0.f);
  a->StartCoroutine(a->Co_Frames());
  a->Later();
  world_->SetTimeScale(0.f);
  Frames(100);
  EXPECT_FALSE(Has("frame 1"));
  EXPECT_FALSE(Has("Ping a"));
  for (const auto& e : Events()) EXPECT_EQ(e.rfind("waited", 0), std::string::npos);
  world_->SetTimeScale(1.f);
  Frames(1);
  EXPECT_TRUE(Has("waited a at frame 101"));
  // The delayed call is due after 0.5 s, which is 30 frames at full scale. With the one above, 31
  // have run by now.
  Frames(30);
  EXPECT_TRUE(Has("Ping a"));
}

TEST_F(WorldTest, DeactivatingEndsTheRoutinesOfTheObjectAndItsChildren) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "P", "children": [
      {"name": "C", "components": [{"class": "Probe", "fields": {"tagName": "c"}}]}]}]})"),
            "");
  Get<Probe>("P/C")->Wait(0.1f);
  world_->FindObject("P")->SetActive(false);
  // Switching back on before any frame has run does not revive the routine: it ended at the
  // deactivation, not at the next resume step.
  world_->FindObject("P")->SetActive(true);
  Frames(20);
  for (const auto& e : Events()) EXPECT_EQ(e.rfind("waited", 0), std::string::npos) << e;
}

// The body runs on after SetActive until its next co_await and is never resumed from there. Its
// coroutine frame must therefore outlive the SetActive call, or the rest of the body would run on
// freed memory.
TEST_F(WorldTest, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  ASSERT_EQ(Load("S", kOne), "");
  Probe* a = Get<Probe>("A");
  a->StartCoroutine(a->Co_SelfStop());
  Frames(5);
  EXPECT_TRUE(Has("after self stop"));
  EXPECT_FALSE(Has("must not run"));
}

TEST_F(WorldTest, SceneChangeEndsRoutinesAndDelayedCallsWithoutTouchingTheOldComponents) {
  ASSERT_EQ(Load("S", kOne), "");
  Probe* a = Get<Probe>("A");
  a->Wait(0.05f);
  a->Later();
  ASSERT_EQ(Load("T", R"({"objects": [{"name": "Z"}]})"), "");
  // 60 frames outlast both the 0.05 s wait and the 0.5 s delay, so either would have shown in the
  // log.
  Frames(60);
  EXPECT_FALSE(Has("Ping a"));
  for (const auto& e : Events()) EXPECT_EQ(e.rfind("waited", 0), std::string::npos);
}

TEST_F(WorldTest, StartingARoutineOnAnInactiveObjectEndsIt) {
  ASSERT_EQ(Load("S", kOne), "");
  Probe* a = Get<Probe>("A");
  world_->FindObject("A")->SetActive(false);
  a->Wait(0.f);
  // Activating the object afterwards does not bring back a routine that was started while it was
  // inactive.
  world_->FindObject("A")->SetActive(true);
  Frames(5);
  for (const auto& e : Events()) EXPECT_EQ(e.rfind("waited", 0), std::string::npos);
}

TEST_F(WorldTest, NextFramePostsRunAtAnyTimeScaleAndAreDroppedWithTheirOwner) {
  ASSERT_EQ(Load("S", kOne), "");
  // The token is taken while B exists, because B cannot be looked up once it is destroyed.
  const LifeToken bToken = Get<Probe>("B")->lifeToken();
  world_->Destroy(*world_->FindObject("B"));
  Frames(1);  // B is swept
  int ran = 0;
  world_->PostToNextFrame(Get<Probe>("A")->lifeToken(), [&] { ++ran; });
  // Adding 10 rather than 1 makes the sum tell which post ran: 1 means A's alone, 11 would mean
  // both.
  world_->PostToNextFrame(bToken, [&] { ran += 10; });
  world_->SetTimeScale(0.f);
  EXPECT_EQ(ran, 0);  // not before the next frame
  Frames(1);
  EXPECT_EQ(ran, 1);
  Frames(3);
  EXPECT_EQ(ran, 1);  // once
}

}  // namespace
}  // namespace centurion::rt::test
