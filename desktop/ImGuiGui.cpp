/*
 * Answers the world's GUI calls and, later in the window's frame, draws the pass they made as a
 * card in an ImGui window. Calls between BeginPass and EndPass go to the recorder, and their
 * return values mix in what the player did on the drawn screen. Draw plans the recorder's last
 * pass, puts a widget at each placement and keeps clicks and edits in pressNext_ and typedNext_
 * for the next pass, after which EndPass drops them. Menu actions work on focusables_, which is
 * filled when Draw finishes, so Apply has nothing to act on before a screen was drawn.
 */
#include "desktop/ImGuiGui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "desktop/Theme.h"
#include "desktop/UiLayout.h"

namespace centurion::desktop {
namespace {

using theme::ToU32;

// DrawButtonLook compares with this text to pick the darker colour, so a screen's own button with
// the same words gets that colour too, unless it is the main one.
constexpr const char* kBackText = "Main menu";

enum class Align { Left, Center };

// Text in the rect, centred vertically; shrunk to fit its width, never below the
// smallest text size.
void DrawFitted(ImDrawList& draw, const WindowFonts* fonts, Face face, const Rect& r, const std::string& text,
                float px, ImU32 color, Align align = Align::Left) {
  // Without fonts no text appears, but the callers still record their items, so the listing does
  // not depend on the fonts.
  if (!fonts || text.empty()) return;
  ImVec2 size = fonts->Measure(face, px, text);
  if (size.x > r.w && size.x > 0.f) {
    // Text 300 wide at 24 px in a rect 200 wide gives 24 * 200 / 300 = 16 px, unless the floor is
    // higher. The inner min lowers the floor to px itself when px is already below kMinFontPx, so
    // shrinking never enlarges a text.
    px = std::max(std::min(px, UiLayout::kMinFontPx), px * r.w / size.x);
    // Measured again because the centring below needs the width and height at the new size.
    size = fonts->Measure(face, px, text);
  }
  // Text still too wide at the floor makes r.w - size.x negative, so centred text spills over both
  // sides equally.
  const float x = align == Align::Center ? r.x + (r.w - size.x) * 0.5f : r.x;
  fonts->Draw(draw, face, px, {x, r.y + (r.h - size.y) * 0.5f}, color, text);
}

ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.right(), r.bottom()}; }
// At least one pixel each way: ImGui asserts on an invisible button of size zero and takes a zero
// window size as a request to fit the contents.
ImVec2 Size(const Rect& r) { return {std::max(r.w, 1.f), std::max(r.h, 1.f)}; }

}  // namespace

void ImGuiGui::SetLook(GuiLook look) {
  // Compared before the move below replaces look_.screen. The -1 makes DrawBack choose a starting
  // focus for the new screen; on the same screen the focus keeps its index from frame to frame.
  if (look.screen != look_.screen) {
    focus_ = -1;
    focusShown_ = false;
  }
  look_ = std::move(look);
}

// ---------------------------------------------------------------- the pass

void ImGuiGui::BeginPass() {
  // The counters restart with each pass so that they number elements and fields as Draw does.
  // pressNext_ and typedNext_ stay, since they are the answers this pass is about to give.
  recorder_.BeginPass();
  element_ = 0;
  fieldCount_ = 0;
}

void ImGuiGui::EndPass() {
  recorder_.EndPass();
  // An answer lasts for one pass: a press or edit whose widget did not come up is dropped here and
  // cannot reach a later screen.
  pressNext_.reset();
  typedNext_.clear();
}

void ImGuiGui::BeginHorizontal() {
  recorder_.BeginHorizontal();
  // The start of a row takes a number too. For BeginHorizontal, Label, Button the button is
  // element 2, and Button compares that number with the one stored in the press.
  ++element_;
}

void ImGuiGui::EndHorizontal() {
  recorder_.EndHorizontal();
  ++element_;
}

void ImGuiGui::Label(std::string_view text) {
  recorder_.Label(text);
  ++element_;
}

