// How the window places an immediate-mode screen's elements on its card: captions
// beside their values and fields, the main action on its own row, everything inside
// the card and the card inside the window, nothing overlapping, at every window shape.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/GuiScreenPlan.h"
#include "tests/desktop/RectRules.h"

namespace centurion::desktop {
namespace {

using playtest::Overlap;
using playtest::Within;
using rt::GuiElement;

// The save-slot screen's pass: a captioned field, the profile rows, three buttons.
const std::vector<GuiElement> kSlotScreen = {
    {"beginRow", ""},
    {"label", "Load From Index: "},
    {"field", "0"},
    {"endRow", ""},
    {"beginRow", ""},
    {"label", "Player Name: "},
    {"field", ""},
    {"endRow", ""},
    {"label", "Player Level: 1"},
    {"label", "Player Experience: 0 / 100"},
    {"label", ""},
    {"label", "Stats"},
    {"label", "-------"},
    {"label", "Move Speed: 1"},
    {"label", "Attack Speed: 3"},
    {"button", "Kill Monster"},
    {"button", "Save"},
    {"button", "Load"},
};

TEST(GuiScreenPlanTest, CaptionsAreSplitFromTheirValues) {
  struct Case {
    const char* text;
    const char* caption;
    const char* value;
  };
  const Case cases[] = {
      {"Player Level: 1", "Player Level", "1"},
      {"Player Experience: 0 / 100", "Player Experience", "0 / 100"},
      {"Player Name: ", "Player Name", ""},
      {"Load From Index: ", "Load From Index", ""},
      {"Stats", "", "Stats"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const auto [caption, value] = SplitCaption(c.text);
    EXPECT_EQ(caption, c.caption) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  EXPECT_TRUE(IsRule("-------"));
  EXPECT_FALSE(IsRule("- x -"));
  EXPECT_FALSE(IsRule(""));
}

struct Screen {
  Rect area;
  float density = 1.f;  // the text's size beyond the window's scale (a phone's)
  float thumb = 0.f;    // the least height of a field or button (a touch screen's)
};

class GuiScreenPlanSizes : public ::testing::TestWithParam<Screen> {};

TEST_P(GuiScreenPlanSizes, EveryElementHasItsOwnPlaceOnACardInsideTheArea) {
  const Rect area = GetParam().area;
  const float scale = std::min(area.w / 1280.f, area.h / 720.f) * GetParam().density;
  GuiScreenMetrics metrics{area,
                           std::max(14.f, 22.f * scale),
                           std::max(22.f, 37.f * scale),
                           660.f * scale,
                           true,
                           GetParam().thumb};
  const GuiScreenPlan plan = PlanGuiScreen(kSlotScreen, metrics);
  ASSERT_EQ(plan.elements.size(), kSlotScreen.size());
  EXPECT_TRUE(Within(plan.panel, area)) << "the card leaves the window";
  EXPECT_NEAR(plan.panel.x + plan.panel.w * 0.5f, area.x + area.w * 0.5f, 1.f) << "the card is not centred";

  // Everything that carries text (gaps and rules are thinner than a line).
  std::vector<Rect> drawn{plan.title, plan.subtitle, plan.back};
  EXPECT_GE(plan.back.h, GetParam().thumb - 0.01f);
  for (const GuiPlacement& p : plan.elements) {
    if (p.part == GuiPart::None || p.part == GuiPart::Gap || p.part == GuiPart::Rule) continue;
    if (p.part == GuiPart::Field || p.part == GuiPart::MainButton || p.part == GuiPart::Button) {
      EXPECT_GE(p.rect.h, GetParam().thumb - 0.01f) << p.kind << " is lower than a thumb";
    }
    drawn.push_back(p.rect);
    if (p.part == GuiPart::Pair) drawn.push_back(p.captionRect);
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(Within(drawn[i], plan.panel)) << "element " << i << " leaves the card";
    EXPECT_GE(drawn[i].h, plan.textPx) << "element " << i << " is lower than its text";
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_FALSE(Overlap(drawn[i], drawn[j])) << "elements " << i << " and " << j << " overlap";
  }

  // A captioned field: the caption on the left, the field on the right of one row.
  const GuiPlacement& caption = plan.elements[1];
  const GuiPlacement& field = plan.elements[2];
  EXPECT_EQ(caption.part, GuiPart::Caption);
  EXPECT_EQ(field.part, GuiPart::Field);
  EXPECT_FLOAT_EQ(caption.rect.y, field.rect.y);
  EXPECT_LT(caption.rect.right(), field.rect.x);
  EXPECT_EQ(plan.elements[8].part, GuiPart::Pair);
  EXPECT_EQ(plan.elements[11].part, GuiPart::Heading);
  EXPECT_EQ(plan.elements[12].part, GuiPart::Rule);
  // The first button is the main action, alone on its row; the other two share the next.
  const GuiPlacement &main = plan.elements[15], &save = plan.elements[16], &load = plan.elements[17];
  EXPECT_EQ(main.part, GuiPart::MainButton);
  EXPECT_EQ(save.part, GuiPart::Button);
  EXPECT_FLOAT_EQ(save.rect.y, load.rect.y);
  EXPECT_GT(save.rect.y, main.rect.bottom() - 0.5f);
  EXPECT_GT(main.rect.w, save.rect.w * 1.8f);
  // On a touch screen a field fills its row, a thumb high: two rows a finger uses, one
  // under the other, keep the gap the main button keeps from the row of buttons below it.
  if (GetParam().thumb > 0.f) {
    const float buttonGap = save.rect.y - main.rect.bottom();
    std::vector<Rect> targets{plan.back};
    for (const GuiPlacement& p : plan.elements)
      if (p.part == GuiPart::Field || p.part == GuiPart::MainButton || p.part == GuiPart::Button)
        targets.push_back(p.rect);
    for (const Rect& a : targets)
      for (const Rect& b : targets) {
        const bool stacked = a.x < b.right() && b.x < a.right() && a.bottom() <= b.y + 0.5f;
        if (stacked) {
          EXPECT_GE(b.y - a.bottom(), buttonGap - 0.01f) << "two rows a finger uses touch";
        }
      }
    EXPECT_GT(buttonGap, 1.f);
  }
  // The way back below the screen's buttons, or, on an area too short, after them on their row.
  const bool below = plan.back.y > load.rect.bottom() - 0.5f;
  const bool after = plan.back.y == load.rect.y && plan.back.x > load.rect.right() - 0.5f;
  EXPECT_TRUE(below || after) << "the way back is neither below nor after the screen's buttons";
}

INSTANTIATE_TEST_SUITE_P(FourThreeSixteenNineTwentyOneNinePhone, GuiScreenPlanSizes,
                         ::testing::Values(Screen{{0, 0, 640, 480}}, Screen{{0, 0, 1280, 720}},
                                           Screen{{0, 0, 2560, 1080}}, Screen{{132, 0, 2220, 1017}},
                                           Screen{{0, 0, 480, 320}},
                                           // a phone's touch screen: larger text, a thumb's targets
                                           Screen{{132, 0, 2220, 1017}, 1.25f, 141.7f},
                                           Screen{{0, 0, 640, 480}, 1.f, 60.f}));

TEST(GuiScreenPlanTest, AScreenThatChangedShapeIsPlacedFromItsOwnStructure) {
  // Elements beyond what the plan was made from get no place (drawn from the next pass).
  const GuiScreenMetrics metrics{{0, 0, 1280, 720}, 22.f, 37.f, 660.f, false};
  const GuiScreenPlan plan = PlanGuiScreen({{"label", "Stats"}}, metrics);
  ASSERT_EQ(plan.elements.size(), 1u);
  EXPECT_EQ(plan.elements[0].part, GuiPart::Heading);
  EXPECT_EQ(plan.elements[0].kind, "label");
  EXPECT_TRUE(Within(plan.back, plan.panel));
}

// The planner keeps the last plan while the screen stays as it was; every change of the
// pass or the metrics gives the plan a fresh planning would.
TEST(GuiScreenPlanTest, ThePlannerPlansAgainWhateverChanged) {
  const GuiScreenMetrics tall{{0, 0, 1280, 720}, 22.f, 37.f, 660.f, false};
  GuiScreenMetrics shortArea = tall;
  shortArea.area = {0, 0, 480, 320};
  GuiScreenMetrics largerText = shortArea;
  largerText.textPx = 30.f;
  GuiScreenMetrics withSubtitle = largerText;
  withSubtitle.subtitle = true;
  std::vector<GuiElement> moreRows = kSlotScreen;
  moreRows.insert(moreRows.begin() + 8, {"label", "Player Rank: Private"});
  std::vector<GuiElement> ruleForHeading = moreRows;
  ruleForHeading[12].text = "-----";  // "Stats"
  struct Step {
    const char* what;
    const std::vector<GuiElement>* pass;
    const GuiScreenMetrics* metrics;
  };
  const Step steps[] = {
      {"the first screen", &kSlotScreen, &tall},
      {"the same again", &kSlotScreen, &tall},
      {"a shorter area", &kSlotScreen, &shortArea},
      {"larger text", &kSlotScreen, &largerText},
      {"a subtitle", &kSlotScreen, &withSubtitle},
      {"a row more", &moreRows, &withSubtitle},
      {"a heading turned rule", &ruleForHeading, &withSubtitle},
      {"the first screen once more", &kSlotScreen, &tall},
  };
  GuiScreenPlanner planner;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const GuiScreenPlan& kept = planner.Plan(*step.pass, *step.metrics);
    const GuiScreenPlan fresh = PlanGuiScreen(*step.pass, *step.metrics);
    EXPECT_EQ(kept.panel, fresh.panel);
    EXPECT_EQ(kept.title, fresh.title);
    EXPECT_EQ(kept.subtitle, fresh.subtitle);
    EXPECT_EQ(kept.back, fresh.back);
    EXPECT_EQ(kept.textPx, fresh.textPx);
    ASSERT_EQ(kept.elements.size(), fresh.elements.size());
    for (std::size_t i = 0; i < fresh.elements.size(); ++i) {
      EXPECT_EQ(kept.elements[i].part, fresh.elements[i].part) << i;
      EXPECT_EQ(kept.elements[i].rect, fresh.elements[i].rect) << i;
      EXPECT_EQ(kept.elements[i].captionRect, fresh.elements[i].captionRect) << i;
    }
  }
}

}  // namespace
}  // namespace centurion::desktop

#endif
