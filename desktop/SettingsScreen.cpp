/*
 * Draws the settings page, its controls page and the button that opens them, and changes the
 * settings by pointer or by menu action. Open copies the current values into values_; widgets
 * (DrawValue) and menu steps (Change, Activate) edit that copy and then call Changed. Shown
 * decides which rows exist, and drawing, focus movement and the height estimate all ask it, so
 * they agree. Each drawn widget is also noted in items_ with its rectangle and text; the list
 * grows with every draw until it is cleared.
 */
#include "desktop/SettingsScreen.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "desktop/Bindings.h"
#include "desktop/Theme.h"

namespace centurion::desktop {
namespace {

// A browser draws a page at the display's pace: there is no sync to choose there; and
// it keeps F11 for its own fullscreen.
#if defined(__EMSCRIPTEN__)
constexpr bool kSyncChosen = false;
constexpr const char* kFullscreenCaption = "Fullscreen";
#else
constexpr bool kSyncChosen = true;
constexpr const char* kFullscreenCaption = "Fullscreen (F11)";
#endif

const ImU32 kBackdrop = theme::ToU32(Color{0.f, 0.f, 0.f, 1.f}, theme::kDeepDim);
const ImU32 kFocus = theme::ToU32(theme::kFocusRing);
// The volume step is a twentieth, which is why Change rounds volumes with 20.
constexpr float kVolumeStep = 0.05f, kFieldOfViewStep = 5.f;

// Indexed by row number, so the order here must follow Row; the captions and button texts in
// DrawSettingsRows rely on the same order.
const char* const kRowNames[] = {"Fullscreen",       "WindowSize",     "Vsync",      "FieldOfView",
                                 "MusicVolume",      "EffectsVolume",  "InvertLook", "ExportSaveButton",
                                 "ImportSaveButton", "ControlsButton", "BackButton"};

// An exact match wins; otherwise the smallest difference in pixel count, the earlier entry winning
// a tie. With 1280 x 720 and 1920 x 1080 offered, a 1600 x 900 window differs by 518400 and 633600
// pixels, so it counts as 1280 x 720. An empty list gives 0.
int SizeIndex(const std::vector<WindowSize>& sizes, WindowSize size) {
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i] == size) return static_cast<int>(i);
  // A size of its own (a resized window): the nearest offered one by area.
  int best = 0;
  // Negative means nothing has been compared yet, so the first size is taken whatever its gap.
  long bestGap = -1;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const long gap = std::labs(static_cast<long>(sizes[i].width) * sizes[i].height -
                               static_cast<long>(size.width) * size.height);
    if (bestGap < 0 || gap < bestGap) bestGap = gap, best = static_cast<int>(i);
  }
  return best;
}

std::string SizeText(WindowSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

// Rounds to the nearest whole number: 0.347 reads "35 %".
std::string Percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.f))) + " %"; }

std::string Degrees(float v) { return std::to_string(static_cast<int>(std::lround(v))) + " degrees"; }

// Writes the window's next widgets in the face rasterized nearest to px, at px; false
// (nothing pushed, the default font scaled) without the window's faces.
bool PushFace(const WindowFonts* fonts, Face face, float px) {
  ImFont* font = fonts ? fonts->Pick(face, px).font : nullptr;
  if (font) ImGui::PushFont(font);
  const ImFont* current = ImGui::GetFont();
  // The scale makes up the difference between the rasterized size and px: a 24 px face asked for
  // at 20 px gets about 0.83. It belongs to the current ImGui window, so this must run after
  // Begin, and popping the font does not undo it.
  ImGui::SetWindowFontScale(px / std::max(current->FontSize * ImGui::GetIO().FontGlobalScale, 1.f));
  return font != nullptr;
}

}  // namespace

// Extra padding that brings a row up to thumb height: a 48 px thumb and 20 px text give 14 px
// above and below. Without touch, or with text taller than a thumb, it is 0.
float SettingsScreen::ThumbPadding(float textPx) const {
  // A frame is the text's height and its padding above and below.
  return touch_ ? std::max(0.f, (thumbPx_ - textPx) * 0.5f) : 0.f;
}

