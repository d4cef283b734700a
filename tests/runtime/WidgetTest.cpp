// Widget rules: clamping, notify-on-change, cross-fades in scaled time, listener lifetime.

#include "runtime/Widgets.h"
#include "tests/runtime/RuntimeTestSupport.h"

namespace centurion::rt::test {
namespace {

// Widgets are driven directly here, with listeners recording what they hear, and through a loaded
// scene where a fade needs frames to advance. A listener is registered together with an owner and
// is called only while that owner lives. Fades run on world time, so Frames and SetTimeScale
// decide how far they get.
TEST(WidgetTest, SliderDropdownAndToggleNotifyOnlyOnARealChange) {
  auto owner = std::make_shared<int>(0);
  std::vector<std::string> seen;
  SliderImpl slider;
  slider.SetMaxValue(10.f);
  slider.AddListener(owner, [&](float v) { seen.push_back("s" + std::to_string(static_cast<int>(v))); });
  slider.SetValue(4.f);
  slider.SetValue(4.f);
  // The value is clamped to 0 first and then compared with 4, so the listener hears 0 and not -3.
  slider.SetValue(-3.f);
  DropdownImpl dropdown;
  dropdown.SetOptions({"15", "20", "30", "60"});
  dropdown.AddListener(owner, [&](int v) { seen.push_back("d" + std::to_string(v)); });
  dropdown.SetValue(2);
  // Index 9 is past the four options and becomes 3, the last one. The SetValue(3) that follows is
  // therefore no change and stays silent.
  dropdown.SetValue(9);
  dropdown.SetValue(3);
  ToggleImpl toggle;
  toggle.AddListener(owner, [&](bool on) { seen.push_back(on ? "on" : "off"); });
  // A new toggle is already on, so this call notifies nobody and "off" is the first toggle entry.
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"s4", "s0", "d2", "d3", "off"}));
}

TEST(WidgetTest, ListenersOfAGoneOwnerAreNotCalled) {
  ButtonImpl button;
  int calls = 0;
  auto owner = std::make_shared<int>(0);
  button.AddListener(owner, [&] { ++calls; });
  button.Click();
  // This drops the sole shared_ptr to the owner; the button must not keep it alive through its
  // listener.
  owner.reset();
  button.Click();
  EXPECT_EQ(calls, 1);
}

TEST_F(WorldTest, CrossFadeFollowsScaledTimeAndANewOneReplacesTheRunningOne) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "Img", "image": {"alpha": 0}}]})"), "");
  Image* image = world_->FindObject("Img")->image();
  image->CrossFadeAlpha(1.f, 1.f, false);
  // Thirty frames of a one-second fade reach 0.5, so a frame is 1/60 s.
  Frames(30);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4);
  world_->SetTimeScale(0.f);
  Frames(30);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4);
  world_->SetTimeScale(1.f);
  image->CrossFadeAlpha(0.f, 0.5f, false);  // from 0.5 down to 0 over 0.5 s
  Frames(15);
  EXPECT_NEAR(image->alpha(), 0.25f, 1e-4);
  // More frames than the 15 still needed, so the fade has to stop exactly on its target.
  Frames(30);
  EXPECT_EQ(image->alpha(), 0.f);
  image->CrossFadeAlpha(1.f, 1.f, true);  // unscaled: runs while paused
  world_->SetTimeScale(0.f);
  Frames(60);
  EXPECT_EQ(image->alpha(), 1.f);
}

}  // namespace
}  // namespace centurion::rt::test

namespace centurion::rt::test {
namespace {

TEST_F(WorldTest, AFadeOfAnUnloadedSceneIsDroppedWithIt) {
  ASSERT_EQ(Load("S", R"({"objects": [{"name": "Img", "image": {"alpha": 0}}]})"), "");
  world_->FindObject("Img")->image()->CrossFadeAlpha(1.f, 1.f, false);
  ASSERT_EQ(Load("T", R"({"objects": [{"name": "Other", "image": {"alpha": 1}}]})"), "");
  Frames(5);  // must not touch the freed image (AddressSanitizer would report it)
  EXPECT_EQ(world_->FindObject("Other")->image()->alpha(), 1.f);
}

}  // namespace
}  // namespace centurion::rt::test
