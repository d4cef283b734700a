// The pieces of the window's input and settings that need no window: the thumb-stick
// shaping, the stored window settings and the settings screen's menu handling.
// Skipped only where the desktop platform is not built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#if defined(CENTURION_DESKTOP_BUILT)
#include <imgui.h>

#include "desktop/LayoutSpec.h"
#include "desktop/SettingsScreen.h"
#include "desktop/StickCurve.h"
#include "desktop/WindowSettings.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/PrefStore.h"
#endif

namespace {

#if defined(CENTURION_DESKTOP_BUILT)
using namespace centurion;
using namespace centurion::desktop;

TEST(StickShape, DeadZoneCurveAndDirection) {
  const StickShape linear{0.2f, 1.f}, curved{0.2f, 2.f};
  struct Case {
    glm::vec2 raw;
    StickShape shape;
    float length;
  };
  // Expected lengths come from a dead zone measured on the whole stick, not on each axis. {0.15,
  // 0.1} is about 0.18 long, below 0.2, so it gives 0. For {0.6, 0} the rest of the range is
  // stretched, (0.6 - 0.2) / (1 - 0.2) = 0.5, and exponent 2 makes that 0.25. {0.9, 0.9} is about
  // 1.27 long and must be held to 1.
  const Case cases[] = {
      {{0.f, 0.f}, linear, 0.f},   {{0.15f, 0.1f}, linear, 0.f},  // a resting, worn stick
      {{0.6f, 0.f}, linear, 0.5f}, {{0.6f, 0.f}, curved, 0.25f},  // past the dead zone, stretched
      {{1.f, 0.f}, curved, 1.f},   {{0.9f, 0.9f}, linear, 1.f},   // the rim, and a square gate's corner
      {{0.f, -1.f}, linear, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.raw.x << "," << c.raw.y << " exponent " << c.shape.exponent);
    const glm::vec2 out = ShapeStick(c.raw, c.shape);
    EXPECT_NEAR(glm::length(out), c.length, 1e-4);
    // The direction stays the stick's: diagonals turn as fast as straight pushes.
    if (c.length > 0.f) {
      // A zero result has no direction: normalizing it would divide by zero and the NaN would fail
      // the comparison, so resting sticks are left out.
      EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.raw)), 1.f, 1e-5);
    }
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One NaN axis discards the whole stick, the good 0.5 included. NaN compares false with
  // everything, so it could slip past a plain "shorter than the dead zone" check.
  EXPECT_EQ(ShapeStick({nan, 0.5f}, linear), glm::vec2(0.f));
  // The 16-bit range is lopsided. One divisor for both ends would give -1.00003 (by 32767) or
  // 0.99997 (by 32768), and both lie outside the tolerance of EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(AxisUnit(-32768), -1.f);
  EXPECT_FLOAT_EQ(AxisUnit(32767), 1.f);
}

class WindowSettingsStore : public ::testing::Test {
 protected:
  // Held in memory and built anew for each test, so keys written by one test do not reach the
  // next.
  rt::PrefStore store_{std::make_unique<rt::MemoryBackend>(), nullptr};
};

TEST_F(WindowSettingsStore, AnEmptyStoreGivesTheDefaultsAndASavedSetReadsBack) {
  const WindowSettings fresh = WindowSettings::Load(store_);
  EXPECT_EQ(fresh, WindowSettings{});
  EXPECT_FALSE(fresh.sizeStored);

  WindowSettings chosen;
  chosen.fullscreen = true;
  chosen.vsync = false;
  chosen.fieldOfView = 80.f;
  chosen.invertLook = true;
  chosen.size = {1600, 900};
  chosen.sizeStored = true;
  chosen.Save(store_);
  EXPECT_EQ(WindowSettings::Load(store_), chosen);
  // Only keys of the window's own; the game's keys are untouched.
  EXPECT_FALSE(store_.HasKey("SensitivityValue"));
  // The key is spelled out here, not taken from a constant: a renamed key would lose what players
  // have already stored, and this line would notice. The flag is kept as the integer 1.
  EXPECT_EQ(store_.GetInt("window.fullscreen"), 1);
}

