#pragma once
// The window's own settings screen, over the game: fullscreen, windowed size, vertical
// sync, field of view, music and effects volume and look inversion, and a second page
// that lists the controls of mouse and keyboard and of the gamepad. It is modal: a
// dimmed backdrop covers the game, which takes no clicks while it shows.
//
// Opened from the game's settings panel and the main menu (a button the desktop draws
// there), with Y on a gamepad or F10 on the keyboard. It is driven by the mouse
// (Dear ImGui widgets) or by menu actions: Up/Down (and Next/Previous) move a visible
// focus over the rows, Left/Right change the focused value, Activate flips or steps
// it or follows a button, Back leaves the page. The Controls page prints the table of
// controls (Bindings.h), with a column for the touch screen while its controls are on. Every change is handed
// to onChange at once, so it is applied and stored as it is made.

#include <functional>
#include <string>
#include <vector>

#include "desktop/LayoutSpec.h"
#include "desktop/MenuAction.h"
#include "desktop/WindowFonts.h"
#include "desktop/WindowSettings.h"

namespace centurion::desktop {

// What a platform offers to move the save between devices (a browser page's download
// and file choice); the screen shows its two buttons only when both are given.
struct SaveTransfer {
  std::function<void()> exportSave;
  std::function<void()> importSave;
};

struct SettingsValues {
  WindowSettings window;
  float music = 1.f;
  float effects = 1.f;
  bool operator==(const SettingsValues&) const = default;
};

// One widget of the screen where it was drawn, for the window's `layout` listing.
struct ScreenItem {
  std::string path;
  std::string kind;
  Rect rect;
  std::string text;
  float fontPx = 0.f;
  bool input = false;
};

class SettingsScreen {
 public:
  enum class Page { Closed, Settings, Controls };
  enum Row {
    kFullscreen,
    kWindowSize,
    kVsync,
    kFieldOfView,
    kMusic,
    kEffects,
    kInvertLook,
    kExportSave,
    kImportSave,
    kControls,
    kBack
  };
  static constexpr int kRows = kBack + 1;

  explicit SettingsScreen(std::function<void(const SettingsValues&)> onChange)
      : onChange_(std::move(onChange)) {}

  // The window's faces (the title is the display face's, the rows the text face's);
  // none: Dear ImGui's default font.
  void SetFonts(const WindowFonts* fonts) { fonts_ = fonts; }
  // "Export save" and "Import save" from now on.
  void SetSaveTransfer(SaveTransfer transfer) { transfer_ = std::move(transfer); }
  bool open() const { return page_ != Page::Closed; }
  // A touch screen: the Controls page lists its controls and a gamepad's (no keys), no row names a key, and
  // every row is at least thumbPx high.
  void SetTouch(bool touch, float thumbPx = 0.f) {
    touch_ = touch;
    thumbPx_ = thumbPx;
  }
  // Whether the window is the whole screen (fullscreen, or as large as its display),
  // which then has no size row, and the largest size the display has room for.
  void SetScreen(bool wholeScreen, WindowSize largest) {
    wholeScreen_ = wholeScreen;
    largest_ = largest;
  }
  Page page() const { return page_; }
  void Open(const SettingsValues& current, Page page = Page::Settings);
  void Close() { page_ = Page::Closed; }
  // Keeps the shown values in step with changes made elsewhere (F11, the game's save).
  void Refresh(const SettingsValues& current) { values_ = current; }
  bool Apply(MenuAction action);
  int focusedRow() const { return focus_; }

  // The part of the window the screen and its opener keep to (the safe area); the
  // backdrop still covers the whole window. Empty: the whole window.
  void SetArea(const Rect& area) { area_ = area; }
  // Draws the screen into the open ImGui frame at a text height of textPx.
  void Draw(float width, float height, float textPx);
  // Draws the button that opens the screen, centred at the bottom of the window;
  // returns true when it was clicked.
  bool DrawOpener(float width, float height, float textPx);
  // What the last Draw or DrawOpener showed.
  const std::vector<ScreenItem>& items() const { return items_; }
  void ClearItems() { items_.clear(); }

 private:
  bool Shown(Row row) const;
  // The sizes of WindowSettings::kSizes the display has room for (the smallest always).
  std::vector<WindowSize> OfferedSizes() const;
  float ThumbPadding(float textPx) const;
  // The shown row `delta` rows from `from` (wrapping around, or stopping at the ends).
  int MoveFocus(int from, int delta, bool wrap) const;
  void Change(Row row, int direction);
  void Activate(Row row);
  // How many lines the rows take in one column (a touch screen's Controls and Back share one).
  int OneColumnLines() const;
  void DrawSettingsRows(float textPx);
  bool DrawValue(Row row, const std::string& name, float textPx);
  bool DrawToggle(const std::string& name, bool& value, float textPx);
  bool DrawSlider(const std::string& name, int& value, int least, int most, const std::string& reading,
                  float textPx);
  void DrawControls(float textPx);
  void Record(const std::string& name, const char* kind, const std::string& text, float textPx, bool input);
  void Changed() { onChange_(values_); }
  Rect AreaIn(float width, float height) const {
    return area_.w > 0.f && area_.h > 0.f ? area_ : Rect{0.f, 0.f, width, height};
  }

  std::function<void(const SettingsValues&)> onChange_;
  SettingsValues values_;
  Page page_ = Page::Closed;
  int focus_ = 0;
  Rect area_;
  bool touch_ = false;
  float thumbPx_ = 0.f;
  // The rows two to a line: one column would be taller than the screen (a phone's
  // short screen with the rows a thumb high and the save's rows).
  bool twoColumns_ = false;
  bool wholeScreen_ = false;
  WindowSize largest_{1 << 20, 1 << 20};
  SaveTransfer transfer_;
  const WindowFonts* fonts_ = nullptr;
  std::vector<ScreenItem> items_;
};

}  // namespace centurion::desktop
