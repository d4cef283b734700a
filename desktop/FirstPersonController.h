#pragma once
// The player's hands in a mission: mouse look with the look control's own
// sensitivity and smoothing (SmoothMouseLook's fields, which it reads from the store
// every frame), gamepad look that turns at a rate set by the same sensitivity (the
// stick is already shaped by its dead zone and curve), optionally inverted up and
// down, WASD or left-stick movement that collides with the arena, and the weapons.
//
// - Left click fires the gun in hand (the weapon list's) through its fire
//   operation, and holding the button keeps an automatic gun firing at its rate; a
//   shot that went off casts one ray per pellet from the eye, each turned by up to
//   the gun's spread and reaching as far as its range, and a ray that hits an enemy
//   part applies the gun's damage through that part's LocationDamage.ApplyDamage as
//   the player (a head box hits the head part). A gun with splash also hurts every
//   enemy near the point of impact, less with distance. R reloads. Keys 1-9 and the
//   wheel pick among the carried guns in shop order (the grenade is never in hand).
// - G throws a grenade: weapon 10's fire operation, then the grenade flies, rolls
//   to rest and explodes, damaging every enemy then in reach through a body part
//   with isExplosion.
// - H uses a health pack: the HUD's health button, pressed as a player would.
// Everything acts between frames, like the driver's commands, and only while the
// player lives and the game runs (time scale above 0).

#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "desktop/ArenaScene.h"
#include "runtime/World.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::desktop {

// The player's weapons in the order the weapon keys pick them (empty without a camera).
std::vector<FpsWeapon*> PlayerWeaponList(rt::FpsFrameworkImpl& framework);

struct FpsInput {
  float mouseDx = 0.f, mouseDy = 0.f;  // pixels of relative motion since the last frame
  bool forward = false, back = false, left = false, right = false, run = false;
  bool fire = false;        // left button went down
  bool fireHeld = false;    // the fire button is held (automatic guns keep firing)
  bool reload = false;      // R pressed
  bool grenade = false;     // G pressed
  bool healthPack = false;  // H pressed
  int selectSlot = -1;      // 0-based weapon slot chosen by a number key
  int wheel = 0;            // wheel steps
  glm::vec2 moveAxis{0.f};  // gamepad move: x right, y forward, length up to 1
  glm::vec2 lookAxis{0.f};  // gamepad look: x right, y down, length up to 1
};

class FirstPersonController {
 public:
  static constexpr std::int32_t kGrenadeWeapon = 10;
  static constexpr float kMoveSpeed = 5.f;
  static constexpr float kRadius = 0.4f;
  // Turn rate of a fully pushed look stick per unit of look sensitivity.
  static constexpr float kStickDegreesPerSecond = 45.f;

  FirstPersonController(rt::World& world, rt::FpsFrameworkImpl& framework, ArenaScene& arena)
      : world_(world), framework_(framework), arena_(arena) {}

  // Applies one frame of input over dt seconds of unscaled time.
  void Apply(const FpsInput& input, float dt);
  glm::vec3 eye() const;
  glm::vec3 forward() const;
  glm::mat4 View() const;
  // Turns the player to a heading (degrees from +z towards +x) and a pitch, as the
  // mouse would (the window's `look` script command).
  void Look(float yawDegrees, float pitchDegrees);
  // The gun in hand (the weapon list's), 0 without one.
  std::int32_t selectedWeapon() const;
  // Up and down look inverted, for the mouse and the gamepad alike.
  void SetInvertLook(bool invert) { invertLook_ = invert; }

 private:
  void SyncWithPlayer(GameObject& player);
  void Fire(FpsPlayer& player);
  void Shoot(FpsPlayer& player, FpsWeapon& weapon, glm::vec3 dir, float range);
  void Splash(FpsPlayer& player, const GunData& gun, glm::vec3 at);
  glm::vec3 Spread(glm::vec3 dir, float degrees);
  void ThrowGrenade(FpsPlayer& player);
  void UseHealthPack();
  void Select(int slot, int wheel);
  void Turn(const FpsInput& input, float dt, GameObject& body);
  void Walk(const FpsInput& input, float dt, GameObject& body);

  rt::World& world_;
  rt::FpsFrameworkImpl& framework_;
  ArenaScene& arena_;
  const GameObject* player_ = nullptr;
  float yaw_ = 0.f, pitch_ = 0.f;  // radians
  glm::vec2 smoothed_{0.f};        // smoothed look motion
  bool invertLook_ = false;
  std::minstd_rand spreadRandom_{20240611u};
};

}  // namespace centurion::desktop