// The first entry of kSizes is kept even if it does not fit, so the list is not empty; the clamp
// to n - 1 in Change and the modulo in Activate depend on that.
std::vector<WindowSize> SettingsScreen::OfferedSizes() const {
  std::vector<WindowSize> sizes;
  for (const WindowSize& s : WindowSettings::kSizes)
    if (sizes.empty() || (s.width <= largest_.width && s.height <= largest_.height)) sizes.push_back(s);
  return sizes;
}

// The single test for whether a row exists. A row hidden here is skipped by the drawing, the focus
// and the line count alike.
bool SettingsScreen::Shown(Row row) const {
  switch (row) {
    case kExportSave:
    case kImportSave:
      // Export and import appear as a pair or not at all.
      return transfer_.exportSave && transfer_.importSave;
    // A window that is the whole screen has no size of its own to choose; on a touch
    // screen the game has the screen to itself, and no fullscreen or sync to choose
    // (nor in a browser, which paces the frames).
    case kWindowSize:
      return !wholeScreen_ && !values_.window.fullscreen && !touch_;
    case kFullscreen:
      return !touch_;
    case kVsync:
      return !touch_ && kSyncChosen;
    default:
      return true;
  }
}

void SettingsScreen::Open(const SettingsValues& current, Page page) {
  values_ = current;
  page_ = page;
  // MoveFocus does not test the row it starts from, so row 0 is checked here first; if hidden, the
  // focus goes to the next shown row.
  focus_ = Shown(kFullscreen) ? 0 : MoveFocus(0, 1, false);
}

// One step of a value row, for the Left and Right actions and for Activate. Toggles flip whatever
// the direction; button rows return without reporting a change.
void SettingsScreen::Change(Row row, int direction) {
  WindowSettings& w = values_.window;
  const float d = static_cast<float>(direction);
  switch (row) {
    case kFullscreen:
      w.fullscreen = !w.fullscreen;
      break;
    case kVsync:
      w.vsync = !w.vsync;
      break;
    case kInvertLook:
      w.invertLook = !w.invertLook;
      break;
    case kWindowSize: {
      const std::vector<WindowSize> sizes = OfferedSizes();
      const int n = static_cast<int>(sizes.size());
      // Stops at both ends instead of wrapping. A size that is not offered steps from its nearest
      // neighbour: 1600 x 900 counted as 1280 x 720 goes right to the entry after that.
      const int i = std::clamp(SizeIndex(sizes, w.size) + direction, 0, n - 1);
      w.size = sizes[static_cast<std::size_t>(i)];
      // Marks the size as chosen; SettingsBridge::Apply resizes the window only when this is set.
      w.sizeStored = true;
      break;
    }
    case kFieldOfView:
      // Steps, then snaps to a multiple of 5, since the slider can leave any whole degree: 72 goes
      // right to 77, which rounds to 75, and left to 67, which rounds to 65.
      w.fieldOfView =
          std::clamp(std::round((w.fieldOfView + d * kFieldOfViewStep) / kFieldOfViewStep) * kFieldOfViewStep,
                     WindowSettings::kMinFieldOfView, WindowSettings::kMaxFieldOfView);
      break;
    case kMusic:
      // Snapping to twentieths keeps rounding errors from piling up and brings dragged values back
      // to the grid: 0.33 + 0.05 = 0.38, times 20 is 7.6, rounded to 8, giving 0.40.
      values_.music = std::clamp(std::round((values_.music + d * kVolumeStep) * 20.f) / 20.f, 0.f, 1.f);
      break;
    case kEffects:
      values_.effects = std::clamp(std::round((values_.effects + d * kVolumeStep) * 20.f) / 20.f, 0.f, 1.f);
      break;
    default:
      return;
  }
  Changed();
}