std::string ImGuiGui::TextField(std::string_view text) {
  std::string result = recorder_.TextField(text);
  ++element_;
  // fieldCount_ advances whether or not an edit is found, so the following fields keep their
  // numbers.
  const auto typed = typedNext_.find(fieldCount_++);
  // A result that differs from the text passed in came from the recorder's queue, and it wins over
  // the player's edit.
  if (typed != typedNext_.end() && result == text) result = typed->second;
  return result;
}

bool ImGuiGui::Button(std::string_view text) {
  // Asked first and whatever the player did, so that the recorder sees the button in each pass.
  const bool queued = recorder_.Button(text);
  const int index = element_++;
  // The press belongs to the button drawn at this place with this text; a screen
  // that changed under the press does not pass it to another button.
  const bool pressed = pressNext_ && pressNext_->element == index && pressNext_->text == text;
  // One press answers one button.
  if (pressed) pressNext_.reset();
  return queued || pressed;
}

// ---------------------------------------------------------------- the drawn screen

void ImGuiGui::Draw(GuiLook look) {
  SetLook(std::move(look));
  const std::vector<rt::GuiElement>& pass = recorder_.lastPass();
  drawing_.clear();
  placing_.clear();
  if (!pass.empty()) {
    GuiScreenMetrics metrics;
    metrics.area = look_.area;
    // A look without a usable area falls back to the whole ImGui display.
    if (metrics.area.w <= 0.f || metrics.area.h <= 0.f) {
      const ImVec2 display = ImGui::GetIO().DisplaySize;
      metrics.area = {0.f, 0.f, display.x, display.y};
    }
    metrics.textPx = std::max(UiLayout::kMinFontPx, look_.font * look_.textScale);
    // DrawCard repeats this formula for the size it draws the title at, so change both together or
    // the planned rect and the text disagree. With font 22 and textScale 1 it gives 37.4 px.
    metrics.titlePx = std::max(22.f, look_.font * 1.7f * look_.textScale);
    metrics.panelWidth = look_.panelWidth * look_.scale;
    metrics.subtitle = !look_.subtitle.empty();
    metrics.minTarget = look_.thumbPx;
    planner_.Plan(pass, metrics);
    // Opens the ImGui window and pushes the font; DrawBack pops and closes them. The elements must
    // be drawn between the two.
    DrawCard();
    // Counts fields alone, as fieldCount_ does in TextField, so an edit finds its field again. It
    // advances even when DrawField returns early.
    int fieldIndex = 0;
    for (std::size_t i = 0; i < pass.size(); ++i) {
      const rt::GuiElement& e = pass[i];
      const GuiPlacement& p = plan().elements[i];
      if (e.kind == "label") DrawLabel(p, e.text);
      if (e.kind == "field") DrawField(p, static_cast<int>(i), fieldIndex++, e.text);
      if (e.kind == "button") DrawButton(p, static_cast<int>(i), e.text);
    }
    DrawBack();
  }
  // The finished lists replace the old ones in one step. An empty pass leaves both empty, which
  // turns shown() false.
  items_ = std::move(drawing_);
  focusables_ = std::move(placing_);
  drawing_.clear();
  placing_.clear();
  // The request to type lasts for one Draw; kept longer, it would pull the keyboard back to the
  // field in every frame.
  typeNext_ = -1;
}

