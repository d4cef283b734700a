// Where the desktop draws the retained widgets: layout rects from the "layout" key
// scaled to the window, and the automatic layout for objects without one (nothing
// overlaps, panels follow the game's SetActive, many buttons form a grid), plus the
// click path a player's mouse takes through PlayerActions.

#if defined(CENTURION_DESKTOP_BUILT)

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/LayoutSource.h"
#include "desktop/LayoutSpec.h"
#include "desktop/MenuFocus.h"
#include "desktop/PlayerActions.h"
#include "desktop/UiLayout.h"
#include "tests/support/GameFixture.h"

namespace centurion::desktop {
namespace {

// Parses one layout key and resolves it against a parent rect; a key that fails to parse records
// the parser's message and gives a zero rect, so the empty spec is never dereferenced. The tests
// on the spec alone need no game. The UiLayoutTest cases write a scene and its overlay file to
// disk, load the scene, then build a layout from the active scene. That layout is a snapshot:
// after a change to the scene it has to be built again before its items are checked or clicked.
Rect Resolve(const char* json, Rect parent, float scale) {
  std::string error;
  auto spec = LayoutSpec::Parse(nlohmann::json::parse(json), &error);
  EXPECT_TRUE(spec) << error;
  return spec ? spec->Resolve(parent, scale) : Rect{};
}

TEST(LayoutSpecTest, AnchorsPlaceTheRectFromTheirPointOfTheParent) {
  const Rect window{0, 0, 2560, 1440};
  const float scale = LayoutSpec::ScaleFor(2560, 1440);
  EXPECT_FLOAT_EQ(scale, 2.f);
  struct Case {
    const char* json;
    Rect expected;
  };
  const Case cases[] = {
      {R"({"rect": [10, 20, 100, 40]})", {20, 40, 200, 80}},
      {R"({"anchor": "topRight", "rect": [-110, 10, 100, 40]})", {2340, 20, 200, 80}},
      {R"({"anchor": "center", "rect": [-50, -20, 100, 40]})", {1180, 680, 200, 80}},
      {R"({"anchor": "bottom", "rect": [-50, -60, 100, 40]})", {1180, 1320, 200, 80}},
      {R"({"anchor": "left", "rect": [10, -20, 100, 40]})", {20, 680, 200, 80}},
      {R"({"anchor": "bottomRight", "rect": [-110, -50, 100, 40]})", {2340, 1340, 200, 80}},
      {R"({"anchor": "stretch", "rect": [10, 10, 10, 10]})", {20, 20, 2520, 1400}},
      {R"({"anchor": "stretch"})", {0, 0, 2560, 1440}},
  };
  for (const Case& c : cases) {
    const Rect r = Resolve(c.json, window, scale);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.json;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.json;
    EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.json;
    EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.json;
  }
  // A wider window keeps the proportions: the height decides the scale.
  EXPECT_FLOAT_EQ(LayoutSpec::ScaleFor(3000, 720), 1.f);
}

// Checks the text scale by its bounds instead of exact values: never below the window's scale,
// never above the growth cap, and never falling as the density rises.
TEST(LayoutSpecTest, TextGrowsWithTheDensityWithinTheRoomTheLayoutLeaves) {
  struct Case {
    float width, height;
  };
  for (const Case& c : {Case{640, 480}, Case{1280, 720}, Case{2220, 1017}, Case{2560, 1440}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const float window = LayoutSpec::ScaleFor(c.width, c.height);
    EXPECT_FLOAT_EQ(LayoutSpec::TextScaleFor(c.width, c.height, 0.f), window) << "an unknown density";
    // Starts at the window's scale and then holds the previous density's result. The densities
    // below must stay in ascending order for the comparison with it to mean anything.
    float last = window;
    for (float dpi : {72.f, 96.f, 160.f, 220.f, 320.f, 400.f, 560.f, 2000.f}) {
      const float text = LayoutSpec::TextScaleFor(c.width, c.height, dpi);
      EXPECT_GE(text, window) << dpi << " dpi: text never shrinks below the window's scale";
      EXPECT_LE(text, window * LayoutSpec::kMaxTextGrowth + 1e-5f) << dpi << " dpi: more than the rects hold";
      EXPECT_GE(text, last) << dpi << " dpi: a denser screen got smaller text";
      // Where it can, text is as large as one reference pixel per 1/160 inch makes it.
      if (dpi / LayoutSpec::kDensityIndependentDpi <= window * LayoutSpec::kMaxTextGrowth) {
        // Applies only while the wanted scale is under the cap; beyond that the cap wins and text
        // stays smaller than the density asks for. The small slack absorbs float rounding.
        EXPECT_GE(text * LayoutSpec::kDensityIndependentDpi, dpi - 1e-3f) << dpi << " dpi";
      }
      last = text;
    }
  }
  // A phone's 400 dpi on its 2400x1080 (less a notch) grows the text, a desktop's 96 does not.
  EXPECT_GT(LayoutSpec::TextScaleFor(2220, 1017, 400.f), LayoutSpec::ScaleFor(2220, 1017));
  // At 1017 px high the window's scale is about 1017 / 720 = 1.41. A density of 96 asks for only
  // 96 / 160 = 0.6, so the window's scale stands, while 400 asks for 2.5 and raises it.
  EXPECT_FLOAT_EQ(LayoutSpec::TextScaleFor(2220, 1017, 96.f), LayoutSpec::ScaleFor(2220, 1017));
}

TEST(LayoutSpecTest, BadgesNameHowAChildImageIsDrawn) {
  // The error pointer may be null when the caller does not want the message.
  const auto spec =
      LayoutSpec::Parse(nlohmann::json::parse(R"({"badges": {"Star1": "star", "Lock": "lock"}})"), nullptr);
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->BadgeOf("Star1"), Badge::Star);
  EXPECT_EQ(spec->BadgeOf("Lock"), Badge::Lock);
  EXPECT_EQ(spec->BadgeOf("Star2"), Badge::None) << "only the children it names are badges";
}

TEST(LayoutSpecTest, RejectsMalformedLayouts) {
  for (const char* json :
       {R"({"anchor": "middle", "rect": [0, 0, 1, 1]})", R"({"anchor": "top"})", R"({"rect": [0, 0, 1]})",
        R"({"rect": [0, 0, 1, "x"]})", R"({"rect": [0, 0, 1, 1], "font": -3})",
        R"({"rect": [0, 0, 1, 1], "align": "up"})", R"({"badges": ["Star1"]})",
        R"({"badges": {"Star1": "moon"}})", R"({"pause": "yes"})", R"({"settingsOpener": 1})",
        R"({"style": "shiny"})", R"({"tone": "blue"})", R"({"anchor": 3, "rect": [0, 0, 1, 1]})",
        R"({"fill": true, "anchor": "top", "rect": [0, 0, 1, 1]})", R"({"logo": 1})",
        R"({"loading": {"extra": 1}})", R"({"loading": {"field": "SplashScreen.fadingTime", "extra": "x"}})",
        "[1]",
        // Sizes no screen holds, which once crashed the painter, and fonts no text has.
        R"({"rect": [0, 0, 1e11, 40]})", R"({"rect": [0, 0, 200, 1e39]})", R"({"rect": [-1e12, 0, 1, 1]})",
        R"({"rect": [0, 0, -5, 40]})", R"({"fill": true, "rect": [0, 1e9, 0, 0]})",
        R"({"rect": [0, 0, 1, 1], "font": 1e6})", R"({"rect": [0, 0, 1, 1], "font": 1e39})",
        R"({"backSettles": 1e30})", R"({"stars": {"field": "A.b", "thresholds": [1, 1e39]}})",
        R"({"maxAlpha": 1.5})", R"({"plate": [0, 0, 1]})", R"({"grow": "yes"})", R"({"after": 3})"}) {
    std::string error;
    EXPECT_FALSE(LayoutSpec::Parse(nlohmann::json::parse(json), &error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
  // A word it does not know is refused with the words it does.
  std::string error;
  EXPECT_FALSE(LayoutSpec::Parse(nlohmann::json::parse(R"({"style": "shiny"})"), &error));
  EXPECT_NE(error.find("primary"), std::string::npos) << error;
  EXPECT_NE(error.find("or heading"), std::string::npos) << error;
}

// Scenes of a data folder of the test's own: the layout keys and the designer's
// overlay file are read through the scene catalog, as in the game.
class UiLayoutTest : public test::GameFixture {
 protected:
  // Writes the scene and overlay files before a test loads anything. Each stream is a temporary
  // that closes at the end of its statement, so the contents are on disk by then.
  UiLayoutTest() {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    dataDir_ = fs::temp_directory_path() / ("centurion-layout-" + std::to_string(::getpid()));
    fs::create_directories(dataDir_ / "scenes");
    fs::create_directories(dataDir_ / "layouts");
    std::ofstream(dataDir_ / "scenes" / "SaveDemo.json") << kMenu;
    // The overlay places Title and tries to move Pinned, whose own key wins.
    std::ofstream(dataDir_ / "layouts" / "SaveDemo.json")
        << R"({"Canvas/Title": {"anchor": "bottomLeft", "rect": [20, -60, 300, 40]},
               "Canvas/Pinned": {"rect": [0, 0, 10, 10]}, "Canvas/Bad": {"anchor": "nowhere"},
               "Canvas/Background": {"overlay": true}})";
    options_.dataDir = dataDir_;
  }
  ~UiLayoutTest() override { std::filesystem::remove_all(dataDir_); }

  // Gives null for an object that is not drawn. The pointer leads into the layout's own items, so
  // it is good only until that layout is destroyed or assigned a new build.
  const UiItem* ItemAt(const UiLayout& layout, const std::string& path) {
    for (const UiItem& item : layout.items())
      if (item.object->path() == path) return &item;
    return nullptr;
  }
  // A built layout points into its layout source, so every source lives as long as the test.
  UiLayout Build(float w = 1280, float h = 720) {
    // Held through unique_ptr because the vector may move its elements as it grows, while a layout
    // built earlier still points at its source.
    auto& source = *sources_.emplace_back(std::make_unique<LayoutSource>(
        world(), [this](std::string_view text) { warnings_.emplace_back(text); }));
    // The source has to be told the scene before the build, since the overlay file is chosen by
    // the scene's name.
    source.UseScene(world().ActiveSceneName());
    UiLayout layout;
    layout.Build(world(), source, w, h);
    return layout;
  }
  // Collects the warnings of every source the test builds, so a test that counts them must allow
  // for each call to Build.
  std::vector<std::string> warnings_;
  std::vector<std::unique_ptr<LayoutSource>> sources_;
  std::filesystem::path dataDir_;
  static const char* const kMenu;
};

const char* const UiLayoutTest::kMenu = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Background", "image": {"color": [0.1, 0.1, 0.1, 1]}},
    {"name": "Title", "label": {"text": "Pick a mission"}},
    {"name": "Grid", "children": [
      {"name": "M1", "button": {}, "children": [{"name": "Text", "label": {"text": "1"}}]},
      {"name": "M2", "button": {}}, {"name": "M3", "button": {}}, {"name": "M4", "button": {}},
      {"name": "M5", "button": {}}, {"name": "M6", "button": {}}, {"name": "M7", "button": {}}]},
    {"name": "BackButton", "button": {"interactable": false}, "layout": {"text": "Back"}},
    {"name": "NamelessButton", "button": {}},
    {"name": "Panel", "active": false, "image": {}, "children": [
      {"name": "Info", "label": {"text": "Hello"}}, {"name": "OkButton", "button": {}}]},
    {"name": "Pinned", "label": {"text": "9999"}, "layout": {"anchor": "topRight", "rect": [-210, 10, 200, 40]}}
  ]}]})";