// Finds the next shown row in steps of delta. Without wrap, reaching an end returns the starting
// row, even after passing hidden rows. The loop makes at most kRows tries, so it ends even if no
// row is shown.
int SettingsScreen::MoveFocus(int from, int delta, bool wrap) const {
  int row = from;
  for (int tries = 0; tries < kRows; ++tries) {
    const int next = row + delta;
    if (!wrap && (next < 0 || next >= kRows)) return from;
    // Adding kRows first keeps the remainder from going negative: with 11 rows, -1 becomes 10, the
    // last row.
    row = (next + kRows) % kRows;
    if (Shown(static_cast<Row>(row))) return row;
  }
  return from;
}

// Serves both a button click and the Activate action. A transfer row without its callback falls
// through to Change, which ignores it.
void SettingsScreen::Activate(Row row) {
  if (row == kExportSave && transfer_.exportSave) {
    transfer_.exportSave();
  } else if (row == kImportSave && transfer_.importSave) {
    transfer_.importSave();
  } else if (row == kControls) {
    page_ = Page::Controls;
  } else if (row == kBack) {
    Close();
  } else if (row == kWindowSize) {
    // Enter steps through the sizes and wraps, as a one-button player expects.
    const std::vector<WindowSize> sizes = OfferedSizes();
    const int n = static_cast<int>(sizes.size());
    // With four sizes, index 3 goes on to 0.
    const int next = (SizeIndex(sizes, values_.window.size) + 1) % n;
    values_.window.size = sizes[static_cast<std::size_t>(next)];
    values_.window.sizeStored = true;
    Changed();
  } else {
    Change(row, 1);
  }
}

// Returns whether the page took the action: true for every action while a page is open, even one
// that changes nothing, and false when closed.
bool SettingsScreen::Apply(MenuAction action) {
  if (page_ == Page::Closed) return false;
  if (page_ == Page::Controls) {
    // Back leaves this page for the settings, not for the game; other actions are swallowed.
    if (action == MenuAction::Back || action == MenuAction::Activate) page_ = Page::Settings;
    return true;
  }
  const auto row = static_cast<Row>(focus_);
  switch (action) {
    case MenuAction::Up:
      // Up and Down stop at the first and last shown row, while Previous and Next go round.
      focus_ = MoveFocus(focus_, -1, false);
      break;
    case MenuAction::Down:
      focus_ = MoveFocus(focus_, 1, false);
      break;
    case MenuAction::Previous:
      focus_ = MoveFocus(focus_, -1, true);
      break;
    case MenuAction::Next:
      focus_ = MoveFocus(focus_, 1, true);
      break;
    case MenuAction::Left:
    case MenuAction::Right:
      Change(row, action == MenuAction::Left ? -1 : 1);
      break;
    case MenuAction::Activate:
      Activate(row);
      break;
    case MenuAction::Back:
      Close();
      break;
  }
  return true;
}

// Reads the rectangle of the last ImGui item, so it must follow its widget directly, before
// another item is submitted.
void SettingsScreen::Record(const std::string& name, const char* kind, const std::string& text, float textPx,
                            bool input) {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  items_.push_back(
      {"Desktop/Settings/" + name, kind, Rect{a.x, a.y, b.x - a.x, b.y - a.y}, text, textPx, input});
}

// Lines the page needs in one column, for the height estimate in Draw. On touch, Back shares the
// line of Controls and is not counted.
int SettingsScreen::OneColumnLines() const {
  int lines = 0;
  for (int i = 0; i < kRows; ++i)
    if (Shown(static_cast<Row>(i)) && !(touch_ && i == kBack)) ++lines;
  return lines;
}