void ImGuiGui::DrawCard() {
  const Rect& panel = plan().panel;
  ImGui::SetNextWindowPos(Min(panel), ImGuiCond_Always);
  ImGui::SetNextWindowSize(Size(panel), ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.f, 0.f});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
  ImGui::Begin("##ongui", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollWithMouse);
  // Begin has already taken the padding and border, so they are popped here and do not affect
  // anything opened later.
  ImGui::PopStyleVar(2);
  // Text fields type at the rows' height, in the face rasterized nearest to it.
  if (look_.fonts) {
    const FontPick pick = look_.fonts->Pick(Face::Text, plan().textPx);
    ImGui::PushFont(pick.font);
    // The font exists at fixed sizes, so the window scales it to the wanted one: a face of 20 px
    // shown at 25 px gets 1.25. The lower bound avoids a division by zero.
    ImGui::SetWindowFontScale(pick.px / std::max(pick.font->FontSize, 1e-3f));
    // Tells DrawBack whether there is a font to pop, as none is pushed when the look has no fonts.
    fontPushed_ = true;
  }
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  const float t = plan().textPx;
  const float rounding = std::max(6.f, t * 0.45f);
  draw.AddRectFilled(Min(panel), Max(panel), ToU32(theme::kCharcoal, 0.97f / theme::kCharcoal.a), rounding);
  draw.AddRect(Min(panel), Max(panel), ToU32(theme::kEdge, 0.8f), rounding, 0, std::max(1.f, t * 0.06f));
  // An accent stripe along the card's top, as the game's other cards carry their title.
  const Rect stripe{panel.x + rounding, panel.y, panel.w - 2.f * rounding, std::max(2.f, t * 0.18f)};
  // The stripe is inset by the rounding at both ends, which keeps it on the straight part of the
  // top edge.
  draw.AddRectFilled(Min(stripe), Max(stripe), ToU32(theme::kAmber));
  const float titlePx = std::max(22.f, look_.font * 1.7f * look_.textScale);
  DrawFitted(draw, look_.fonts, Face::Display, plan().title, look_.title, titlePx, ToU32(theme::kAmber),
             Align::Center);
  Record("Gui/Title", "title", plan().title, look_.title, titlePx, false);
  // The same test as metrics.subtitle in Draw, so the subtitle is drawn exactly when the plan was
  // told of one.
  if (!look_.subtitle.empty()) {
    DrawFitted(draw, look_.fonts, Face::Text, plan().subtitle, look_.subtitle, t, ToU32(theme::kMuted),
               Align::Center);
    Record("Gui/Subtitle", "caption", plan().subtitle, look_.subtitle, t, false);
  }
}

void ImGuiGui::DrawBack() {
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  const Rect& r = plan().back;
  ImGui::SetCursorScreenPos(Min(r));
  const bool clicked = ImGui::InvisibleButton("##back", Size(r));
  DrawButtonLook(draw, r, kBackText, false, ImGui::IsItemHovered(), ImGui::IsItemActive());
  Record("Gui/BackButton", "button", r, kBackText, plan().textPx, true);
  // Added after the pass's widgets, so it comes last for Next and Previous, and placing_ is never
  // empty below.
  placing_.push_back({Target::Back, r, -1, -1, kBackText, "Gui/BackButton"});
  // Also true when the same screen now has fewer widgets than the focus index needs.
  if (focus_ < 0 || focus_ >= static_cast<int>(placing_.size())) {
    // A screen opens on its main action.
    const auto main = std::find_if(placing_.begin(), placing_.end(),
                                   [](const Focusable& f) { return f.target == Target::Button; });
    // With no button in the pass the first entry is taken: the first field, or the way back if
    // there is none.
    focus_ = main == placing_.end() ? 0 : static_cast<int>(main - placing_.begin());
  }
  // Uses placing_, as focusables_ still holds the previous Draw, and comes after the widgets so
  // that the ring lies on top.
  DrawFocus(draw);
  if (fontPushed_) ImGui::PopFont();
  fontPushed_ = false;
  ImGui::End();
  // Called after the font and window are closed, so the callback does not run inside a half-built
  // ImGui window.
  if (clicked && back_) back_();
}

// Callers build paths from the shown text, so two buttons with the same words share a path; fields
// are numbered instead.
void ImGuiGui::Record(const std::string& path, const char* kind, const Rect& r, const std::string& text,
                      float px, bool input) {
  drawing_.push_back({path, kind, r, text, px, input});
}