TEST_F(UiLayoutTest, AutomaticItemsNeverOverlapAndFollowActivity) {
  Load("SaveDemo");
  UiLayout layout = Build();
  EXPECT_EQ(ItemAt(layout, "Canvas/Panel"), nullptr) << "an inactive panel is drawn";
  const UiItem* background = ItemAt(layout, "Canvas/Background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->kind, UiKind::Overlay);
  EXPECT_FLOAT_EQ(background->rect.w, 1280.f);

  Find("Canvas/Panel")->SetActive(true);
  // Activity is read while building, so the panel appears only in a new layout. The background
  // pointer taken above belongs to the old items and must not be used from here on.
  layout = Build();
  const UiItem* panel = ItemAt(layout, "Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->kind, UiKind::Panel);
  std::vector<const UiItem*> flowed;
  for (const UiItem& item : layout.items())
    if (item.automatic && item.kind != UiKind::Overlay && item.kind != UiKind::Panel) flowed.push_back(&item);
  // The scene has nine buttons outside the panel and a label and a button inside it. The minimum
  // keeps the pair check from passing on an empty or short list.
  ASSERT_GE(flowed.size(), 10u);
  for (std::size_t i = 0; i < flowed.size(); ++i)
    for (std::size_t j = i + 1; j < flowed.size(); ++j) {
      const Rect& a = flowed[i]->rect;
      const Rect& b = flowed[j]->rect;
      // Strict comparisons let neighbours share an edge: a rect ending at x 100 and one starting
      // at x 100 do not overlap.
      const bool overlap = a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
      EXPECT_FALSE(overlap) << flowed[i]->object->path() << " overlaps " << flowed[j]->object->path();
    }
  // The panel wraps what it holds.
  const UiItem* ok = ItemAt(layout, "Canvas/Panel/OkButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_LE(panel->rect.x, ok->rect.x);
  EXPECT_GE(panel->rect.bottom(), ok->rect.bottom());
}

TEST_F(UiLayoutTest, ManyButtonsFormAGridAndCaptionsComeFromLabelsOrLayoutText) {
  Load("SaveDemo");
  const UiLayout layout = Build();
  const UiItem* m1 = ItemAt(layout, "Canvas/Grid/M1");
  const UiItem* m2 = ItemAt(layout, "Canvas/Grid/M2");
  ASSERT_TRUE(m1 && m2);
  EXPECT_FLOAT_EQ(m1->rect.y, m2->rect.y) << "sibling mission buttons are not side by side";
  // The half pixel allows for rounding where the two buttons touch.
  EXPECT_GT(m2->rect.x, m1->rect.right() - 0.5f);
  EXPECT_EQ(m1->caption, "1");
  EXPECT_EQ(ItemAt(layout, "Canvas/Grid/M1/Text"), nullptr) << "a button's label is drawn twice";
  EXPECT_EQ(ItemAt(layout, "Canvas/BackButton")->caption, "Back");
  EXPECT_EQ(ItemAt(layout, "Canvas/Grid/M2")->caption, "") << "a button without words shows its name";
  EXPECT_EQ(ItemAt(layout, "Canvas/NamelessButton")->caption, "") << "a button without words shows its name";
  const UiItem* pinned = ItemAt(layout, "Canvas/Pinned");
  ASSERT_NE(pinned, nullptr);
  EXPECT_FALSE(pinned->automatic);
  // The object's own key gives 1280 - 210 = 1070; the overlay's entry would have put it at 0.
  EXPECT_FLOAT_EQ(pinned->rect.x, 1070.f);
  const UiItem* title = ItemAt(layout, "Canvas/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->automatic) << "the overlay file's layout was not used";
  // The overlay's bottomLeft anchor gives 720 - 60 = 660 at scale 1.
  EXPECT_FLOAT_EQ(title->rect.y, 660.f);
  ASSERT_EQ(warnings_.size(), 1u) << "a bad overlay entry is one warning";
  EXPECT_NE(warnings_[0].find("Canvas/Bad"), std::string::npos);
}

// A touch screen's overlay comes over the designer's and the scene's layouts key by
// key (what it names changes, the rest stays); on it every control a player can use
// grows to a thumb's size at the screen's density, and one that cannot stays as it is.
TEST_F(UiLayoutTest, AFingersScreenChangesOnlyWhatItsOverlayNamesAndGrowsItsControls) {
  std::filesystem::create_directories(dataDir_ / "layouts" / "touch");
  std::ofstream(dataDir_ / "layouts" / "touch" / "SaveDemo.json")
      << R"({"_": "what a finger's screen changes", "Canvas/Title": {"rect": [20, -120, 300, 60]},
             "Canvas/Pinned": {"font": 30},
             "Canvas/NamelessButton": {"anchor": "topLeft", "rect": [10, 10, 40, 40]},
             "Canvas/BackButton": {"anchor": "topLeft", "rect": [300, 10, 40, 40]}})";
  Load("SaveDemo");
  for (const bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "touch" : "pointer");
    auto& source = *sources_.emplace_back(std::make_unique<LayoutSource>(world(), [](std::string_view) {}));
    source.SetTouch(touch);
    source.UseScene(world().ActiveSceneName());
    UiLayout layout;
    layout.SetDensity(400.f);
    layout.SetTouch(touch);
    layout.Build(world(), source, 1280, 720);
    const UiItem *title = ItemAt(layout, "Canvas/Title"), *pinned = ItemAt(layout, "Canvas/Pinned");
    const UiItem *usable = ItemAt(layout, "Canvas/NamelessButton"),
                 *back = ItemAt(layout, "Canvas/BackButton");
    ASSERT_TRUE(title && pinned && usable && back);
    // The designer's anchor (bottom left) holds the touch overlay's rect.
    EXPECT_FLOAT_EQ(title->rect.y, touch ? 600.f : 660.f);
    EXPECT_FLOAT_EQ(title->rect.h, touch ? 60.f : 40.f);
    EXPECT_FLOAT_EQ(pinned->rect.x, 1070.f) << "the scene's own rect stays";
    EXPECT_FLOAT_EQ(source.Find("Canvas/Pinned")->font, touch ? 30.f : LayoutSpec{}.font);
    if (!touch) continue;
    const float thumb = 9.f / 25.4f * 400.f;
    EXPECT_NEAR(usable->rect.w, thumb, 0.01f);
    EXPECT_NEAR(usable->rect.h, thumb, 0.01f);
    EXPECT_GE(usable->rect.x, 0.f) << "a grown control stays in the window";
    EXPECT_FLOAT_EQ(back->rect.w, 40.f) << "a control no player can use does not grow";
  }
}

// An upright window's overlay comes last, over a touch screen's too, key by key; the
// layouts follow the window when it turns (each kind read once and kept).
TEST_F(UiLayoutTest, AnUprightWindowsOverlayComesOverTheTouchOneAndFollowsTheWindow) {
  for (const char* kind : {"touch", "narrow"})
    std::filesystem::create_directories(dataDir_ / "layouts" / kind);
  std::ofstream(dataDir_ / "layouts" / "touch" / "SaveDemo.json")
      << R"({"Canvas/Title": {"rect": [20, -120, 300, 60], "font": 26}})";
  std::ofstream(dataDir_ / "layouts" / "narrow" / "SaveDemo.json") << R"({"Canvas/Title": {"font": 50}})";
  Load("SaveDemo");
  LayoutSource source(world(), [](std::string_view) {});
  struct Case {
    bool touch, narrow;
    float height, font;
  };
  for (const Case& c : {Case{true, true, 60.f, 50.f}, Case{false, true, 40.f, 50.f},
                        Case{true, false, 60.f, 26.f}, Case{false, false, 40.f, LayoutSpec{}.font}}) {
    SCOPED_TRACE(std::string(c.touch ? "touch" : "pointer") + (c.narrow ? ", upright" : ""));
    source.SetTouch(c.touch);
    source.SetNarrow(c.narrow);
    source.UseScene(world().ActiveSceneName());
    const LayoutSpec* title = source.Find("Canvas/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->rect[3], c.height);
    EXPECT_FLOAT_EQ(title->font, c.font);
  }
}

// A row of readouts in a small window (the HUD's): each grows to hold its words at the
// smallest text and the next keeps clear of it; a modal card leaves out, whole, a
// readout it would cut, and keeps what it leaves alone and a menu's lines beneath it.
TEST_F(UiLayoutTest, ReadoutsGrowToTheirWordsAndCardsCutNothing) {
  std::ofstream(dataDir_ / "scenes" / "SaveSlotDemo.json") << R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Time", "label": {"text": "1:56"}, "layout": {"anchor": "bottomLeft", "rect": [16, -96, 140, 80],
      "caption": "Time left", "style": "plate", "grow": true}},
    {"name": "Grenades", "label": {"text": "3"}, "layout": {"anchor": "bottomLeft", "rect": [160, -96, 140, 80],
      "caption": "Grenades", "style": "plate", "grow": true, "after": "Canvas/Time"}},
    {"name": "Pause", "button": {}, "layout": {"anchor": "topRight", "rect": [-180, 10, 170, 50], "text": "Pause",
      "keyHint": "Esc"}},
    {"name": "Card", "image": {}, "layout": {"modal": true, "anchor": "center", "rect": [-300, -200, 600, 400]},
      "children": [{"name": "Ok", "button": {}, "layout": {"rect": [20, 20, 120, 50], "text": "OK"}}]},
    {"name": "Hud", "layout": {"hud": true}, "children": [
      {"name": "Cut", "label": {"text": "half under the card"}, "layout": {"anchor": "center", "rect": [-400, -20, 200, 40]}},
      {"name": "Clear", "label": {"text": "beside the card"}, "layout": {"rect": [10, 10, 200, 40]}}]},
    {"name": "MenuLine", "label": {"text": "a menu's, dimmed"}, "layout": {"anchor": "center", "rect": [-400, 40, 200, 40]}}]}]})";
  Load("SaveSlotDemo");
  const float w = 400, h = 700;  // the reference layout at a third of its size
  const UiLayout layout = Build(w, h);
  const UiItem* time = ItemAt(layout, "Canvas/Time");
  const UiItem* grenades = ItemAt(layout, "Canvas/Grenades");
  ASSERT_TRUE(time && grenades);
  auto footprint = [&](const std::string& path) {
    Rect box{1e9f, 1e9f, 0, 0};
    float right = -1e9f;
    for (const UiItem& i : layout.items())
      if (i.object->path() == path)
        for (const Rect& r : {i.rect, i.plate})
          if (r.w > 0.f) box.x = std::min(box.x, r.x), right = std::max(right, r.right());
    box.w = right - box.x;
    return box;
  };
  // Every word of the row fits its part, at the smallest size.
  for (const std::string path : {"Canvas/Time", "Canvas/Grenades"}) {
    const UiItem* value = ItemAt(layout, path);
    const UiItem* caption = layout.FindPath(path + "#caption");
    ASSERT_TRUE(value && caption);
    EXPECT_GE(caption->rect.w + 0.5f, layout.TextWidth(Face::Text, caption->fontPx, caption->caption))
        << path;
    EXPECT_GE(value->rect.w + 0.5f, layout.TextWidth(UiLayout::LabelFace(value->spec), value->fontPx,
                                                     value->object->labelImpl()->text()))
        << path;
  }
  EXPECT_GE(footprint("Canvas/Grenades").x, footprint("Canvas/Time").right())
      << "the row's readouts run together";
  EXPECT_EQ(ItemAt(layout, "Canvas/Pause")->caption, "Pause") << "a key's name where it does not fit";
  EXPECT_EQ(ItemAt(layout, "Canvas/Hud/Cut"), nullptr) << "the card cuts a readout in half";
  EXPECT_NE(ItemAt(layout, "Canvas/Hud/Clear"), nullptr) << "the card hides a readout it does not touch";
  EXPECT_NE(ItemAt(layout, "Canvas/MenuLine"), nullptr) << "a menu beneath the card lost a line";
  EXPECT_NE(ItemAt(layout, "Canvas/Card/Ok"), nullptr);
  // At the reference size the key's name fits beside the word.
  EXPECT_EQ(ItemAt(Build(1280, 720), "Canvas/Pause")->caption, "Pause (Esc)");
}

