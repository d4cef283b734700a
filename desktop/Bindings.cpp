/*
 * Builds one table that ties each control's keys, mouse inputs, pad inputs and touch controls to
 * effects, and answers lookups from it. Controls() makes the table on its first call and the other
 * functions read that shared, constant copy. A lookup walks the rows in order and collects what
 * matches, so an input bound in two rows gives two effects and the caller must choose between
 * them. ControlTexts() walks the same rows but turns the inputs into names, which Joined()
 * shortens to one string per column. Row order therefore decides both the order of the effects and
 * the order of the texts.
 */
#include "desktop/Bindings.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace centurion::desktop {
namespace {

using Shift = KeyBinding::Shift;

// Effect carries a plain int, so the enum values are cast here on the way into the table; whoever
// reads the effect must cast back according to its action.
constexpr int Way(MoveWay way) { return static_cast<int>(way); }
constexpr int Menu(MenuAction action) { return static_cast<int>(action); }
// A stick covers all directions in one binding, so its Menu effect carries this in place of a
// single MenuAction.
constexpr int kEveryWay = -1;

// The default Shift::Any keeps a key working while Shift is held: W still moves forward when Shift
// is down for running.
KeyBinding Key(SDL_Keycode key, Effect effect, Shift shift = Shift::Any) { return {key, effect, shift}; }
PadBinding Button(SDL_GameControllerButton button, Effect effect) { return {button, effect, PadStick::None}; }
// The invalid button marks the binding as no button, and the stick field is what PadEffects and
// StickFor test to tell the two sorts apart.
PadBinding Stick(PadStick stick, Effect effect) { return {SDL_CONTROLLER_BUTTON_INVALID, effect, stick}; }

std::vector<KeyBinding> WeaponKeys() {
  std::vector<KeyBinding> keys;
  // SDL's digit keycodes are consecutive, so slot 0 is the 1 key and slot 8 the 9 key. The 0 key
  // stays unbound.
  for (int slot = 0; slot < 9; ++slot) keys.push_back(Key(SDLK_1 + slot, {Action::ChooseWeapon, slot}));
  return keys;
}

// function-length: data table
std::vector<ControlRow> MakeControls() {
  // Effects shared by several inputs are named once, so that W and the up arrow, for example,
  // cannot drift apart.
  const Effect forward{Action::Move, Way(MoveWay::Forward)}, back{Action::Move, Way(MoveWay::Back)};
  const Effect left{Action::Move, Way(MoveWay::Left)}, right{Action::Move, Way(MoveWay::Right)};
  const Effect next{Action::ChangeWeapon, 1}, previous{Action::ChangeWeapon, -1};
  const Effect menuUp{Action::Menu, Menu(MenuAction::Up)}, menuDown{Action::Menu, Menu(MenuAction::Down)};
  const Effect menuLeft{Action::Menu, Menu(MenuAction::Left)},
      menuRight{Action::Menu, Menu(MenuAction::Right)};
  const Effect menuNext{Action::Menu, Menu(MenuAction::Next)};
  const Effect menuPrevious{Action::Menu, Menu(MenuAction::Previous)};
  const Effect choose{Action::Menu, Menu(MenuAction::Activate)}, leave{Action::Menu, Menu(MenuAction::Back)};
  std::vector<KeyBinding> weaponKeys = WeaponKeys();
  // Some inputs stand in two rows on purpose. Tab without Shift yields FreeMouse, then Menu with
  // Next; with Shift held it yields FreeMouse, then Menu with Previous. Moving a row changes the
  // order of such results as well as the page.
  return {
      {"Move",
       {Key(SDLK_w, forward), Key(SDLK_a, left), Key(SDLK_s, back), Key(SDLK_d, right), Key(SDLK_UP, forward),
        Key(SDLK_LEFT, left), Key(SDLK_DOWN, back), Key(SDLK_RIGHT, right)},
       {},
       {Stick(PadStick::Left, {Action::Move})},
       {{"stick", "Left half: the stick", {Action::Move}}}},
      {"Run (held)",
       {Key(SDLK_LSHIFT, {Action::Run}), Key(SDLK_RSHIFT, {Action::Run})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_LEFTSTICK, {Action::Run})},
       {}},
      {"Look",
       {},
       {{MouseInput::Motion, {Action::Look}}},
       {Stick(PadStick::Right, {Action::Look})},
       {{"drag", "Right half: drag", {Action::Look}}}},
      {"Fire",
       {},
       {{MouseInput::LeftButton, {Action::Fire}}},
       {Stick(PadStick::RightTrigger, {Action::Fire})},
       {{"Fire", "Fire", {Action::Fire}}}},
      {"Reload",
       {Key(SDLK_r, {Action::Reload})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_X, {Action::Reload})},
       {{"Reload", "Reload", {Action::Reload}}}},
      {"Change weapon",
       weaponKeys,
       {{MouseInput::WheelDown, next}, {MouseInput::WheelUp, previous}},
       {Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, previous), Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, next),
        Button(SDL_CONTROLLER_BUTTON_Y, next)},
       {{"Weapon", "Weapon", next}}},
      {"Throw grenade",
       {Key(SDLK_g, {Action::Grenade})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {Action::Grenade})},
       {{"Grenade", "Grenade", {Action::Grenade}}}},
      {"Use health pack",
       {Key(SDLK_h, {Action::HealthPack})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Action::HealthPack})},
       {{"HealthPack", "Health", {Action::HealthPack}}}},
      {"Pause",
       {Key(SDLK_ESCAPE, {Action::Pause})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_START, {Action::Pause}),
        Button(SDL_CONTROLLER_BUTTON_BACK, {Action::Pause})},
       {{"Pause", "Pause", {Action::Pause}}}},
      {"Inventory",
       {Key(SDLK_i, {Action::Inventory})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_B, {Action::Inventory})},
       {}},
      {"Free the mouse", {Key(SDLK_TAB, {Action::FreeMouse})}, {}, {}, {}},
      {"Menus: move",
       {Key(SDLK_UP, menuUp), Key(SDLK_DOWN, menuDown), Key(SDLK_LEFT, menuLeft), Key(SDLK_RIGHT, menuRight),
        Key(SDLK_TAB, menuNext, Shift::Without), Key(SDLK_TAB, menuPrevious, Shift::With)},
       {},
       {Button(SDL_CONTROLLER_BUTTON_DPAD_UP, menuUp), Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, menuDown),
        Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, menuLeft),
        Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, menuRight), Stick(PadStick::Left, {Action::Menu, kEveryWay}),
        Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, menuPrevious),
        Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, menuNext)},
       {}},
      {"Menus: choose",
       {Key(SDLK_RETURN, choose), Key(SDLK_KP_ENTER, choose), Key(SDLK_SPACE, choose)},
       {},
       {Button(SDL_CONTROLLER_BUTTON_A, choose)},
       {{"tap", "Tap", choose}}},
      // Start on a menu leads back out of it: it resumes a paused game.
      {"Menus: back",
       {Key(SDLK_ESCAPE, leave)},
       {},
       {Button(SDL_CONTROLLER_BUTTON_B, leave), Button(SDL_CONTROLLER_BUTTON_START, leave),
        Button(SDL_CONTROLLER_BUTTON_BACK, leave)},
       {}},
      {"These settings (menus)",
       {Key(SDLK_F10, {Action::Settings})},
       {},
       {Button(SDL_CONTROLLER_BUTTON_Y, {Action::Settings})},
       {}},
      {"Fullscreen", {Key(SDLK_F11, {Action::Fullscreen})}, {}, {}, {}},
  };
}

