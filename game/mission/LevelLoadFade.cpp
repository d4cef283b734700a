/*
 * Fades the overlay image with one of two coroutines, picked by FadeAndLoadLevel. It shares
 * LevelManager's statics: missionEnded decides whether a fade out may begin, LoseMenu1 is the menu
 * shown at its end, and paused is flipped when game time is stopped.
 */
#include "game/mission/LevelLoadFade.h"

#include <algorithm>

#include "game/ads/VideoAdManager.h"
#include "game/mission/LevelManager.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

namespace {
constexpr int kOverlayLayer = 14;
constexpr float kBlackUntilSeconds = 0.8f;
constexpr double kHideOverlayAfterSeconds = 1.0;
}  // namespace

void LevelLoadFade::SetOverlay(GameObject* overlay, Image* image) {
  LevelLoadFadeobj = overlay;
  fadeImage = image;
}

void LevelLoadFade::FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) {
  if (!fadeIn) {
    // A death or restart after the mission's result would show a second result.
    if (LevelManager::missionEnded) return;
    // Set when the fade begins, not when it ends, so LevelManager::Update cannot declare a win or
    // a timeout while the view darkens.
    LevelManager::missionEnded = true;
  }
  if (LevelLoadFadeobj) LevelLoadFadeobj->SetLayer(kOverlayLayer);
  if (fadeImage) fadeImage->SetColor(color);
  if (LevelLoadFadeobj) LevelLoadFadeobj->SetActive(true);
  if (fadeIn)
    StartCoroutine(DoFadeIn(fadeLength));
  else
    StartCoroutine(DoFadeOut(fadeLength));
}

void LevelLoadFade::StopFades() { StopAllCoroutines(); }

bool LevelLoadFade::MissionEnded() const { return LevelManager::missionEnded; }

// Changes the alpha alone and keeps the colour given to FadeAndLoadLevel. The clamp absorbs the
// last frame's overshoot, when elapsed passes fadeLength.
void LevelLoadFade::SetFadeAlpha(float alpha) {
  if (!fadeImage) return;
  Color color = fadeImage->color();
  color.a = std::clamp(alpha, 0.f, 1.f);
  fadeImage->SetColor(color);
}

Routine LevelLoadFade::DoFadeIn(float fadeLength) {
  float elapsed = 0.f;
  // A length of 0 or less skips the loop, so there is no division by zero and the overlay is
  // hidden at once.
  while (elapsed < fadeLength) {
    if (engine().TimeSinceLevelLoad() > kBlackUntilSeconds) {
      elapsed += engine().DeltaTime();
      // Runs from opaque to clear: 0.5 s into a 2 s fade the alpha is 0.75.
      SetFadeAlpha(1.f - elapsed / fadeLength);
    }
    co_await NextFrame();
  }
  if (LevelLoadFadeobj) LevelLoadFadeobj->SetActive(false);
}

Routine LevelLoadFade::DoFadeOut(float fadeLength) {
  // The colour set by FadeAndLoadLevel brings its own alpha, so the darkening is put back to clear
  // first.
  SetFadeAlpha(0.f);
  float elapsed = 0.f;
  while (elapsed < fadeLength) {
    elapsed += engine().DeltaTime();
    SetFadeAlpha(elapsed / fadeLength);
    co_await NextFrame();
  }
  if (LevelManager::LoseMenu1)
    LevelManager::LoseMenu1->SetActive(true);
  else
    LogError("LevelLoadFade: no lose menu to show; is a LevelManager in the scene?");
  VideoAdManager::showVideoAd();
  // LevelManager::Start leaves paused false, so the first flip makes it true and stops the game.
  LevelManager::paused = !LevelManager::paused;
  if (LevelManager::paused) engine().SetTimeScale(0.f);
  co_await WaitForSeconds(kHideOverlayAfterSeconds);
  if (LevelLoadFadeobj) LevelLoadFadeobj->SetActive(false);
}

void LevelLoadFade::Register(Registry& registry) {
  registry.Class<LevelLoadFade>("LevelLoadFade")
      .Field("LevelLoadFadeobj", &LevelLoadFade::LevelLoadFadeobj)
      .Field("fadeImage", &LevelLoadFade::fadeImage)
      .Operation("DoFadeIn", &LevelLoadFade::DoFadeIn)
      .Operation("DoFadeOut", &LevelLoadFade::DoFadeOut)
      .Operation("StopFades", &LevelLoadFade::StopFades);
}

}  // namespace centurion