void ImGuiGui::DrawLabel(const GuiPlacement& p, const std::string& text) {
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  const float t = plan().textPx;
  const auto [caption, value] = SplitCaption(text);
  switch (p.part) {
    case GuiPart::Pair:
      DrawFitted(draw, look_.fonts, Face::Text, p.captionRect, caption, t, ToU32(theme::kMuted));
      DrawFitted(draw, look_.fonts, Face::Bold, p.rect, value, t, ToU32(theme::kText));
      Record("Gui/" + caption + "/Caption", "caption", p.captionRect, caption, t, false);
      Record("Gui/" + caption, "label", p.rect, value, t, false);
      return;
    case GuiPart::Caption: {
      // A label that splits without a caption shows its value in the caption's look, and its path
      // follows what is shown.
      const std::string& shown = caption.empty() ? value : caption;
      DrawFitted(draw, look_.fonts, Face::Text, p.rect, shown, t, ToU32(theme::kMuted));
      Record("Gui/" + shown + "/Caption", "caption", p.rect, shown, t, false);
      return;
    }
    case GuiPart::Value:
    case GuiPart::Heading: {
      const bool heading = p.part == GuiPart::Heading;
      DrawFitted(draw, look_.fonts, Face::Bold, p.rect, text, t,
                 ToU32(heading ? theme::kAmber : theme::kText));
      Record("Gui/" + text, "label", p.rect, text, t, false);
      return;
    }
    case GuiPart::Rule: {
      const float y = std::floor(p.rect.y + p.rect.h * 0.5f);
      draw.AddLine({p.rect.x, y}, {p.rect.right(), y}, ToU32(theme::kEdge), std::max(1.f, t * 0.08f));
      return;
    }
    default:
      return;
  }
}

void ImGuiGui::DrawField(const GuiPlacement& p, int element, int fieldIndex, const std::string& text) {
  // An element without width is neither listed nor given a place in the focus order.
  if (p.rect.w <= 0.f) return;
  const float t = plan().textPx;
  // A squeezed row (a short window, dense text) still keeps fields apart.
  // On a touch screen the field fills its row, a thumb high.
  const float height = look_.thumbPx > 0.f
                           ? p.rect.h
                           : std::min(p.rect.h, std::max(t + 4.f, std::min(p.rect.h * 0.86f, t * 1.6f)));
  // With t = 20, a row 50 high gives a field of 32 (t * 1.6), centred with 9 px above and below. A
  // row 26 high gives 24 (t + 4), which leaves 1 px on each side.
  const Rect r{p.rect.x, p.rect.y + (p.rect.h - height) * 0.5f, p.rect.w, height};
  ImGui::SetCursorScreenPos(Min(r));
  ImGui::SetNextItemWidth(r.w);
  // The fields share the label "##field", so the element number is what keeps their ImGui state
  // apart.
  ImGui::PushID(element);
  // ImGui makes the frame as high as the text plus twice this padding: 20 px text in a field of 32
  // needs 6.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {t * 0.45f, (height - t) * 0.5f});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, t * 0.2f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, std::max(1.f, t * 0.06f));
  // Applies to the next widget submitted, so it must stand directly before InputText.
  if (typeNext_ == fieldIndex) ImGui::SetKeyboardFocusHere();
  std::string edited = text;
  // True in a frame where the text changed. If several frames are drawn before the next pass, the
  // latest edit replaces the earlier one.
  if (ImGui::InputText("##field", &edited)) typedNext_[fieldIndex] = edited;
  ImGui::PopStyleVar(3);
  ImGui::PopID();
  const std::string path = "Gui/Field" + std::to_string(fieldIndex);
  Record(path, "field", r, text, t, true);
  placing_.push_back({Target::Field, r, element, fieldIndex, text, path});
}

