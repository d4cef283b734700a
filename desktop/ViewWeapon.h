#pragma once
// The player's weapon in view, low on the right: the gun of the weapon's name
// (ItemModels.h, the same shapes as its pictures) held in gloved hands. It kicks back
// and up when it fires (80 ms, then eases back), shows a muzzle flash for 80 ms (five
// frames at 60 a second, so no frame rate misses it), dips while it reloads or
// changes, and bobs as the player walks.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "desktop/BoxRenderer.h"
#include "desktop/LayoutSpec.h"

namespace centurion::desktop {

struct ViewWeaponState {
  std::string name;          // the weapon object's name ("Pistol", "Rifle", ...)
  double sinceShot = 1e9;    // seconds
  double sinceReload = 1e9;  // seconds since a reload or a weapon change began
  float bobPhase = 0.f;      // radians of the walking bob
  float bob = 0.f;           // 0 standing .. 1 walking
};

class ViewWeapon {
 public:
  static constexpr double kKickSeconds = 0.08;
  static constexpr double kFlashSeconds = 0.08;
  static constexpr double kReloadSeconds = 0.7;

  // The boxes in world space for a camera at eye looking along forward.
  static std::vector<Box> Build(const ViewWeaponState& state, glm::vec3 eye, glm::vec3 forward);
  // Where shots leave the barrel, for tracers.
  static glm::vec3 Muzzle(const ViewWeaponState& state, glm::vec3 eye, glm::vec3 forward);
  // How far back the weapon is kicked, 0..1.
  static float Kick(double sinceShot);
  // Where the gun itself (not the hands) lies on a screen of w x h pixels (a part off
  // the screen's edge reaches beyond it).
  static Rect GunOnScreen(const ViewWeaponState& state, glm::vec3 eye, glm::vec3 forward,
                          const glm::mat4& viewProjection, float w, float h);
};

}  // namespace centurion::desktop
