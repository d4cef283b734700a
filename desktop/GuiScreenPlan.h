#pragma once
// Where the elements of an immediate-mode screen go on its designed panel. The
// screens say only what they show, in order (rows, labels, text fields, buttons);
// the plan turns that into a centred card with a title:
// - a label "Caption: value" is a row with the caption on the left in the muted tone
//   and the value on the right; a row of a label and a field is the field with its
//   caption;
// - a label of hyphens is a rule, an empty label a gap, any other label a heading;
// - of a run of buttons, the first is the screen's main action on a row of its own,
//   the others share the row below;
// - the window adds a way back at the bottom, or at the end of the closing row of
//   buttons when the area is too short for a row of its own.
// The plan depends only on the screen's structure (the kinds of its elements and the
// texts of captions), so the last pass's plan places the next one.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/LayoutSpec.h"
#include "runtime/gui/HeadlessGui.h"

namespace centurion::desktop {

enum class GuiPart {
  None,     // a row's begin or end: nothing is drawn
  Pair,     // caption and value of one label
  Caption,  // the caption of the row's control
  Value,    // a label in a row after its caption
  Heading,
  Rule,
  Gap,
  Field,
  MainButton,
  Button,
};

struct GuiPlacement {
  std::string kind;  // the element's kind in the pass
  GuiPart part = GuiPart::None;
  Rect rect;         // the whole row's part: the control, the heading, or a pair's value
  Rect captionRect;  // Pair: where the caption goes
};

struct GuiScreenMetrics {
  Rect area;                 // the part of the window the screen keeps to
  float textPx = 22.f;       // rows
  float titlePx = 36.f;      // the title
  float panelWidth = 640.f;  // wanted; narrowed to fit the area
  bool subtitle = false;     // a line under the title
  float minTarget = 0.f;     // the least height of a row with a field or button (a thumb's, on touch)
  friend bool operator==(const GuiScreenMetrics&, const GuiScreenMetrics&) = default;
};

struct GuiScreenPlan {
  Rect panel;
  Rect title;
  Rect subtitle;
  Rect back;
  float textPx = 22.f;
  std::vector<GuiPlacement> elements;  // one per element of the pass, in order
};

// Splits "Player Level: 1" into its caption ("Player Level") and value ("1"); a text
// without ": " is all value. A caption keeps no trailing colon or blanks.
std::pair<std::string, std::string> SplitCaption(std::string_view text);

// Whether a label is drawn as a rule (only hyphens).
bool IsRule(std::string_view text);

GuiScreenPlan PlanGuiScreen(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& metrics);

// The plan of the screen drawn last, made again only when its pass or its metrics
// change: fitting a short window tries a dozen spacings, and a screen mostly stays
// as it is from one frame to the next.
class GuiScreenPlanner {
 public:
  const GuiScreenPlan& Plan(const std::vector<rt::GuiElement>& pass, const GuiScreenMetrics& metrics);
  // The plan made last (empty before the first).
  const GuiScreenPlan& last() const { return plan_; }

 private:
  bool planned_ = false;
  std::vector<rt::GuiElement> pass_;
  GuiScreenMetrics metrics_;
  GuiScreenPlan plan_;
};

}  // namespace centurion::desktop