void ImGuiGui::DrawButton(const GuiPlacement& p, int element, const std::string& text) {
  if (p.rect.w <= 0.f) return;
  ImGui::SetCursorScreenPos(Min(p.rect));
  ImGui::PushID(element);
  // Only takes the mouse and paints nothing; DrawButtonLook paints the button afterwards.
  const bool clicked = ImGui::InvisibleButton("##button", Size(p.rect));
  ImGui::PopID();
  if (clicked) pressNext_ = Press{element, text};
  // Hover and held refer to the last item submitted, so no other ImGui item may come between the
  // invisible button and this call.
  DrawButtonLook(*ImGui::GetWindowDrawList(), p.rect, text, p.part == GuiPart::MainButton,
                 ImGui::IsItemHovered(), ImGui::IsItemActive());
  Record("Gui/" + text, "button", p.rect, text, plan().textPx, true);
  placing_.push_back({Target::Button, p.rect, element, -1, text, "Gui/" + text});
}

void ImGuiGui::DrawButtonLook(ImDrawList& draw, const Rect& rect, const std::string& text, bool main,
                              bool hover, bool held) const {
  Color base = main ? theme::kAmber : text == kBackText ? theme::Darker(theme::kSlate, 0.2f) : theme::kSlate;
  // Tested before hover, because a held button is usually hovered as well.
  if (held)
    base = theme::Darker(base, 0.2f);
  else if (hover)
    base = theme::Lighter(base, 0.15f);
  Rect r = rect;
  // Only the painting moves down; the area that takes clicks stays where it was.
  if (held) r.y += 1.f;
  // A button 48 high gets a radius of 6 and one 96 high gets 12; at 16 high the quarter-height
  // limit brings it to 4.
  const float rounding = std::min(6.f * std::max(1.f, r.h / 48.f), r.h * 0.25f);
  draw.AddRectFilled(Min(r), Max(r), ToU32(base), rounding);
  draw.AddRect(Min(r), Max(r), ToU32(theme::Lighter(base, 0.25f)), rounding);
  const Color ink = main ? theme::kInk : theme::kText;
  const float pad = std::min(12.f, r.w * 0.06f);
  DrawFitted(draw, look_.fonts, Face::Bold, {r.x + pad, r.y, r.w - 2.f * pad, r.h}, text,
             plan().textPx * 1.05f, ToU32(ink), Align::Center);
}

void ImGuiGui::DrawFocus(ImDrawList& draw) const {
  if (!focusShown_ || focus_ < 0 || focus_ >= static_cast<int>(placing_.size())) return;
  const Rect& r = placing_[static_cast<std::size_t>(focus_)].rect;
  const float scale = std::max(1.f, look_.scale);
  const float pad = 3.f * scale, thick = std::max(2.f, 3.f * scale);
  // A dark frame just outside the coloured one keeps the ring visible on light ground. At scale 1
  // the dark line runs 6 px out and the ring 3 px out, each 3 px thick.
  draw.AddRect({r.x - pad - thick, r.y - pad - thick}, {r.right() + pad + thick, r.bottom() + pad + thick},
               IM_COL32(0, 0, 0, 160), 6.f * scale, 0, thick);
  draw.AddRect({r.x - pad, r.y - pad}, {r.right() + pad, r.bottom() + pad}, ToU32(theme::kFocusRing),
               6.f * scale, 0, thick);
}

int ImGuiGui::Nearest(MenuAction direction) const {
  // The result is an index into focusables_, or -1 when there is no focus to start from or no
  // widget that way.
  if (focus_ < 0 || focus_ >= static_cast<int>(focusables_.size())) return -1;
  const Rect& from = focusables_[static_cast<std::size_t>(focus_)].rect;
  const float fx = from.x + from.w * 0.5f, fy = from.y + from.h * 0.5f;
  int best = -1;
  float bestScore = FLT_MAX;
  for (int i = 0; i < static_cast<int>(focusables_.size()); ++i) {
    if (i == focus_) continue;
    const Rect& r = focusables_[static_cast<std::size_t>(i)].rect;
    const float dx = r.x + r.w * 0.5f - fx, dy = r.y + r.h * 0.5f - fy;
    // How far off the line the widget is: the gap between the two spans across the move.
    const float gapX = std::max({0.f, r.x - from.right(), from.x - r.right()});
    const float gapY = std::max({0.f, r.y - from.bottom(), from.y - r.bottom()});
    const auto [along, across] = OffsetForMove(direction, dx, dy, gapX, gapY);
    // Drops widgets that lie behind the move or level with its start.
    if (along <= 1.f) continue;
    // Left and Right stay on the row.
    const bool sideways = direction == MenuAction::Left || direction == MenuAction::Right;
    if (sideways && (r.bottom() <= from.y || r.y >= from.bottom())) continue;
    // A widget straight that way beats a nearer one off to the side; of two side by
    // side, the first in reading order.
    const float score = along + across * 4.f;
    // A widget 100 px straight ahead scores 100 and beats one 60 px ahead with a gap of 20 to the
    // side, which scores 60 + 80 = 140. A later widget must be better by more than half a pixel,
    // so near ties keep the earlier one.
    if (score < bestScore - 0.5f) bestScore = score, best = i;
  }
  return best;
}

