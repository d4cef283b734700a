#pragma once
// The mission's full-view fade, on the fade overlay object; the FPS framework's
// player drives it through ScreenFade. The fade in (mission start) keeps the view
// black for the first 0.8 s of the scene, clears it over fadeLength and then hides
// the overlay. The fade out (the player's death) darkens the view over fadeLength,
// then shows the lose menu (without the out-of-time notice), shows an interstitial
// and stops game time; the overlay is hidden 1 s of game time later, so with game
// time stopped it stays black behind the lose menu. A fade out is a result of the
// mission: once the mission has one, a fade out is refused. Both fades change the alpha of
// the overlay image's colour and run in scaled game time.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/ScreenFade.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class LevelLoadFade : public Component, public ScreenFade {
 public:
  GameObject* LevelLoadFadeobj = nullptr;
  Image* fadeImage = nullptr;

  // ScreenFade.
  void SetOverlay(GameObject* overlay, Image* image) override;
  void FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) override;
  void StopFades() override;
  bool MissionEnded() const override;

  // Routines.
  Routine DoFadeIn(float fadeLength);
  Routine DoFadeOut(float fadeLength);

  static void Register(Registry& registry);

 private:
  void SetFadeAlpha(float alpha);
};

}  // namespace centurion
