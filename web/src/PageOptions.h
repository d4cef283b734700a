#pragma once
// What the page tells the game when it starts it (web/page/shell.js passes them as the
// program's arguments): the screen it runs on and whether QA drives it.
//
//   --touch            a touch screen: the touch controls from the start
//   --dpi N            the screen's density (the page's devicePixelRatio times the CSS
//                      pixels per inch of the device: 160 on a phone, 96 on a desktop)
//   --safe-area L,T,R,B  the margins that hold nothing (a notch), in device pixels
//   --drive            window.centurionDrive answers driver commands
// A word the game does not know is left alone (a newer page, an older build).

#include <string>
#include <vector>

#include "desktop/LayoutSpec.h"

namespace centurion::web {

struct PageOptions {
  bool touch = false;
  bool drive = false;
  float dpi = 0.f;
  desktop::Rect safeInsets;
};

PageOptions ParsePageOptions(const std::vector<std::string>& words);
// "L,T,R,B" in pixels, each a finite number from 0 to 10000; false otherwise.
bool ParseInsets(const std::string& text, desktop::Rect* insets);

}  // namespace centurion::web
