#pragma once
// The card a shown video plays on in the window: over everything, for the video's
// length, with the time left counting down and a Skip button once the video may be
// skipped (a skipped video pays nothing). It ends the video through the ads service
// when its length has passed or Skip is pressed; the service delivers the result.

#include "desktop/WindowFonts.h"
#include "runtime/ads/SimulatedAds.h"

namespace centurion::desktop {

class VideoCard {
 public:
  explicit VideoCard(rt::SimulatedAds& ads) : ads_(ads) {}

  // Draws the card of the playing video, if one plays, in a window w x h.
  void Draw(double now, float w, float h, const WindowFonts& fonts);
  bool showing() const { return ads_.playing().has_value(); }

 private:
  rt::SimulatedAds& ads_;
};

}  // namespace centurion::desktop