// A result card: no taller than what shows in it, still centred, when its last button has
// gone; a button for what the platform lacks (a store's rating) is left out, the scene
// keeping it, and shown where the platform has it.
TEST_F(UiLayoutTest, ACardWrapsWhatShowsAndLeavesOutWhatThePlatformLacks) {
  std::ofstream(dataDir_ / "scenes" / "SaveSlotDemo.json") << R"({"objects": [{"name": "Canvas", "children": [
    {"name": "Card", "image": {}, "layout": {"modal": true, "anchor": "center", "rect": [-300, -300, 600, 600],
      "wrap": true}, "children": [
      {"name": "Continue", "button": {}, "layout": {"rect": [20, 20, 200, 60], "text": "Continue"}},
      {"name": "Rate", "button": {}, "layout": {"rect": [20, 100, 200, 60], "text": "Rate", "needs": "rating"}},
      {"name": "Double", "active": false, "button": {}, "layout": {"rect": [20, 180, 200, 60], "text": "Double"}}]}]}]})";
  Load("SaveSlotDemo");
  const UiLayout plain = Build();
  const UiItem* card = plain.FindPath("Canvas/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(ItemAt(plain, "Canvas/Card/Rate"), nullptr) << "a rating button on a platform without one";
  EXPECT_NE(Find("Canvas/Card/Rate"), nullptr) << "the scene lost the button";
  const UiItem* cont = ItemAt(plain, "Canvas/Card/Continue");
  ASSERT_NE(cont, nullptr);
  EXPECT_LT(card->rect.h, 200.f) << "the card keeps the room of what does not show";
  EXPECT_GE(card->rect.bottom(), cont->rect.bottom());
  EXPECT_NEAR(card->rect.y + card->rect.h / 2, 360.f, 1.f) << "the card left the window's middle";
  UiLayout rated;
  rated.SetPlatformFeatures({"rating"});
  rated.Build(world(), *sources_.front(), 1280, 720);
  EXPECT_NE(ItemAt(rated, "Canvas/Card/Rate"), nullptr) << "a platform with a rating does not show it";
  EXPECT_GT(rated.FindPath("Canvas/Card")->rect.h, card->rect.h);
}

