#pragma once
// The mission's full-view fade, as the FPS framework's player calls it. A game
// component on the fade overlay object implements it; the player finds it among
// that object's components when it starts.

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class ScreenFade {
 public:
  virtual ~ScreenFade() = default;
  // The player names the overlay object and its image when it starts.
  virtual void SetOverlay(GameObject* overlay, Image* image) = 0;
  // Starts a fade in (from the colour to clear) or out (to the colour); returns at once.
  virtual void FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) = 0;
  // Ends every running fade routine of the component.
  virtual void StopFades() = 0;
  // True once the mission has its result: a death or restart request then does
  // nothing at all (no fade, no menu, no time-scale change).
  virtual bool MissionEnded() const = 0;
};

}  // namespace centurion
