/*
 * Runs the splash as one coroutine started from Start: hide the graphics, fade them in, hold, fade
 * the texts out, load the menu. FadeIn and FadeOut only begin a fade and return at once, so the
 * sequence does the waiting itself.
 */
#include "game/frontend/SplashScreen.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr float kFadeSeconds = 1.f;

void CrossFade(Graphic* graphic, float target) {
  if (graphic) graphic->CrossFadeAlpha(target, kFadeSeconds, false);
}

}  // namespace

void SplashScreen::Start() { StartCoroutine(SplashSequence()); }

void SplashScreen::FadeIn() {
  CrossFade(splashImage, 1.f);
  CrossFade(splashText, 1.f);
  CrossFade(splashText1, 1.f);
}

void SplashScreen::FadeOut() {
  // The picture gets a fade to full opacity so it stays visible while the texts go.
  CrossFade(splashImage, 1.f);
  CrossFade(splashText, 0.f);
  CrossFade(splashText1, 0.f);
}

Routine SplashScreen::SplashSequence() {
  // Alpha goes to 0 first so that the fade to 1 has a range to cross.
  for (Graphic* graphic : {static_cast<Graphic*>(splashImage), static_cast<Graphic*>(splashText),
                           static_cast<Graphic*>(splashText1)})
    if (graphic) graphic->SetAlpha(0.f);
  FadeIn();
  // Counted from the start of the fade in: with the default 2 s, the graphics are full at 1 s, the
  // texts start to go at 2 s and the menu loads at 3 s.
  co_await WaitForSeconds(fadingTime);
  FadeOut();
  co_await WaitForSeconds(kFadeSeconds);
  levels().LoadLevel("MainMenu");
}

void SplashScreen::Register(Registry& r) {
  r.Class<SplashScreen>("SplashScreen")
      .Field("splashImage", &SplashScreen::splashImage)
      .Field("splashText", &SplashScreen::splashText)
      .Field("splashText1", &SplashScreen::splashText1)
      .Field("loadLevel", &SplashScreen::loadLevel)
      .Field("fadingTime", &SplashScreen::fadingTime)
      .Operation("FadeIn", &SplashScreen::FadeIn)
      .Operation("FadeOut", &SplashScreen::FadeOut)
      .Operation("SplashSequence", &SplashScreen::SplashSequence);
}

}  // namespace centurion
