#pragma once
// The player's health holder on the root of the template "FPS Main_Player".
//
// It names the scene objects it works with by path in the scene it is created in:
// the health text (the health rounded to a whole number, written when the player is
// created and after every change) and the fade overlay, whose ScreenFade gets the
// opening fade when the player starts, the death fade and the restart fade. At its
// start it also sets the time scale to 1. Slow motion is the player's own state
// (slowMotionUntil); the process-wide time scale is never touched by it.

#include <string>

#include "platform/Fps.h"
#include "platform/Registry.h"
#include "platform/ScreenFade.h"

namespace centurion::rt {

class FPSPlayer final : public FpsPlayer {
 public:
  float maxHealth_ = 100.f;
  float hitPoints = 100.f;
  std::string healthTextPath = "/Canvas/HUD/HealthText";
  std::string levelLoadFadePath = "/LevelLoadFade";
  Label* healthText = nullptr;
  GameObject* levelLoadFadeObj = nullptr;
  // Time since the level loaded at which the slow motion ends; 0 when none ran.
  float slowMotionUntil = 0.f;
  std::int32_t bulletTimeCount = 0;
  bool dead = false;
  float armour = 0.f;  // the share of each hit that the armour takes

  void Awake() override;
  void Start() override;

  // --- FpsPlayer ---
  float health() const override { return hitPoints; }
  float maxHealth() const override { return maxHealth_; }
  void HealPlayer(float amount, bool isHungerThirst) override;
  void ApplyDamage(float damage) override;
  float armourShare() const override { return armour; }
  void SetArmourShare(float share) override;
  void RestartMap() override;
  void ActivateBulletTime(float seconds) override;

  bool slowMotionActive() const;

  static void Register(Registry& r);

 private:
  void RefreshHealthText();
  void Die();
  // The overlay's fade, or nullptr with an error line.
  ScreenFade* Fade(const char* purpose);
};

}  // namespace centurion::rt
