#pragma once
// The immediate-mode GUI of the desktop: the OnGUI screens drawn as designed screens.
// The world's GUI pass only says what a screen shows (every call is also passed to
// the headless GUI, so the driver's `gui`, `gui press` and `gui field` work in the
// window too); the window draws that screen afterwards, in its own frame (Draw):
// GuiScreenPlan places it on a centred card in the window's theme, with a title (from
// the screen object's layout), a caption for every value and control, buttons with
// hover, pressed and focused looks, text fields, and a way back to the main menu.
//
// What the player does on a drawn screen is the next pass's answer: a button reports
// pressed when the player clicked it or activated it, or the driver queued it; a text
// field returns the player's edit or the driver's queued text. The mouse works through
// Dear ImGui; menu actions (keys, gamepad) move a visible focus over the fields and
// buttons (Apply): Activate presses a button or starts typing in a field, Left/Right
// step a whole number in a field (a gamepad cannot type), Back leaves.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GuiScreenPlan.h"
#include "desktop/MenuAction.h"
#include "desktop/SettingsScreen.h"
#include "desktop/WindowFonts.h"
#include "platform/Gui.h"
#include "runtime/gui/HeadlessGui.h"

struct ImDrawList;

namespace centurion::desktop {

// How the screen reads and where it goes, set before each pass.
struct GuiLook {
  std::string screen;  // the screen's object path; a new one resets the focus
  std::string title = "Profile";
  std::string subtitle;
  float panelWidth = 640.f;  // reference pixels
  float font = 22.f;         // reference pixels of the rows' text
  Rect area;                 // window pixels the screen keeps to
  float scale = 1.f;         // window pixels per reference pixel
  float textScale = 1.f;     // text pixels per reference pixel (LayoutSpec::TextScaleFor)
  const WindowFonts* fonts = nullptr;
  float thumbPx = 0.f;  // a touch screen's least height of a field or button row, else 0
};

class ImGuiGui final : public Gui, public MenuNavigator {
 public:
  explicit ImGuiGui(rt::HeadlessGui& recorder) : recorder_(recorder) {}

  void BeginHorizontal() override;
  void EndHorizontal() override;
  void Label(std::string_view text) override;
  std::string TextField(std::string_view text) override;
  bool Button(std::string_view text) override;

  // The world's GUI pass, around the OnGUI calls.
  void BeginPass();
  void EndPass();
  // Draws the last pass's screen into the open ImGui frame, in this look.
  void Draw(GuiLook look);
  // What the way back does (the desktop loads the main menu).
  void SetBack(std::function<void()> back) { back_ = std::move(back); }

  // Whether the last Draw showed a screen (menu actions are then the screen's).
  bool shown() const { return !items_.empty(); }
  bool Apply(MenuAction action) override;
  // The mouse took over: hide the focus frame until the next menu action.
  void HideFocus() { focusShown_ = false; }
  // The path (as in items()) of the focused field or button, or empty.
  std::string FocusPath() const;
  // What the last Draw showed, for the window's `layout` listing and `click`.
  const std::vector<ScreenItem>& items() const { return items_; }

 private:
  enum class Target { Field, Button, Back };
  struct Focusable {
    Target target = Target::Button;
    Rect rect;
    int element = -1;     // the element's index in the pass
    int fieldIndex = -1;  // Field: its index among the pass's fields
    std::string text;
    std::string path;
  };
  // A button the player pressed on the drawn screen, for the next pass.
  struct Press {
    int element = -1;
    std::string text;
  };

  void SetLook(GuiLook look);
  void DrawCard();
  void DrawLabel(const GuiPlacement& p, const std::string& text);
  void DrawField(const GuiPlacement& p, int element, int fieldIndex, const std::string& text);
  void DrawButton(const GuiPlacement& p, int element, const std::string& text);
  void DrawBack();
  void DrawButtonLook(ImDrawList& draw, const Rect& r, const std::string& text, bool main, bool hover,
                      bool held) const;
  void DrawFocus(ImDrawList& draw) const;
  void Record(const std::string& path, const char* kind, const Rect& r, const std::string& text, float px,
              bool input);
  int Nearest(MenuAction direction) const;
  const GuiScreenPlan& plan() const { return planner_.last(); }
  bool StepField(Focusable& f, int direction);

  rt::HeadlessGui& recorder_;
  std::function<void()> back_;
  GuiLook look_;
  GuiScreenPlanner planner_;
  bool fontPushed_ = false;  // the screen's face is pushed while its window is open
  // The pass.
  int element_ = 0;
  int fieldCount_ = 0;
  // The drawn screen and what the player did on it.
  std::vector<ScreenItem> items_, drawing_;
  std::vector<Focusable> focusables_, placing_;
  int focus_ = -1;  // index into focusables_, -1: not yet placed
  bool focusShown_ = false;
  std::optional<Press> pressNext_;        // clicked or activated, answered by the next pass
  std::map<int, std::string> typedNext_;  // a field's edit by field index, for the next pass
  int typeNext_ = -1;                     // field index a menu action opened for typing, for the next Draw
};

}  // namespace centurion::desktop