TEST_F(WindowSettingsStore, OutOfRangeOrBrokenEntriesReadAsTheNearestAllowedValue) {
  store_.SetFloat(WindowSettings::kFieldOfViewKey, 170.f);
  store_.SetInt(WindowSettings::kWidthKey, 100);
  store_.SetInt(WindowSettings::kHeightKey, 99999);
  store_.SetInt(WindowSettings::kVsyncKey, 0);
  WindowSettings s = WindowSettings::Load(store_);
  EXPECT_FLOAT_EQ(s.fieldOfView, WindowSettings::kMaxFieldOfView);
  // Width and height are clamped separately: 100 rises to the smallest width while 99999 drops to
  // the greatest height.
  EXPECT_EQ(s.size, (WindowSize{WindowSettings::kMinSize.width, WindowSettings::kMaxSize.height}));
  EXPECT_FALSE(s.vsync);
  // NaN has no nearest allowed value, so it must fall back to the default instead of to a limit.
  store_.SetFloat(WindowSettings::kFieldOfViewKey, std::numeric_limits<float>::quiet_NaN());
  // The height written above is still in the store. A width of 0 counts as absent and is not
  // raised to the minimum, which leaves only half a size.
  store_.SetInt(WindowSettings::kWidthKey, 0);
  s = WindowSettings::Load(store_);
  EXPECT_FLOAT_EQ(s.fieldOfView, WindowSettings::kDefaultFieldOfView);
  EXPECT_FALSE(s.sizeStored) << "a half-stored size is no size";
}

TEST(SettingsScreenMenu, RowsMoveValuesChangeAndEveryChangeIsHandedOn) {
  std::vector<SettingsValues> changes;
  SettingsScreen screen([&](const SettingsValues& v) { changes.push_back(v); });
  EXPECT_FALSE(screen.Apply(MenuAction::Activate)) << "a closed screen takes no actions";
  SettingsValues start;
  start.music = 0.5f;
  screen.Open(start);
  ASSERT_TRUE(screen.open());

  screen.Apply(MenuAction::Activate);  // fullscreen on
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes.back().window.fullscreen);
  screen.Apply(MenuAction::Up);  // stays on the first row
  EXPECT_EQ(screen.focusedRow(), SettingsScreen::kFullscreen);
  for (int i = 0; i < 2; ++i) screen.Apply(MenuAction::Down);  // a fullscreen window has no size row
  ASSERT_EQ(screen.focusedRow(), SettingsScreen::kFieldOfView);
  for (int i = 0; i < 20; ++i) screen.Apply(MenuAction::Right);
  EXPECT_FLOAT_EQ(changes.back().window.fieldOfView, WindowSettings::kMaxFieldOfView) << "clamped";
  screen.Apply(MenuAction::Down);
  screen.Apply(MenuAction::Left);
  EXPECT_NEAR(changes.back().music, 0.45f, 1e-5);
  EXPECT_TRUE(changes.back().window.fullscreen) << "earlier changes are kept";

  for (int i = 0; i < 6; ++i) screen.Apply(MenuAction::Up);
  screen.Apply(MenuAction::Previous);  // wraps from the first row to the last
  EXPECT_EQ(screen.focusedRow(), SettingsScreen::kBack);
  screen.Apply(MenuAction::Next);      // and back
  screen.Apply(MenuAction::Activate);  // fullscreen off: the size row is back
  screen.Apply(MenuAction::Down);
  ASSERT_EQ(screen.focusedRow(), SettingsScreen::kWindowSize);
  const std::size_t before = changes.size();
  screen.Apply(MenuAction::Activate);  // steps to the next size
  ASSERT_EQ(changes.size(), before + 1);
  EXPECT_TRUE(changes.back().window.sizeStored);
  EXPECT_NE(changes.back().window.size, WindowSettings{}.size);

  for (int i = 0; i < SettingsScreen::kRows; ++i) screen.Apply(MenuAction::Down);
  screen.Apply(MenuAction::Up);  // the Controls button
  screen.Apply(MenuAction::Activate);
  EXPECT_EQ(screen.page(), SettingsScreen::Page::Controls);
  screen.Apply(MenuAction::Back);
  EXPECT_EQ(screen.page(), SettingsScreen::Page::Settings);
  screen.Apply(MenuAction::Back);
  EXPECT_FALSE(screen.open());
}

