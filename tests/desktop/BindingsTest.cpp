// The table of controls: what a key, a gamepad button or a touch control does is what
// the table binds to it (an input bound twice does both, and the window picks the
// fight's or the menu's by what shows), and the Controls page prints the table's
// inputs, so every key that moves the player is on the page.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(CENTURION_DESKTOP_BUILT)
#include "desktop/Bindings.h"
#endif

namespace {

#if defined(CENTURION_DESKTOP_BUILT)
using namespace centurion::desktop;

constexpr int Menu(MenuAction a) { return static_cast<int>(a); }
constexpr int Way(MoveWay w) { return static_cast<int>(w); }

std::string Shown(const std::vector<Effect>& effects) {
  std::string out;
  for (const Effect& e : effects)
    out += std::string(ActionName(e.action)) + ":" + std::to_string(e.value) + " ";
  return out;
}

TEST(Bindings, APressDoesWhatTheTableBindsToIt) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    bool shift;
    std::vector<Effect> effects;
  };
  const std::vector<Case> cases = {
      {"Esc pauses a fight and leaves a menu",
       SDLK_ESCAPE,
       false,
       {{Action::Pause}, {Action::Menu, Menu(MenuAction::Back)}}},
      {"Tab frees the mouse and steps the focus on",
       SDLK_TAB,
       false,
       {{Action::FreeMouse}, {Action::Menu, Menu(MenuAction::Next)}}},
      {"Shift+Tab steps the focus back",
       SDLK_TAB,
       true,
       {{Action::FreeMouse}, {Action::Menu, Menu(MenuAction::Previous)}}},
      {"the up arrow moves the player and the focus",
       SDLK_UP,
       false,
       {{Action::Move, Way(MoveWay::Forward)}, {Action::Menu, Menu(MenuAction::Up)}}},
      {"a grenade is thrown while running", SDLK_g, true, {{Action::Grenade}}},
      {"a number key chooses its weapon slot", SDLK_5, false, {{Action::ChooseWeapon, 4}}},
      {"an unbound key does nothing", SDLK_BACKQUOTE, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(KeyEffects(c.key, c.shift)), Shown(c.effects));
  }
  EXPECT_EQ(Shown(PadEffects(SDL_CONTROLLER_BUTTON_Y)),
            Shown({{Action::ChangeWeapon, 1}, {Action::Settings}}));
  EXPECT_EQ(Shown(PadEffects(SDL_CONTROLLER_BUTTON_START)),
            Shown({{Action::Pause}, {Action::Menu, Menu(MenuAction::Back)}}));
  EXPECT_EQ(Shown(MouseEffects(MouseInput::WheelUp)), Shown({{Action::ChangeWeapon, -1}}));
  EXPECT_EQ(StickFor(Action::Move), PadStick::Left);
  EXPECT_EQ(StickFor(Action::Fire), PadStick::RightTrigger);
  EXPECT_EQ(Shown(TouchEffects("HealthPack")), Shown({{Action::HealthPack}}));
  EXPECT_TRUE(TouchEffects("NoSuchControl").empty());
}

TEST(Bindings, TheControlsPagePrintsEveryBoundInput) {
  struct Row {
    const char* caption;
    const char* keys;
    const char* pad;
    const char* touch;
  };
  // The arrows move the player as W A S D do; the weapon keys read as one range; a
  // whole d-pad, or its two sides, as one.
  const Row expected[] = {
      {"Move", "W A S D, Arrow keys", "Left stick", "Left half: the stick"},
      {"Change weapon", "1-9, Mouse wheel", "D-pad left / right, Y", "Weapon"},
      {"Reload", "R", "X", "Reload"},
      {"Inventory", "I", "B", "-"},
      {"Pause", "Esc", "Start, Back", "Pause"},
      {"Menus: move", "Arrow keys, Tab, Shift+Tab", "D-pad, Left stick, Bumpers", "-"},
      {"Free the mouse", "Tab", "-", "-"},
  };
  const std::vector<ControlText> page = ControlTexts();
  ASSERT_EQ(page.size(), Controls().size());
  for (const Row& row : expected) {
    SCOPED_TRACE(row.caption);
    const auto it = std::find_if(page.begin(), page.end(),
                                 [&](const ControlText& t) { return t.caption == row.caption; });
    ASSERT_NE(it, page.end());
    EXPECT_EQ(it->keys, row.keys);
    EXPECT_EQ(it->pad, row.pad);
    EXPECT_EQ(it->touch, row.touch);
  }
}
#endif

}  // namespace