void SettingsScreen::DrawSettingsRows(float textPx) {
  // In two columns each row has half the card; the second of a pair follows the first
  // on its line. Value rows pair with value rows and buttons with buttons.
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float whole = ImGui::GetContentRegionAvail().x;
  const float cellWidth = twoColumns_ ? (whole - spacing) * 0.5f : whole;
  // The label takes 11 text heights but at most 45 % of the cell: at 20 px a 520 px cell gives 220
  // to the label and 300 to the widget, a 400 px cell 180 and 220.
  const float labelWidth = std::min(textPx * 11.f, cellWidth * 0.45f);
  const float widgetWidth = cellWidth - labelWidth;
  const float left = ImGui::GetCursorPosX();
  bool lineOpen = false, lastWasButton = false;
  for (int i = 0; i < kRows; ++i) {
    const auto row = static_cast<Row>(i);
    // Skipped before the pairing state is touched, so the shown neighbours of a hidden row can
    // still share a line.
    if (!Shown(row)) continue;
    const std::string name = kRowNames[i];
    ImGui::PushID(i);
    // The rows from kExportSave on are buttons, those before it values.
    const bool button = row >= kExportSave;
    // A finger's screen has Controls and Back side by side (its rows are a thumb high).
    const bool paired = twoColumns_ || (touch_ && (row == kControls || row == kBack));
    // A row joins the open line only beside one of its own kind. With seven value rows in two
    // columns, the seventh stands alone and the first button starts a new line.
    const bool second = paired && lineOpen && button == lastWasButton && (twoColumns_ || row == kBack);
    const float cellLeft = second && twoColumns_ ? left + cellWidth + spacing : left;
    if (second) ImGui::SameLine(twoColumns_ ? cellLeft : 0.f);
    // A second cell closes the line, so the row after it starts afresh.
    lineOpen = paired && !second;
    lastWasButton = button;
    // Kept for the focus ring, which also encloses the caption; the last item's rectangle covers
    // just the widget.
    const ImVec2 rowStart = ImGui::GetCursorScreenPos();
    bool changed = false;
    if (button) {
      static const char* const kButtons[] = {"Export save", "Import save", "Controls", "Back"};
      const char* text = kButtons[i - kExportSave];
      const float width = paired && !twoColumns_ ? (whole - spacing) * 0.5f : cellWidth;
      if (ImGui::Button(text, ImVec2(width, 0.f))) {
        focus_ = i;
        Activate(row);
      }
      Record(name, "button", text, textPx, true);
    } else {
      static const char* const kCaptions[] = {kFullscreenCaption,   "Window size",  "Vertical sync",
                                              "Field of view",      "Music volume", "Effects volume",
                                              "Invert look up/down"};
      const char* caption = kCaptions[i];
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(caption);
      Record(name + "Caption", "label", caption, textPx, false);
      ImGui::SameLine(cellLeft + labelWidth);
      ImGui::SetNextItemWidth(widgetWidth);
      changed = DrawValue(row, name, textPx);
    }
    // A widget taken with the pointer also takes the menu focus, so the next menu step starts from
    // it.
    if (ImGui::IsItemActivated()) focus_ = i;
    // Buttons leave changed false, because Activate has already reported what it did.
    if (changed) Changed();
    if (i == focus_) {
      const float pad = std::max(2.f, textPx * 0.15f);
      // A value row's ring runs to the end of the cell, since a slider's own rectangle stops
      // before its reading.
      const ImVec2 end{button ? ImGui::GetItemRectMax().x : rowStart.x + labelWidth + widgetWidth,
                       ImGui::GetItemRectMax().y};
      ImGui::GetWindowDrawList()->AddRect({rowStart.x - pad, rowStart.y - pad}, {end.x + pad, end.y + pad},
                                          kFocus, textPx * 0.25f, 0, std::max(2.f, textPx * 0.12f));
    }
    ImGui::PopID();
  }
}

// An on/off setting: its box, and what it reads now.
bool SettingsScreen::DrawToggle(const std::string& name, bool& value, float textPx) {
  // A finger's toggle is the whole value's width; a pointer's a box.
  bool changed = false;
  if (touch_) {
    changed = ImGui::Button(value ? "On##v" : "Off##v", ImVec2(ImGui::CalcItemWidth(), 0.f));
    // A button only reports the click, so the value is flipped here; the checkbox writes it
    // itself.
    if (changed) value = !value;
  } else {
    changed = ImGui::Checkbox(value ? "On##v" : "Off##v", &value);
  }
  Record(name, "toggle", value ? "On" : "Off", textPx, true);
  return changed;
}