bool ImGuiGui::StepField(Focusable& f, int direction) {
  long long number = 0;
  const char* end = f.text.data() + f.text.size();
  const auto [stop, error] = std::from_chars(f.text.data(), end, number);
  // The whole text must be a number: empty text, "12a" and "1.5" leave the field alone.
  if (f.text.empty() || error != std::errc() || stop != end) return false;
  // Stepping down from 0 stays at 0, and the top is the largest signed 32-bit value.
  const long long next = std::clamp(number + direction, 0LL, 2147483647LL);
  f.text = std::to_string(next);  // a second step before the next pass goes on from here
  // Goes through the recorder's queue and not typedNext_, so the next pass gets it from the
  // recorder's own TextField.
  recorder_.QueueField(f.fieldIndex, f.text);
  return true;
}

std::string ImGuiGui::FocusPath() const {
  if (focus_ < 0 || focus_ >= static_cast<int>(focusables_.size())) return "";
  return focusables_[static_cast<std::size_t>(focus_)].path;
}

bool ImGuiGui::Apply(MenuAction action) {
  if (!shown()) return false;
  // While a field takes typing, the keys are its own (Enter and Esc end the edit).
  if (ImGui::GetIO().WantTextInput) return true;
  const int count = static_cast<int>(focusables_.size());
  if (count == 0) return false;
  if (focus_ < 0 || focus_ >= count) focus_ = 0;
  // Read before the flag is set, as the first move depends on the old value.
  const bool wasShown = focusShown_;
  focusShown_ = true;
  Focusable& current = focusables_[static_cast<std::size_t>(focus_)];
  // The first move only shows where the focus is; Enter presses at once.
  const bool move = action != MenuAction::Activate && action != MenuAction::Back;
  if (!wasShown && move) return true;
  switch (action) {
    case MenuAction::Up:
    case MenuAction::Down:
    case MenuAction::Left:
    case MenuAction::Right: {
      const int next = Nearest(action);
      if (next >= 0) {
        focus_ = next;
      } else if (current.target == Target::Field &&
                 (action == MenuAction::Left || action == MenuAction::Right)) {
        // Reached only when no widget lies that way on the row, so a neighbour takes precedence
        // over stepping the number. Text that is not a number stays as it is.
        StepField(current, action == MenuAction::Left ? -1 : 1);
      }
      return true;
    }
    case MenuAction::Next:
      focus_ = (focus_ + 1) % count;
      return true;
    case MenuAction::Previous:
      // Adding count first keeps the left side from going negative: from 0 of 3 it gives 2.
      focus_ = (focus_ + count - 1) % count;
      return true;
    case MenuAction::Activate:
      // Stored just as a mouse click is, so the next pass cannot tell them apart.
      if (current.target == Target::Button) pressNext_ = Press{current.element, current.text};
      if (current.target == Target::Field) typeNext_ = current.fieldIndex;
      if (current.target == Target::Back && back_) back_();
      return true;
    case MenuAction::Back:
      if (back_) back_();
      return true;
  }
  return false;
}

}  // namespace centurion::desktop
