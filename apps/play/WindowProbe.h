#pragma once
// What the driver's window commands do to the window as a player would: a real click
// at a drawn widget and a real key press, made as SDL events in the window's own
// queue and taken through the game's input path at once, and the listing of every
// widget drawn, the window's own screens and controls included.

#include <optional>
#include <string>

#include "apps/common/Json.h"
#include "desktop/DesktopGame.h"

namespace centurion::app {

// What a real click did: where it went and the widget that took it.
struct ClickResult {
  float x = 0.f, y = 0.f;
  std::string hit;  // the path of the widget that took the click, empty when none did
  std::string hitKind;
};

// A left click at the centre of the drawn widget at path, through SDL's event queue
// and the window's hit test; nullopt when no such widget is drawn.
std::optional<ClickResult> ClickWidget(desktop::DesktopGame& game, const std::string& path);

// A key press and release (SDL key names, "Shift+Tab"); false for an unknown name.
bool PressKey(desktop::DesktopGame& game, const std::string& name);

// Where the widgets of the last frame were (UiLayout::Describe and the window's own
// screens) as a JSON array, with the driver's numbers (floats as the shortest text that
// reads back); draws a frame first if none was yet.
Json DescribeLayout(desktop::DesktopGame& game);

}  // namespace centurion::app
