#pragma once
// How two of the window's rects stand to each other, with half a pixel's slack (an
// edge is drawn on the pixel it rounds to): whether they overlap, whether one lies
// within the other.

#include "desktop/LayoutSpec.h"

namespace centurion::playtest {

inline bool Overlap(const desktop::Rect& a, const desktop::Rect& b) {
  return a.x < b.right() - 0.5 && b.x < a.right() - 0.5 && a.y < b.bottom() - 0.5 && b.y < a.bottom() - 0.5;
}
inline bool Within(const desktop::Rect& inner, const desktop::Rect& outer) {
  return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 && inner.right() <= outer.right() + 0.5 &&
         inner.bottom() <= outer.bottom() + 0.5;
}

}  // namespace centurion::playtest