// Past Any, the two sides agree when With meets a held Shift (true == true) or Without meets a
// released one (false == false).
bool ShiftMatches(Shift want, bool held) { return want == Shift::Any || (want == Shift::With) == held; }

// ---------------------------------------------------------------- the page's words

std::string KeyName(const KeyBinding& k) {
  std::string name;
  switch (k.key) {
    // These replace SDL's longer names. Both Shift keys get the same word, so Joined shows them
    // once.
    case SDLK_ESCAPE:
      name = "Esc";
      break;
    case SDLK_RETURN:
      name = "Enter";
      break;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      name = "Shift";
      break;
    default:
      // SDL may reuse the returned text on its next call, so it is copied into the string at once.
      name = SDL_GetKeyName(k.key);
  }
  // A binding that needs Shift released shows the bare key: the menu row reads "Tab, Shift+Tab".
  return k.shift == Shift::With ? "Shift+" + name : name;
}

std::string MouseName(MouseInput input) {
  switch (input) {
    case MouseInput::Motion:
      return "Mouse";
    case MouseInput::LeftButton:
      return "Left mouse button";
    // Both wheel directions share a name, which Joined then shows once.
    default:
      return "Mouse wheel";
  }
}

// function-length: data table
std::string PadName(const PadBinding& p) {
  // The stick is looked at first because a stick's binding has no valid button; only
  // PadStick::None goes on to the button names.
  switch (p.stick) {
    case PadStick::Left:
      return "Left stick";
    case PadStick::Right:
      return "Right stick";
    case PadStick::RightTrigger:
      return "Right trigger";
    case PadStick::None:
      break;
  }
  switch (p.button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "Left bumper";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "Right bumper";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "Left stick pressed in";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "Right stick pressed in";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "D-pad right";
    default:
      return "?";
  }
}

