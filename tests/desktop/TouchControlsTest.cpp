// The touch controls without a window: which role a finger gets where it lands, the
// move stick's axis and how it follows the thumb, the look drag, taps as clicks, many
// fingers at once, and the layout's placement inside the safe area at thumb size.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(CENTURION_DESKTOP_BUILT)
#include "desktop/TouchControls.h"
#include "desktop/TouchLayout.h"
#endif

namespace {

#if defined(CENTURION_DESKTOP_BUILT)
using namespace centurion::desktop;
using Role = TouchControls::Role;
using Kind = FingerEvent::Kind;

// A 1280x720 window at scale 1, the whole window safe.
TouchControls Arranged() {
  // The arguments are the window's width, the safe area, the scale and the least side of a
  // control. At scale 1 window pixels equal reference pixels, so the tests can use plain numbers.
  TouchControls touch{TouchLayout()};
  touch.Arrange(1280.f, {0.f, 0.f, 1280.f, 720.f}, 1.f, 48.f);
  return touch;
}

// A missing control fails the test but does not end it: the caller goes on with an empty rect.
Rect ControlRect(const TouchControls& touch, const std::string& name) {
  for (const TouchControl& c : touch.layout().controls())
    if (c.name == name) return c.rect;
  ADD_FAILURE() << "no control " << name;
  return {};
}

TEST(TouchControlsRoles, AFingerTakesTheRoleOfWhereItLands) {
  // Serves only to look up where the buttons are; each case below gets controls of its own, as a
  // finger already down could change the next one's role.
  TouchControls probe = Arranged();
  const Rect fire = ControlRect(probe, "Fire"), grenade = ControlRect(probe, "Grenade"),
             health = ControlRect(probe, "HealthPack");
  auto centre = [](const Rect& r) { return std::pair{r.x + r.w / 2, r.y + r.h / 2}; };
  // Lies in the left half, where a finger would otherwise take the stick, so the case at (550, 30)
  // shows that a widget goes before the stick.
  const Rect widget{500.f, 10.f, 100.f, 40.f};
  auto widgetAt = [&](float x, float y) { return widget.Contains(x, y); };
  struct Case {
    const char* what;
    float x, y;
    bool mission;
    Role role;
  };
  // The corner point is inside the fire button's rect but outside its circle: at a side of 48 it
  // is about 31 from the centre, past the radius of 24. It then counts as the right half, a look.
  // Outside a mission each place is a pointer.
  const Case cases[] = {
      {"left half", 200.f, 500.f, true, Role::Stick},
      {"right half", 900.f, 200.f, true, Role::Look},
      {"fire", centre(fire).first, centre(fire).second, true, Role::Fire},
      {"grenade", centre(grenade).first, centre(grenade).second, true, Role::Grenade},
      {"health pack", centre(health).first, centre(health).second, true, Role::HealthPack},
      {"a fire button's corner is not the round button", fire.x + 2.f, fire.y + 2.f, true, Role::Look},
      {"a widget of the HUD", 550.f, 30.f, true, Role::Pointer},
      {"a menu, anywhere", 200.f, 500.f, false, Role::Pointer},
      {"a menu, on the fire button's place", centre(fire).first, centre(fire).second, false, Role::Pointer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TouchControls touch = Arranged();
    touch.Handle({Kind::Down, 7, c.x, c.y}, c.mission, widgetAt);
    EXPECT_EQ(touch.RoleOf(7), c.role);
    EXPECT_TRUE(touch.enabled()) << "the first finger turns the touch layout on";
    const TouchFrame& f = touch.frame();
    // Each flag must be set for its own role and clear for the others, so one finger never fires
    // and throws at once.
    EXPECT_EQ(f.fire, c.role == Role::Fire);
    EXPECT_EQ(f.grenade, c.role == Role::Grenade);
    EXPECT_EQ(f.healthPack, c.role == Role::HealthPack);
    EXPECT_EQ(f.pointer.pressed, c.role == Role::Pointer);
  }
}

TEST(TouchControlsStick, TheStickStartsUnderTheThumbReachesFullAndFollowsPastItsReach) {
  TouchControls touch = Arranged();
  // Distances are given in stick reaches, so the test holds whatever radius the layout has.
  const float reach = touch.layout().stickRadius();
  touch.Handle({Kind::Down, 1, 300.f, 500.f}, true, {});
  EXPECT_EQ(touch.frame().move, glm::vec2(0.f)) << "no push where the thumb landed";
  // Screen y grows downwards while the stick's y grows forwards: half a reach up the screen gives
  // +0.5.
  touch.Handle({Kind::Move, 1, 300.f, 500.f - reach * 0.5f}, true, {});
  EXPECT_NEAR(touch.frame().move.y, 0.5f, 1e-4) << "up the screen is forward";
  EXPECT_NEAR(touch.frame().move.x, 0.f, 1e-4);
  // Three reaches to the right is cut to a push of length 1, and the base is pulled along behind
  // the thumb.
  touch.Handle({Kind::Move, 1, 300.f + reach * 3.f, 500.f}, true, {});
  EXPECT_NEAR(glm::length(touch.frame().move), 1.f, 1e-4);
  EXPECT_GT(touch.frame().move.x, 0.99f);
  // Consume() ends a frame: it clears what happened once, not what is still held.
  touch.Consume();
  EXPECT_GT(touch.frame().move.x, 0.99f) << "a held stick stays pushed";
  // The base followed the thumb, so a small slide back already turns the push round.
  touch.Handle({Kind::Move, 1, 300.f + reach * 1.5f, 500.f}, true, {});
  // A base left at 300 would still give a full push to the right here. One trailing by a reach
  // stands at 300 + 2 reaches, half a reach to the right of the thumb, so the push is to the left.
  EXPECT_LT(touch.frame().move.x, 0.f);
  touch.Handle({Kind::Up, 1, 300.f + reach * 1.5f, 500.f}, true, {});
  EXPECT_EQ(touch.frame().move, glm::vec2(0.f));
  EXPECT_EQ(touch.fingers(), 0u);
}

TEST(TouchControlsLook, TheDragIsHandedOnInReferencePixelsOnce) {
  // At scale 2 the finger travels 120 window pixels and the look must still be 60, so a turn feels
  // alike on screens of different density. The two moves add up: 40 + 20 across, -10 up.
  for (const float scale : {1.f, 2.f}) {
    SCOPED_TRACE(scale);
    TouchControls touch{TouchLayout()};
    touch.Arrange(1280.f * scale, {0.f, 0.f, 1280.f * scale, 720.f * scale}, scale, 48.f * scale);
    touch.Handle({Kind::Down, 2, 900.f * scale, 200.f * scale}, true, {});
    touch.Handle({Kind::Move, 2, 940.f * scale, 190.f * scale}, true, {});
    touch.Handle({Kind::Move, 2, 960.f * scale, 190.f * scale}, true, {});
    touch.Consume();  // a frame without a turn keeps the drag
    const glm::vec2 look = touch.TakeLook();
    EXPECT_NEAR(look.x, 60.f, 1e-3);
    EXPECT_NEAR(look.y, -10.f, 1e-3);
    // TakeLook() empties the drag, or the view would go on turning after the finger stopped.
    EXPECT_EQ(touch.TakeLook(), glm::vec2(0.f));
  }
}

TEST(TouchControlsTaps, ATapIsAPressAndAReleaseAtOnePointAndImGuiSeesEach) {
  TouchControls touch = Arranged();
  EXPECT_FALSE(touch.NextImGuiPointer()) << "no pointer before the first tap";
  touch.Handle({Kind::Down, 3, 640.f, 360.f}, false, {});
  touch.Handle({Kind::Up, 3, 640.f, 360.f}, false, {});
  const MouseState& p = touch.frame().pointer;
  // Both events came before the frame was read, so both flags stand together while the pointer is
  // already up. A quick tap is not lost between two frames.
  EXPECT_TRUE(p.pressed && p.released && !p.down);
  EXPECT_EQ(p.x, 640.f);
  EXPECT_TRUE(touch.frame().pointerUsed);
  // The changes wait in a queue and are handed out one per call, the press first. Given only the
  // last state, ImGui would see a pointer that never went down.
  const auto first = touch.NextImGuiPointer(), second = touch.NextImGuiPointer();
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->down) << "the press gets a frame of its own";
  EXPECT_FALSE(second->down);
  touch.Consume();
  EXPECT_FALSE(touch.frame().pointer.pressed || touch.frame().pointer.released);
  EXPECT_FALSE(touch.frame().pointerUsed);
}

TEST(TouchControlsMultiTouch, MoveLookAndFireAtOnceAndASecondPointerIsIgnored) {
  TouchControls touch = Arranged();
  const Rect fire = ControlRect(touch, "Fire");
  touch.Handle({Kind::Down, 1, 200.f, 500.f}, true, {});
  touch.Handle({Kind::Down, 2, 900.f, 200.f}, true, {});
  touch.Handle({Kind::Down, 3, fire.x + fire.w / 2, fire.y + fire.h / 2}, true, {});
  touch.Handle({Kind::Down, 4, 250.f, 450.f}, true, {});
  // Finger 4 lands in the left half while finger 1 holds the stick. It gets no role, yet it is
  // still tracked and counts among the four fingers below.
  EXPECT_EQ(touch.RoleOf(4), Role::None) << "one move stick";
  touch.Handle({Kind::Move, 1, 200.f, 450.f}, true, {});
  touch.Handle({Kind::Move, 2, 920.f, 200.f}, true, {});
  EXPECT_GT(touch.frame().move.y, 0.f);
  EXPECT_TRUE(touch.frame().fire);
  EXPECT_NEAR(touch.TakeLook().x, 20.f, 1e-4);
  EXPECT_EQ(touch.fingers(), 4u);

  TouchControls menu = Arranged();
  menu.Handle({Kind::Down, 1, 100.f, 100.f}, false, {});
  menu.Handle({Kind::Down, 2, 600.f, 300.f}, false, {});
  EXPECT_EQ(menu.RoleOf(2), Role::None) << "a menu has one pointer";
  // The pointer stays with the first finger and does not jump to the second.
  EXPECT_EQ(menu.frame().pointer.x, 100.f);
}

TEST(TouchLayoutPlacement, ControlsStayInTheSafeAreaAtAThumbsSize) {
  struct Case {
    const char* what;
    float width, height;
    Rect safe;
    float minSide;
  };
  // The phone's safe area runs from x = 132 to 2352 and down to y = 1017. In the small window a
  // least side of 160 is large against the scale of 0.5, so the minimum decides the sizes and the
  // controls must still fit.
  const Case cases[] = {
      {"desktop", 1280.f, 720.f, {0.f, 0.f, 1280.f, 720.f}, 48.f},
      {"phone with a notch on the left",
       2400.f,
       1080.f,
       {132.f, 0.f, 2400.f - 132.f - 48.f, 1080.f - 63.f},
       142.f},
      {"small window, large minimum", 640.f, 480.f, {0.f, 0.f, 640.f, 480.f}, 160.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TouchLayout layout;
    // The smaller of the two ratios is taken: for the phone 2400 / 1280 = 1.875 and 1080 / 720 =
    // 1.5, so 1.5.
    layout.Arrange(c.safe, std::min(c.width / 1280.f, c.height / 720.f), c.minSide);
    ASSERT_EQ(layout.controls().size(), 5u);  // Fire, Grenade, HealthPack, Reload, Weapon
    for (const TouchControl& t : layout.controls()) {
      SCOPED_TRACE(t.name);
      // The small slack here and below is for float rounding.
      EXPECT_GE(t.rect.w, c.minSide - 1e-3);
      EXPECT_GE(t.rect.h, c.minSide - 1e-3);
      EXPECT_GE(t.rect.x, c.safe.x);
      EXPECT_GE(t.rect.y, c.safe.y);
      EXPECT_LE(t.rect.right(), c.safe.right() + 1e-3);
      EXPECT_LE(t.rect.bottom(), c.safe.bottom() + 1e-3);
      EXPECT_GE(TouchLayout::LabelPx(t), 14.f);
    }
    EXPECT_GE(layout.stickRadius(), c.minSide);
  }
}

TEST(TouchLayoutFile, ALayoutFileIsReadAndABrokenOneFallsBackWithAWarning) {
  // The process id in the name keeps test runs at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("centurion-touch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    std::size_t controls;  // 0: the built-in layout with a warning
  };
  // The first file has four controls where the built-in layout has five, so the count tells which
  // one was used. The others each break one rule: a required control is missing, a name is
  // unknown, a width is zero, the text is not JSON.
  const Case cases[] = {
      {R"({"controls": {"Fire": {"anchor": "bottomRight", "rect": [-200, -200, 100, 100]},
          "Grenade": {"rect": [0, 0, 60, 60]}, "HealthPack": {"rect": [100, 0, 60, 60]},
          "Pause": {"text": "II", "anchor": "top", "rect": [-30, 10, 60, 60]}}})",
       4},
      {R"({"controls": {"Fire": {"rect": [0, 0, 60, 60]}}})", 0},  // no grenade or health pack
      {R"({"controls": {"Fire": {"rect": [0, 0, 60, 60]}, "Grenade": {"rect": [0, 0, 60, 60]},
          "HealthPack": {"rect": [0, 0, 60, 60]}, "Jump": {"rect": [0, 0, 60, 60]}}})",
       0},
      {R"({"controls": {"Fire": {"rect": [0, 0, 0, 60]}, "Grenade": {"rect": [0, 0, 60, 60]},
          "HealthPack": {"rect": [0, 0, 60, 60]}}})",
       0},
      {"not json", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = dir / "controls.json";
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before Read() opens the file.
    std::ofstream(file) << c.text;
    std::vector<std::string> warnings;
    const TouchLayout layout =
        TouchLayout::Read(file.string(), [&](std::string_view w) { warnings.emplace_back(w); });
    // One bad entry discards the whole file: the count is then that of the built-in layout, with
    // exactly one warning.
    EXPECT_EQ(layout.controls().size(), c.controls ? c.controls : TouchLayout().controls().size());
    EXPECT_EQ(warnings.size(), c.controls ? 0u : 1u);
  }
  // A Pause control in the layout pauses.
  std::ofstream(dir / "controls.json") << cases[0].text;
  // The file was written again because the last case left broken text in it. Anchored to the top
  // middle, Pause covers x 610 to 670 and y 10 to 70, so the finger at (640, 40) hits its centre.
  TouchControls touch{TouchLayout::Read((dir / "controls.json").string(), [](std::string_view) {})};
  touch.Arrange(1280.f, {0.f, 0.f, 1280.f, 720.f}, 1.f, 48.f);
  touch.Handle({Kind::Down, 1, 640.f, 40.f}, true, {});
  EXPECT_EQ(touch.RoleOf(1), Role::Pause);
  EXPECT_TRUE(touch.frame().pause);
  std::filesystem::remove_all(dir);
}
#else
// Keeps one test in a build without the desktop, so that the run reports a skip and its reason.
TEST(TouchControls, Skipped) {
  GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
}
#endif

}  // namespace
