/*
 * Carries settings between the stored values, the settings screen and the live objects they
 * control. The constructor loads and applies them once; afterwards edits from the screen's
 * callback and ToggleFullscreen both pass through Apply. Apply saves, updates the targets and
 * refreshes the screen. The callback captures this, so the bridge must stay at one address.
 */
#include "desktop/SettingsBridge.h"

#include <algorithm>

namespace centurion::desktop {

SettingsBridge::SettingsBridge(Targets targets, const Registry& registry, bool driven, bool useStoredSize)
    : targets_(targets),
      driven_(driven),
      settings_(WindowSettings::Load(targets.store)),
      volumes_(registry),
      screen_([this](const SettingsValues& values) { Apply(values); }) {
  DesktopWindow& window = targets_.window;
  window.SetVsync(!driven_ && settings_.vsync);
  if (!useStoredSize) settings_.sizeStored = false;
  if (settings_.sizeStored) {
    // A size saved on a bigger screen (or by hand) opens as large as this one allows.
    const auto [width, height] = window.FittedToDisplay(settings_.size.width, settings_.size.height);
    window.SetWindowedSize(width, height);
  }
  window.SetFullscreen(settings_.fullscreen);
  targets_.player.SetInvertLook(settings_.invertLook);
  targets_.lens.verticalFovDegrees = settings_.fieldOfView;
}

SettingsValues SettingsBridge::Current() const {
  SettingsValues values;
  values.window = settings_;
  // Asks the window itself, so a toggle flips the state it is really in.
  values.window.fullscreen = targets_.window.fullscreen();
  values.music = volumes_.music();
  values.effects = volumes_.effects();
  return values;
}

void SettingsBridge::Apply(const SettingsValues& values) {
  // Taken before settings_ is overwritten, since Current reads settings_ and the comparisons below
  // need the old values.
  const SettingsValues before = Current();
  DesktopWindow& window = targets_.window;
  settings_ = values.window;
  settings_.Save(targets_.store);
  window.SetFullscreen(settings_.fullscreen);
  // Without the comparison, each slider step would set the window size again.
  if (settings_.sizeStored && settings_.size != before.window.size)
    window.SetWindowedSize(settings_.size.width, settings_.size.height);
  if (!driven_) window.SetVsync(settings_.vsync);
  targets_.player.SetInvertLook(settings_.invertLook);
  targets_.lens.verticalFovDegrees = settings_.fieldOfView;
  if (values.music != before.music || values.effects != before.effects)
    volumes_.Set(values.music, values.effects);
  screen_.Refresh(Current());
}

void SettingsBridge::ToggleFullscreen() {
  SettingsValues values = Current();
  values.window.fullscreen = !values.window.fullscreen;
  Apply(values);
}

bool SettingsBridge::OpenerShown(const UiLayout& layout) {
  for (const UiItem& item : layout.items())
    if (item.spec && item.spec->settingsOpener && !item.inert) return true;
  return false;
}

void SettingsBridge::Draw(float w, float h, const UiLayout& layout, float dpi, const WindowFonts& fonts,
                          bool touch) {
  screen_.ClearItems();
  // Text of the window's own screens: 20 px at 720 lines (more on a dense screen),
  // never under 16 px.
  const Rect& safe = layout.safeArea();
  // A text scale of 1.5 gives 30 px; 0.5 gives 10, raised to 16.
  const float textPx = std::max(16.f, 20.f * LayoutSpec::TextScaleFor(safe.w, safe.h, dpi));
  screen_.SetArea(safe);
  screen_.SetFonts(&fonts);
  screen_.SetTouch(touch, LayoutSpec::ThumbPx(LayoutSpec::ScaleFor(safe.w, safe.h), dpi));
  if (screen_.open()) {
    TellScreen();
    screen_.Draw(w, h, textPx);
  } else if (OpenerShown(layout) && screen_.DrawOpener(w, h, textPx)) {
    // The page itself appears from the next Draw on.
    Open();
  }
}

void SettingsBridge::Open() {
  // Told first, so a size step made before the next Draw already knows what fits.
  TellScreen();
  screen_.Open(Current());
}

// What the window's screen is now: asked only while the settings show (the display's
// bounds are a round trip to the window system).
void SettingsBridge::TellScreen() {
  const DesktopWindow& window = targets_.window;
  // Asking for a size far beyond a display yields the largest window that fits it.
  const auto largest = window.FittedToDisplay(1 << 20, 1 << 20);
  screen_.SetScreen(window.FillsScreen(largest), {largest.first, largest.second});
}

}  // namespace centurion::desktop