// Inputs that read as one when all of them are in a row, the largest first.
struct Group {
  std::vector<std::string> members;
  std::string shown;
};
// Members are compared as whole strings with what KeyName and PadName return, so a renamed input
// must be renamed here too. The four-way D-pad has to precede its left/right pair: the pair would
// otherwise remove two of the four names and the larger group could not match.
const std::vector<Group>& Groups() {
  static const std::vector<Group> groups{
      {{"Up", "Down", "Left", "Right"}, "Arrow keys"},
      {{"D-pad up", "D-pad down", "D-pad left", "D-pad right"}, "D-pad"},
      {{"D-pad left", "D-pad right"}, "D-pad left / right"},
      {{"Left bumper", "Right bumper"}, "Bumpers"},
  };
  return groups;
}

// Joins a column's names: once each, whole groups as one, a run of digits as "1-9",
// single characters with spaces ("W A S D"), the rest with commas.
std::string Joined(std::vector<std::string> names) {
  std::vector<std::string> unique;
  // The first occurrence keeps its place, so the column follows the order of the table.
  for (std::string& n : names)
    if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
  for (const Group& g : Groups()) {
    const auto in = [&](const std::string& n) {
      return std::find(unique.begin(), unique.end(), n) != unique.end();
    };
    if (!std::all_of(g.members.begin(), g.members.end(), in)) continue;
    // The group's name takes the place of its earliest member, which must exist because all were
    // just found; a group therefore needs at least one member. The remaining members are then
    // erased, so W A S D with the four arrows ends as "W A S D, Arrow keys".
    const auto first = std::find_first_of(unique.begin(), unique.end(), g.members.begin(), g.members.end());
    *first = g.shown;
    std::erase_if(unique, [&](const std::string& n) {
      return std::find(g.members.begin(), g.members.end(), n) != g.members.end();
    });
  }
  const auto digit = [](const std::string& n) {
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII key names can be.
    return n.size() == 1 && std::isdigit(static_cast<unsigned char>(n[0]));
  };
  std::vector<std::string> items;
  for (std::size_t i = 0; i < unique.size(); ++i) {
    std::size_t last = i;
    // Extends the run while the next name is the digit one higher; names out of order or with a
    // gap end it.
    while (digit(unique[i]) && last + 1 < unique.size() && digit(unique[last + 1]) &&
           unique[last + 1][0] == unique[last][0] + 1)
      ++last;
    // A range needs at least three digits: "1" and "2" stay "1 2", while "1" to "9" give i = 0,
    // last = 8 and "1-9".
    if (last - i >= 2) {
      items.push_back(unique[i] + "-" + unique[last]);
      // Skips the digits already covered; the loop's own increment then moves past the last one.
      i = last;
    } else {
      items.push_back(unique[i]);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A space is used only between two single characters, so the "D" before "Arrow keys" is
    // followed by a comma.
    if (i > 0) out += items[i].size() == 1 && items[i - 1].size() == 1 ? " " : ", ";
    out += items[i];
  }
  return out.empty() ? "-" : out;
}

}  // namespace