TEST_F(UiLayoutTest, ClicksReachOnlyWhatAPlayerCouldPress) {
  Load("SaveDemo");
  // Both buttons share one counter, so a press that wrongly reached BackButton would show in it as
  // well.
  int clicks = 0;
  auto token = std::make_shared<int>(0);
  for (const char* path : {"Canvas/Grid/M1", "Canvas/BackButton"})
    Find(path)->button()->AddListener(token, [&] { ++clicks; });
  const UiLayout layout = Build();
  const UiItem* m1 = ItemAt(layout, "Canvas/Grid/M1");
  // Two pixels in from the corner, so the point is clearly inside the rect and not on its edge.
  const UiItem* hit = layout.HitTest(m1->rect.x + 2, m1->rect.y + 2);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object, m1->object);
  EXPECT_TRUE(PlayerActions::Press(*hit->object));
  EXPECT_EQ(clicks, 1);
  // Not interactable: the click is refused, no listener runs.
  const UiItem* back = ItemAt(layout, "Canvas/BackButton");
  // Pressed directly and not through the hit test, which shows that the refusal comes from
  // PlayerActions itself.
  EXPECT_FALSE(PlayerActions::Press(*back->object));
  EXPECT_EQ(clicks, 1);
  // An opaque overlay on top takes the click.
  std::ofstream(dataDir_ / "layouts" / "SaveSlotDemo.json") << R"({"Canvas/FadeOverlay": {"overlay": true}})";
  LoadJson("SaveSlotDemo", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Go", "button": {}}, {"name": "FadeOverlay", "image": {"color": [0, 0, 0, 1]}}]}]})");
  const UiLayout covered = Build();
  const UiItem* go = ItemAt(covered, "Canvas/Go");
  ASSERT_NE(go, nullptr);
  // The hit test gives null for a covered point; it returns neither the button beneath nor the
  // overlay.
  EXPECT_EQ(covered.HitTest(go->rect.x + 2, go->rect.y + 2), nullptr);
  Find("Canvas/FadeOverlay")->image()->SetAlpha(0.f);
  // Needs a new build to see the changed alpha. The point still comes from the earlier layout,
  // which stays alive, and the temporary layout lasts until the end of this statement.
  EXPECT_NE(Build().HitTest(go->rect.x + 2, go->rect.y + 2), nullptr) << "a faded-out overlay still blocks";
}