// A slider's track with its reading written beside it, where the grab never covers it;
// every slider's track ends at one place, so their readings line up. The reading is
// drawn, not an item: the row's focus and clicks stay the slider's.
bool SettingsScreen::DrawSlider(const std::string& name, int& value, int least, int most,
                                const std::string& reading, float textPx) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float readingWidth = std::max(ImGui::CalcTextSize(Degrees(WindowSettings::kMaxFieldOfView).c_str()).x,
                                      ImGui::CalcTextSize(Percent(1.f).c_str()).x);
  // CalcItemWidth still returns the width the caller set for this row, which the reading now
  // shares: 300 px less a 100 px reading and a 10 px gap leaves a 190 px track.
  ImGui::SetNextItemWidth(std::max(textPx, ImGui::CalcItemWidth() - readingWidth - spacing));
  // The empty format keeps ImGui from writing the number on the track, and NoInput stops it
  // turning into a text field.
  const bool changed = ImGui::SliderInt("##slider", &value, least, most, "", ImGuiSliderFlags_NoInput);
  const ImVec2 track = ImGui::GetItemRectMax();
  const ImVec2 size = ImGui::CalcTextSize(reading.c_str());
  const ImVec2 at{track.x + spacing,
                  ImGui::GetItemRectMin().y + (ImGui::GetItemRectSize().y - size.y) * 0.5f};
  ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), reading.c_str());
  // Added by hand because Record would give the slider's rectangle, not that of the drawn text.
  items_.push_back({"Desktop/Settings/" + name + "Reading", "label", Rect{at.x, at.y, size.x, size.y},
                    reading, textPx, false});
  Record(name, "slider", reading, textPx, true);
  return changed;
}

// The widget that changes one row's setting; true when it changed it.
bool SettingsScreen::DrawValue(Row row, const std::string& name, float textPx) {
  // Edits values_ in place; the caller reports the change once the widget is done.
  WindowSettings& w = values_.window;
  bool changed = false;
  switch (row) {
    case kFullscreen:
      return DrawToggle(name, w.fullscreen, textPx);
    case kVsync:
      return DrawToggle(name, w.vsync, textPx);
    case kInvertLook:
      return DrawToggle(name, w.invertLook, textPx);
    case kWindowSize: {
      const std::string text = w.fullscreen ? "Desktop (fullscreen)" : SizeText(w.size);
      if (ImGui::BeginCombo("##size", text.c_str())) {
        for (const WindowSize& s : OfferedSizes())
          if (ImGui::Selectable(SizeText(s).c_str(), s == w.size)) {
            w.size = s;
            w.sizeStored = true;
            changed = true;
          }
        ImGui::EndCombo();
      }
      Record(name, "dropdown", text, textPx, true);
      return changed;
    }
    case kFieldOfView: {
      int degrees = static_cast<int>(std::lround(w.fieldOfView));
      changed = DrawSlider(name, degrees, static_cast<int>(WindowSettings::kMinFieldOfView),
                           static_cast<int>(WindowSettings::kMaxFieldOfView), Degrees(w.fieldOfView), textPx);
      // Written back only on a change, so merely showing the page leaves a fractional value as it
      // was: 72.4 reads 72 but stays 72.4.
      if (changed) w.fieldOfView = static_cast<float>(degrees);
      return changed;
    }
    case kMusic:
    case kEffects: {
      float& v = row == kMusic ? values_.music : values_.effects;
      int percent = static_cast<int>(std::lround(v * 100.f));
      changed = DrawSlider(name, percent, 0, 100, Percent(v), textPx);
      // Dragging sets single percents, finer than the 5 % steps of Left and Right.
      if (changed) v = std::clamp(static_cast<float>(percent) / 100.f, 0.f, 1.f);
      return changed;
    }
    default:
      return false;
  }
}