const std::vector<ControlRow>& Controls() {
  // Built once, on the first call, and kept until the program ends, so references to its rows stay
  // valid between calls.
  static const std::vector<ControlRow> rows = MakeControls();
  return rows;
}

// Returns every match, not just the first: Esc gives Pause and then Menu with Back.
std::vector<Effect> KeyEffects(SDL_Keycode key, bool shift) {
  std::vector<Effect> effects;
  for (const ControlRow& row : Controls())
    for (const KeyBinding& k : row.keys)
      if (k.key == key && ShiftMatches(k.shift, shift)) effects.push_back(k.effect);
  return effects;
}

std::vector<Effect> MouseEffects(MouseInput input) {
  std::vector<Effect> effects;
  for (const ControlRow& row : Controls())
    for (const MouseBinding& m : row.mouse)
      if (m.input == input) effects.push_back(m.effect);
  return effects;
}

// The stick test keeps stick bindings out even if the invalid button is asked for. Y gives
// ChangeWeapon with +1, then Settings.
std::vector<Effect> PadEffects(SDL_GameControllerButton button) {
  std::vector<Effect> effects;
  for (const ControlRow& row : Controls())
    for (const PadBinding& p : row.pad)
      if (p.stick == PadStick::None && p.button == button) effects.push_back(p.effect);
  return effects;
}

// Skips actions bound to buttons alone: Fire gives RightTrigger, while Run, bound to a pressed-in
// stick, is a button and gives None.
PadStick StickFor(Action action) {
  for (const ControlRow& row : Controls())
    for (const PadBinding& p : row.pad)
      if (p.stick != PadStick::None && p.effect.action == action) return p.stick;
  return PadStick::None;
}

// Compares the control's name exactly, not the text shown: "HealthPack" matches, "Health" does
// not.
std::vector<Effect> TouchEffects(std::string_view control) {
  std::vector<Effect> effects;
  for (const ControlRow& row : Controls())
    for (const TouchBinding& t : row.touch)
      if (t.control == control) effects.push_back(t.effect);
  return effects;
}

// function-length: data table
const char* ActionName(Action action) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point to a
  // new Action without a name. The return below the switch answers for a value outside the enum.
  switch (action) {
    case Action::Move:
      return "move";
    case Action::Run:
      return "run";
    case Action::Look:
      return "look";
    case Action::Fire:
      return "fire";
    case Action::Reload:
      return "reload";
    case Action::Inventory:
      return "inventory";
    case Action::ChangeWeapon:
      return "changeWeapon";
    case Action::ChooseWeapon:
      return "chooseWeapon";
    case Action::Grenade:
      return "grenade";
    case Action::HealthPack:
      return "healthPack";
    case Action::Pause:
      return "pause";
    case Action::FreeMouse:
      return "freeMouse";
    case Action::Menu:
      return "menu";
    case Action::Settings:
      return "settings";
    case Action::Fullscreen:
      return "fullscreen";
  }
  return "none";
}

// Makes fresh texts on each call, one per row. The weapon row becomes "1-9, Mouse wheel", "D-pad
// left / right, Y" and "Weapon".
std::vector<ControlText> ControlTexts() {
  std::vector<ControlText> texts;
  for (const ControlRow& row : Controls()) {
    std::vector<std::string> keys, pad, touch;
    for (const KeyBinding& k : row.keys) keys.push_back(KeyName(k));
    // Mouse inputs join the keys' column, after the keys, so a row with neither shows a single
    // "-".
    for (const MouseBinding& m : row.mouse) keys.push_back(MouseName(m.input));
    for (const PadBinding& p : row.pad) pad.push_back(PadName(p));
    for (const TouchBinding& t : row.touch) touch.push_back(t.shown);
    texts.push_back({row.caption, Joined(keys), Joined(pad), Joined(touch)});
  }
  return texts;
}

}  // namespace centurion::desktop