// Esc or a pad's B presses the button the layout marks as the screen's way back, and
// the focus does not start there; a button that is only named like one is an ordinary
// button.
TEST_F(UiLayoutTest, TheWayBackIsTheButtonTheLayoutMarks) {
  // Only Leave carries the back mark; the other two get plain captions despite their names.
  std::ofstream(dataDir_ / "layouts" / "SaveSlotDemo.json")
      << R"({"Canvas/Leave": {"text": "Leave", "back": true}, "Canvas/BackButton": {"text": "Slot 1"},
             "Canvas/CloseButton": {"text": "Slot 2"}})";
  LoadJson("SaveSlotDemo", R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Leave", "button": {}}, {"name": "BackButton", "button": {}},
      {"name": "CloseButton", "button": {}}]}]})");
  std::vector<std::string> pressed;
  auto token = std::make_shared<int>(0);
  for (const char* name : {"Leave", "BackButton", "CloseButton"})
    Find(std::string("Canvas/") + name)->button()->AddListener(token, [&pressed, name] {
      pressed.push_back(name);
    });
  const UiLayout layout = Build();
  MenuFocus focus(layout);
  ASSERT_TRUE(focus.Apply(MenuAction::Next));
  ASSERT_NE(focus.focused(), nullptr);
  // Leave comes first in the scene, so landing on BackButton shows that the marked button was
  // passed over as the starting point.
  EXPECT_EQ(focus.focused()->name(), "BackButton") << "the focus starts on the way back or skips a button";
  ASSERT_TRUE(focus.Apply(MenuAction::Back));
  // Comparing the whole list also shows that the focused BackButton was not pressed along with
  // Leave.
  EXPECT_EQ(pressed, std::vector<std::string>{"Leave"});
}

}  // namespace
}  // namespace centurion::desktop

#endif