void SettingsScreen::DrawControls(float textPx) {
  // A touch screen's page: the fingers' and a gamepad's controls, no keys.
  const std::array<const char*, 3> heads =
      touch_ ? std::array<const char*, 3>{"Action", "Gamepad", "Touch"}
             : std::array<const char*, 3>{"Action", "Mouse and keyboard", "Gamepad"};
  // The table lines below hold pointers into these texts, so the vector must stay alive and
  // unchanged until the table is drawn.
  const std::vector<ControlText> controls = ControlTexts();
  std::vector<std::array<const std::string*, 3>> lines;
  for (const ControlText& c : controls) {
    const auto none = [](const std::string& text) { return text.empty() || text == "-"; };
    // An action with neither a gamepad nor a touch control would be an empty line here.
    if (touch_ && none(c.pad) && none(c.touch)) continue;
    lines.push_back({&c.caption, touch_ ? &c.pad : &c.keys, touch_ ? &c.touch : &c.pad});
  }
  // Each column as wide as its longest words where the page has the room, else a share
  // of it in that proportion, its words wrapped (a narrow window).
  std::array<float, 3> natural{};
  for (std::size_t col = 0; col < heads.size(); ++col) {
    natural[col] = ImGui::CalcTextSize(heads[col]).x;
    for (const auto& cells : lines)
      natural[col] = std::max(natural[col], ImGui::CalcTextSize(cells[col]->c_str()).x);
  }
  if (ImGui::BeginTable(
          "controls", static_cast<int>(heads.size()),
          ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingStretchProp)) {
    for (std::size_t col = 0; col < heads.size(); ++col)
      ImGui::TableSetupColumn(heads[col], ImGuiTableColumnFlags_WidthStretch, natural[col]);
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers);
    for (std::size_t col = 0; col < heads.size(); ++col) {
      ImGui::TableSetColumnIndex(static_cast<int>(col));
      ImGui::TextWrapped("%s", heads[col]);
    }
    for (std::size_t line = 0; line < lines.size(); ++line) {
      ImGui::TableNextRow();
      for (std::size_t col = 0; col < heads.size(); ++col) {
        ImGui::TableSetColumnIndex(static_cast<int>(col));
        // Passed through "%s" so that a percent sign in a text is not read as a format.
        ImGui::TextWrapped("%s", lines[line][col]->c_str());
        Record("Controls/" + std::to_string(line) + "/" + std::to_string(col), "label", *lines[line][col],
               textPx, false);
      }
    }
    ImGui::EndTable();
  }
  ImGui::Spacing();
  // Takes effect with the next Draw; the rest of this frame still shows the controls.
  if (ImGui::Button("Back", ImVec2(ImGui::GetContentRegionAvail().x, 0.f))) page_ = Page::Settings;
  Record("Controls/BackButton", "button", "Back", textPx, true);
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  const float pad = std::max(2.f, textPx * 0.15f);
  // The ring is drawn without asking focus_, as Back is the one button on this page.
  ImGui::GetWindowDrawList()->AddRect({a.x - pad, a.y - pad}, {b.x + pad, b.y + pad}, kFocus, textPx * 0.25f,
                                      0, std::max(2.f, textPx * 0.12f));
}

