#pragma once
// The game's mark, drawn as its icon is (packaging/icon): an olive disc in an amber
// ring, the four ticks and the dot of a crosshair, and beside or above it the game's
// name in the display face, letter-spaced, in the accent. Shapes only, so it is sharp
// at every size; the splash and the main menu carry it (a layout's "logo").

#include <imgui.h>

#include <string_view>

#include "desktop/LayoutSpec.h"
#include "desktop/WindowFonts.h"

namespace centurion::desktop::logo {

// The emblem alone, centred at c, reaching out to `radius` (the ticks' ends).
void DrawEmblem(ImDrawList& draw, ImVec2 c, float radius, float alpha);

// The emblem and the name in the rect at a text height of px: side by side when the
// rect is wide, the emblem above the name when it is tall enough for both. Returns
// where it drew (for the layout's checks).
Rect Draw(ImDrawList& draw, const WindowFonts& fonts, const Rect& r, std::string_view name, float px,
          TextAlign align, float alpha);

// The size Draw takes for a name at px in a rect of that shape.
ImVec2 Measure(const WindowFonts& fonts, const Rect& r, std::string_view name, float px);

}  // namespace centurion::desktop::logo