// The rows the focus walks through, from the first to the last.
std::vector<int> RowsWalked(SettingsScreen& screen) {
  std::vector<int> rows{screen.focusedRow()};
  for (int i = 0; i < SettingsScreen::kRows; ++i) {
    screen.Apply(MenuAction::Down);
    if (screen.focusedRow() != rows.back()) rows.push_back(screen.focusedRow());
  }
  return rows;
}

// A window that is the whole screen has no size to choose; a touch screen (the game
// has the screen to itself) no fullscreen, size or sync; the sizes offered are those
// the display has room for.
TEST(SettingsScreenMenu, TheWindowRowsAreThoseThisScreenCanChoose) {
  using S = SettingsScreen;
  struct Case {
    const char* what;
    bool touch, wholeScreen, fullscreen;
    std::vector<int> rows;
  };
  const std::vector<int> rest{S::kFieldOfView, S::kMusic,    S::kEffects,
                              S::kInvertLook,  S::kControls, S::kBack};
  auto with = [&rest](std::vector<int> first) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  };
  const Case cases[] = {
      {"a window", false, false, false, with({S::kFullscreen, S::kWindowSize, S::kVsync})},
      {"a window as large as its display", false, true, false, with({S::kFullscreen, S::kVsync})},
      {"fullscreen", false, false, true, with({S::kFullscreen, S::kVsync})},
      {"a touch screen", true, true, false, rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S screen([](const SettingsValues&) {});
    screen.SetTouch(c.touch, 140.f);
    screen.SetScreen(c.wholeScreen, {1366, 768});
    SettingsValues values;
    values.window.fullscreen = c.fullscreen;
    screen.Open(values);
    EXPECT_EQ(RowsWalked(screen), c.rows);
  }
  // Enter steps through the sizes and wraps: never past the display's 1366x768.
  std::vector<WindowSize> seen;
  S screen([&seen](const SettingsValues& v) { seen.push_back(v.window.size); });
  screen.SetScreen(false, {1366, 768});
  screen.Open(SettingsValues{});
  screen.Apply(MenuAction::Down);
  ASSERT_EQ(screen.focusedRow(), S::kWindowSize);
  for (std::size_t i = 0; i < WindowSettings::kSizes.size(); ++i) screen.Apply(MenuAction::Activate);
  ASSERT_EQ(seen.size(), WindowSettings::kSizes.size());
  for (const WindowSize& size : seen) EXPECT_TRUE(size.width <= 1366 && size.height <= 768) << size.width;
  EXPECT_NE(std::find(seen.begin(), seen.end(), WindowSize{1280, 720}), seen.end())
      << "a size that fits is offered";
}

// "Export save" and "Import save" are rows only where the platform offers them (the
// browser page), and then the focus reaches them and Activate calls the platform.
TEST(SettingsScreenMenu, TheSaveButtonsAreRowsOnlyWhereThePlatformOffersThem) {
  for (const bool offered : {false, true}) {
    SCOPED_TRACE(offered ? "offered" : "not offered");
    int exports = 0, imports = 0;
    SettingsScreen screen([](const SettingsValues&) {});
    if (offered) screen.SetSaveTransfer({[&] { ++exports; }, [&] { ++imports; }});
    screen.Open(SettingsValues{});
    for (int i = 0; i < SettingsScreen::kInvertLook; ++i) screen.Apply(MenuAction::Down);
    ASSERT_EQ(screen.focusedRow(), SettingsScreen::kInvertLook);
    screen.Apply(MenuAction::Down);
    if (!offered) {
      EXPECT_EQ(screen.focusedRow(), SettingsScreen::kControls);
      screen.Apply(MenuAction::Up);
      EXPECT_EQ(screen.focusedRow(), SettingsScreen::kInvertLook);
      continue;
    }
    EXPECT_EQ(screen.focusedRow(), SettingsScreen::kExportSave);
    screen.Apply(MenuAction::Activate);
    EXPECT_EQ(exports, 1);
    screen.Apply(MenuAction::Down);
    screen.Apply(MenuAction::Activate);
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(exports, 1);
    screen.Apply(MenuAction::Down);
    EXPECT_EQ(screen.focusedRow(), SettingsScreen::kControls);
  }
}