void SettingsScreen::Draw(float width, float height, float textPx) {
  if (page_ == Page::Closed) return;
  ImGui::GetBackgroundDrawList()->AddRectFilled({0.f, 0.f}, {width, height}, kBackdrop);
  const Rect area = AreaIn(width, height);
  // Short windows get tighter rows, so the whole page fits without scrolling.
  const float rowGap = height < 600.f ? 0.3f : 0.45f;
  // One column when its lines fit under the title, else two (the card twice as wide).
  const float lineHeight = textPx + 2.f * std::max(textPx * 0.3f, ThumbPadding(textPx)) + textPx * rowGap;
  // The title size, window padding and row height here repeat the values used below, so they must
  // change together. For 20 px text in a 480 px window without touch, a line is 20 + 12 + 6 = 38;
  // eleven lines plus 80.4 make 498.4, more than 460, so two columns are used.
  const float oneColumnHeight = textPx * (1.6f * 1.2f + 2.f * 0.8f + 0.5f) + lineHeight * OneColumnLines();
  twoColumns_ = page_ == Page::Settings && oneColumnHeight > area.h - textPx;
  // At 20 px the card is 800 px wide for the controls, 1120 for two columns and 560 for one, or
  // less where the area is narrower.
  const float panelWidth = std::min(area.w - 2.f * textPx, textPx * (page_ == Page::Controls ? 40.f
                                                                     : twoColumns_           ? 56.f
                                                                                             : 28.f));
  ImGui::SetNextWindowPos({area.x + area.w * 0.5f, area.y + area.h * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::SetNextWindowSize({panelWidth, 0.f}, ImGuiCond_Always);
  // The height follows the content, so this limit is what keeps a long page inside the area.
  ImGui::SetNextWindowSizeConstraints({0.f, 0.f}, {area.w - textPx, area.h - textPx});
  // Pushed before Begin, which reads the window's padding and rounding.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {textPx, textPx * 0.8f});
  // A finger's row is at least a thumb high.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {textPx * 0.5f, std::max(textPx * 0.3f, ThumbPadding(textPx))});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {textPx * 0.5f, textPx * rowGap});
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {textPx * 0.5f, textPx * 0.12f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, textPx * 0.4f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, textPx * 0.25f);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, textPx * 0.8f);
  // An edge round every box, so an unticked one reads on the dark card.
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, std::max(1.f, std::round(textPx / 18.f)));
  ImGui::Begin("##desktop-settings", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoScrollbar);
  // The title a third larger than the rows, in the display face and the accent,
  // centred, as the game's own cards carry theirs.
  const char* title = page_ == Page::Controls ? "Controls" : "Video, sound and controls";
  const float titlePx = textPx * 1.6f;
  const bool pushed = PushFace(fonts_, Face::Display, titlePx);
  const float titleW = ImGui::CalcTextSize(title).x;
  // Measured in the title's own face; a title wider than the card starts at the left padding
  // instead of outside it.
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), (ImGui::GetWindowWidth() - titleW) * 0.5f));
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(theme::kAmber.r, theme::kAmber.g, theme::kAmber.b, 1.f));
  ImGui::TextUnformatted(title);
  ImGui::PopStyleColor();
  if (pushed) ImGui::PopFont();
  Record("Title", "label", title, titlePx, false);
  // Sets the window's font scale again, which the title's PushFace left at its own size.
  const bool rowsPushed = PushFace(fonts_, Face::Text, textPx);
  ImGui::Separator();
  if (page_ == Page::Controls)
    DrawControls(textPx);
  else
    DrawSettingsRows(textPx);
  if (rowsPushed) ImGui::PopFont();
  ImGui::End();
  // Must equal the number of style variables pushed above.
  ImGui::PopStyleVar(8);
}

// Draws the button at the bottom centre of the area and returns whether it was clicked; opening
// the page is left to the caller.
bool SettingsScreen::DrawOpener(float width, float height, float textPx) {
  // The keys that open it, where there are keys.
  const char* text = touch_ ? "Video, sound and controls" : "Video, sound and controls (Y / F10)";
  const Rect area = AreaIn(width, height);
  ImGui::SetNextWindowPos({area.x + area.w * 0.5f, area.bottom() - textPx * 0.6f}, ImGuiCond_Always,
                          {0.5f, 1.f});
  ImGui::SetNextWindowBgAlpha(0.f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.f, 0.f});
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {textPx * 0.8f, std::max(textPx * 0.4f, ThumbPadding(textPx))});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, textPx * 0.3f);
  // A window that takes no focus and no navigation, so its appearing leaves the keyboard with the
  // screen in front.
  ImGui::Begin("##desktop-settings-opener", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav);
  const bool pushed = PushFace(fonts_, Face::Text, textPx);
  const bool clicked = ImGui::Button(text);
  if (pushed) ImGui::PopFont();
  // Not through Record, which would put the name under "Desktop/Settings/".
  items_.push_back({"Desktop/SettingsButton", "button",
                    Rect{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y,
                         ImGui::GetItemRectMax().x - ImGui::GetItemRectMin().x,
                         ImGui::GetItemRectMax().y - ImGui::GetItemRectMin().y},
                    text, textPx, true});
  ImGui::End();
  ImGui::PopStyleVar(3);
  return clicked;
}

}  // namespace centurion::desktop
