#pragma once
// The player's hands in a mission: mouse look with the look control's own
// sensitivity and smoothing (SmoothMouseLook's fields, which it reads from the store
// every frame), gamepad look that turns at a rate set by the same sensitivity (the
// stick is already shaped by its dead zone and curve), optionally inverted up and
// down, WASD or left-stick movement that collides with the arena, and the weapons.
//
// - Left click fires the selected weapon once through its fire operation; a shot
//   that went off casts a ray from the eye and, when it hits an enemy part, applies
//   the weapon's damage through that part's LocationDamage.ApplyDamage as the
//   player (a head box hits the head part). Keys 1-9 and the wheel select weapons
//   in the player's weapon order (the grenade weapon is skipped).
// - G throws a grenade: weapon 10's fire operation, then the grenade flies, rolls
//   to rest and explodes, damaging every enemy then in reach through a body part
//   with isExplosion.
// - H uses a health pack: the HUD's health button, pressed as a player would.
// Everything acts between frames, like the driver's commands, and only while the
// player lives and the game runs (time scale above 0).

#include <cstdint>
#include <glm/glm.hpp>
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
  std::int32_t selectedWeapon() const { return selected_; }
  // Up and down look inverted, for the mouse and the gamepad alike.
  void SetInvertLook(bool invert) { invertLook_ = invert; }

 private:
  void SyncWithPlayer(GameObject& player);
  void Fire(FpsPlayer& player);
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
  std::int32_t selected_ = 0;      // weapon number, 0 until chosen
  bool invertLook_ = false;
};

}  // namespace centurion::desktop
