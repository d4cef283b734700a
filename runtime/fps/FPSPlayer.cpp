/*
 * Keeps the player's health, armour share and slow-motion window, and starts the fades tied to
 * them. Awake resolves the label and overlay that Start and the later methods use. Damage and
 * healing both end in RefreshHealthText so the label follows, and lethal damage goes on to Die,
 * which shares its fade lookup with RestartMap.
 */
#include "runtime/fps/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Services.h"

namespace centurion::rt {

void FPSPlayer::Awake() {
  // A label assigned directly wins over the path, and an empty path means no label without a
  // warning.
  if (!healthText && !healthTextPath.empty()) {
    GameObject* holder = engine().FindObject(healthTextPath);
    healthText = holder ? holder->label() : nullptr;
    if (!healthText) LogWarning("FPSPlayer: no health text label at '" + healthTextPath + "'");
  }
  if (!levelLoadFadeObj && !levelLoadFadePath.empty()) {
    levelLoadFadeObj = engine().FindObject(levelLoadFadePath);
    if (!levelLoadFadeObj) LogError("FPSPlayer: no fade overlay at '" + levelLoadFadePath + "'");
  }
  // The HUD reads the text in the frame the player is created, before this starts.
  RefreshHealthText();
}

void FPSPlayer::Start() {
  // Set before the early returns, so time runs at normal speed even without an overlay.
  engine().SetTimeScale(1.f);
  if (!levelLoadFadeObj) return;
  ScreenFade* fade = levelLoadFadeObj->GetComponent<ScreenFade>();
  if (!fade) {
    LogError("FPSPlayer: the fade overlay '" + levelLoadFadeObj->path() + "' has no screen fade");
    return;
  }
  fade->SetOverlay(levelLoadFadeObj, levelLoadFadeObj->image());
  fade->FadeAndLoadLevel(Color::Black(), 1.5f, true);
}

void FPSPlayer::HealPlayer(float amount, bool isHungerThirst) {
  (void)isHungerThirst;  // only the heal sound differs, and the headless player has none
  // A player below 1 hit point cannot be healed. The negated comparison also turns away NaN, which
  // a plain amount <= 0 test would let through.
  if (hitPoints < 1.f || !(amount > 0.f)) return;
  hitPoints = std::min(hitPoints + amount, maxHealth_);
  RefreshHealthText();
}

void FPSPlayer::ApplyDamage(float damage) {
  if (dead || !(damage > 0.f) || !std::isfinite(damage)) return;
  // With an armour share of 0.25, 20 damage takes 15 hit points; a share of 1 blocks it all.
  hitPoints -= damage * (1.f - armour);
  if (hitPoints <= 0.f) hitPoints = 0.f;
  RefreshHealthText();
  // Runs after the refresh, so the label already shows 0 when the death fade starts.
  if (hitPoints <= 0.f) Die();
}

void FPSPlayer::SetArmourShare(float share) {
  // The clamp keeps the damage factor between 0 and 1, so armour can neither heal nor add damage.
  armour = std::isfinite(share) ? std::clamp(share, 0.f, 1.f) : 0.f;
}

void FPSPlayer::RestartMap() {
  ScreenFade* fade = Fade("restart");
  if (fade && fade->MissionEnded()) return;  // the mission has its result already
  engine().SetTimeScale(1.f);
  // Without a screen fade the time scale is still restored, but no fade starts.
  if (fade) {
    fade->StopFades();
    fade->FadeAndLoadLevel(Color::Black(), 1.2f, false);
  }
}

void FPSPlayer::ActivateBulletTime(float seconds) {
  if (!(seconds > 0.f) || !std::isfinite(seconds)) return;
  // Overlapping requests do not add up, the later end wins: with an end at 10.9, asking for 0.9 s
  // at 10.5 moves it to 11.4, while 0.2 s leaves it alone.
  slowMotionUntil = std::max(slowMotionUntil, engine().TimeSinceLevelLoad() + seconds);
  ++bulletTimeCount;
}

bool FPSPlayer::slowMotionActive() const { return engine().TimeSinceLevelLoad() < slowMotionUntil; }

void FPSPlayer::RefreshHealthText() {
  if (!healthText) return;
  // Rounds to the nearest whole number, so a living player with 0.4 hit points reads 0.
  healthText->SetText(std::to_string(std::lround(hitPoints)));
}

void FPSPlayer::Die() {
  // Set whether or not a fade is found, so ApplyDamage ignores further hits and death is handled
  // once.
  dead = true;
  ScreenFade* fade = Fade("death");
  if (fade && !fade->MissionEnded()) {
    fade->StopFades();
    fade->FadeAndLoadLevel(Color::Black(), 1.2f, false);
  }
}

ScreenFade* FPSPlayer::Fade(const char* purpose) {
  ScreenFade* fade = levelLoadFadeObj ? levelLoadFadeObj->GetComponent<ScreenFade>() : nullptr;
  // The purpose only words the log line; callers still have to handle the null result.
  if (!fade) LogError(std::string("FPSPlayer: no screen fade for the ") + purpose + " fade");
  return fade;
}

void FPSPlayer::Register(Registry& r) {
  // slowMotionActive has no stored value: each read compares slowMotionUntil with the level time,
  // hence a read-only field.
  r.Class<FPSPlayer>("FPSPlayer")
      .Field("maxHealth", &FPSPlayer::maxHealth_)
      .Field("hitPoints", &FPSPlayer::hitPoints)
      .Field("healthTextPath", &FPSPlayer::healthTextPath)
      .Field("levelLoadFadePath", &FPSPlayer::levelLoadFadePath)
      .Field("healthText", &FPSPlayer::healthText)
      .Field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj)
      .Field("slowMotionUntil", &FPSPlayer::slowMotionUntil)
      .Field("bulletTimeCount", &FPSPlayer::bulletTimeCount)
      .Field("dead", &FPSPlayer::dead)
      .Field("armour", &FPSPlayer::armour)
      .ReadOnlyField("slowMotionActive", FieldType::Bool,
                     [](const FPSPlayer* p) { return Value{p->slowMotionActive()}; })
      .Operation("RestartMap", &FPSPlayer::RestartMap)
      .Operation("ApplyDamage", &FPSPlayer::ApplyDamage)
      .Operation("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
}

}  // namespace centurion::rt