// A phone's screen is short and its rows a thumb high: with the save's two rows the
// card in one column was taller than the screen, and Import save, Controls and Back were
// cut off. Every row stays on the screen, none over another, whatever rows it has, and
// every slider's value can be read.
TEST(SettingsScreenLayout, APhonesCardKeepsEveryRowOnTheScreen) {
  struct Shape {
    const char* what;
    float width, height, dpi;
    Rect safe;
    bool touch;
  };
  const Shape shapes[] = {
      {"a phone's page", 2402.f, 1081.f, 420.f, {132.f, 0.f, 2222.f, 1018.f}, true},
      {"a small window", 640.f, 480.f, 96.f, {0.f, 0.f, 640.f, 480.f}, false},
      {"a large window", 1920.f, 1080.f, 96.f, {0.f, 0.f, 1920.f, 1080.f}, false},
  };
  IMGUI_CHECKVERSION();
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the test leaves no imgui.ini where it runs
  unsigned char* pixels = nullptr;
  int atlasW = 0, atlasH = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasW, &atlasH);
  io.DeltaTime = 1.f / 60.f;
  for (const Shape& shape : shapes) {
    for (const bool saveRows : {false, true}) {
      SCOPED_TRACE(std::string(shape.what) + (saveRows ? ", with the save's rows" : ""));
      SettingsScreen screen([](const SettingsValues&) {});
      const float scale = LayoutSpec::ScaleFor(shape.safe.w, shape.safe.h);
      screen.SetTouch(shape.touch, LayoutSpec::ThumbPx(scale, shape.dpi));
      screen.SetArea(shape.safe);
      if (saveRows) screen.SetSaveTransfer({[] {}, [] {}});
      screen.Open(SettingsValues{});
      const float textPx =
          std::max(16.f, 20.f * LayoutSpec::TextScaleFor(shape.safe.w, shape.safe.h, shape.dpi));
      io.DisplaySize = {shape.width, shape.height};
      // Dear ImGui sizes an auto-sized window from the frame before: the second frame is the one shown.
      for (int frame = 0; frame < 2; ++frame) {
        screen.ClearItems();
        ImGui::NewFrame();
        screen.Draw(shape.width, shape.height, textPx);
        ImGui::Render();
      }
      std::vector<ScreenItem> inputs;
      for (const ScreenItem& item : screen.items())
        if (item.input) inputs.push_back(item);
      // Four settings, Controls and Back; a window's fullscreen, size and sync; the save's two.
      ASSERT_EQ(inputs.size(), (shape.touch ? 6u : 9u) + (saveRows ? 2u : 0u));
      for (const ScreenItem& item : inputs) {
        EXPECT_GE(item.rect.y, shape.safe.y - 0.5f) << item.path;
        EXPECT_LE(item.rect.y + item.rect.h, shape.safe.y + shape.safe.h + 0.5f)
            << item.path << " is cut off";
        for (const ScreenItem& other : inputs) {
          if (&other == &item) continue;
          const bool apart =
              item.rect.x + item.rect.w <= other.rect.x || other.rect.x + other.rect.w <= item.rect.x ||
              item.rect.y + item.rect.h <= other.rect.y || other.rect.y + other.rect.h <= item.rect.y;
          EXPECT_TRUE(apart) << item.path << " over " << other.path;
        }
      }
      // A slider's reading is written beside its track, where the grab never covers it.
      for (const ScreenItem& slider : inputs) {
        if (slider.kind != "slider") continue;
        const auto reading =
            std::find_if(screen.items().begin(), screen.items().end(),
                         [&](const ScreenItem& i) { return i.path == slider.path + "Reading"; });
        ASSERT_NE(reading, screen.items().end()) << slider.path << " has no reading beside it";
        EXPECT_EQ(reading->text, slider.text);
        EXPECT_GE(reading->rect.x, slider.rect.x + slider.rect.w)
            << slider.path << "'s reading is on its track";
        EXPECT_LE(reading->rect.x + reading->rect.w, shape.safe.x + shape.safe.w) << slider.path;
      }
    }
  }
  ImGui::DestroyContext(context);
}

#else
TEST(InputSettings, Skipped) {
  GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
}
#endif

}  // namespace
