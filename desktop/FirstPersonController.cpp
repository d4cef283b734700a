/*
 * Turns one frame's input into what the player does: turning, walking, choosing a weapon,
 * shooting, throwing and healing. Apply first follows the framework's current player, then acts in
 * that order, so later steps work with the heading and weapon that earlier ones left. The yaw and
 * pitch kept here drive the view and the shots, and the yaw also steers the walk and is written to
 * the player's body. Shots and blasts ask the arena what they reach, then damage the parts it
 * returns.
 */
#include "desktop/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "desktop/PlayerActions.h"
#include "platform/HealthPackControl.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/fps/SmoothMouseLook.h"

namespace centurion::desktop {
namespace {

constexpr float kDegreesPerPixel = 0.1f;  // times the look control's sensitivity
constexpr float kShotRange = 120.f;
constexpr float kMeleeRange = 2.5f;
constexpr float kThrowRange = 14.f;
constexpr float kBlastRadius = 6.f;
constexpr float kBlastDamage = 160.f;

FpsPlayer* LivePlayer(rt::FpsFrameworkImpl& framework) {
  FpsPlayer* player = framework.MainPlayer();
  return player && player->health() > 0.f ? player : nullptr;
}

Quat YawQuat(float yaw) { return {0.f, std::sin(yaw * 0.5f), 0.f, std::cos(yaw * 0.5f)}; }

PlayerWeapons* WeaponListOf(rt::FpsFrameworkImpl& framework) {
  CameraControl* camera = framework.MainCameraControl();
  GameObject* root = camera ? camera->weaponRoot() : nullptr;
  return root ? root->GetComponentInChildren<PlayerWeapons>() : nullptr;
}

FpsWeapon* InHand(rt::FpsFrameworkImpl& framework) {
  PlayerWeapons* list = WeaponListOf(framework);
  const std::int32_t number = list ? list->inHand() : 0;
  if (number == 0) return nullptr;
  for (FpsWeapon* w : list->weaponOrder())
    if (w->weaponNumber() == number) return w;
  return nullptr;
}

}  // namespace

std::vector<FpsWeapon*> PlayerWeaponList(rt::FpsFrameworkImpl& framework) {
  PlayerWeapons* list = WeaponListOf(framework);
  return list ? list->weaponOrder() : std::vector<FpsWeapon*>{};
}

// Yaw 0 looks along +z and 90 degrees along +x, matching the atan2 in SyncWithPlayer; the shared
// cos(pitch) keeps the length at 1.
glm::vec3 FirstPersonController::forward() const {
  return {std::cos(pitch_) * std::sin(yaw_), std::sin(pitch_), std::cos(pitch_) * std::cos(yaw_)};
}

glm::vec3 FirstPersonController::eye() const {
  // player_ can outlast the object it points to, so the world is asked before it is read.
  if (!player_ || !world_.IsLive(player_)) return {0.f, ArenaScene::kEyeHeight, 0.f};
  const Vec3 p = player_->position();
  return {p.x, ArenaScene::kEyeHeight, p.z};
}

glm::mat4 FirstPersonController::View() const {
  const glm::vec3 e = eye();
  // The scene data is left-handed (+x right of +z, y up): mirror x for OpenGL's
  // right-handed view, so the world is not drawn mirrored.
  return glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) *
         glm::lookAt(e, e + forward(), glm::vec3(0.f, 1.f, 0.f));
}

void FirstPersonController::Look(float yawDegrees, float pitchDegrees) {
  FpsPlayer* player = framework_.MainPlayer();
  if (!player) return;
  // Must come before the angles are set: a player not seen before would otherwise count as new at
  // the next Apply, which would reset the pitch to 0.
  SyncWithPlayer(player->gameObject());
  yaw_ = glm::radians(yawDegrees);
  // Stopping at 85 degrees keeps the view off the vertical, where lookAt could not derive a
  // sideways axis from its up vector.
  pitch_ = std::clamp(glm::radians(pitchDegrees), glm::radians(-85.f), glm::radians(85.f));
  player->gameObject().SetRotation(YawQuat(yaw_));
}

void FirstPersonController::SyncWithPlayer(GameObject& player) {
  if (player_ == &player) return;
  // A new player: look the way it faces.
  player_ = &player;
  const Vec3 f = Rotate(player.rotation(), Vec3{0.f, 0.f, 1.f});
  yaw_ = std::atan2(f.x, f.z);
  pitch_ = 0.f;
  smoothed_ = {};
}

std::int32_t FirstPersonController::selectedWeapon() const {
  PlayerWeapons* list = WeaponListOf(framework_);
  return list ? list->inHand() : 0;
}

void FirstPersonController::Apply(const FpsInput& input, float dt) {
  FpsPlayer* anyPlayer = framework_.MainPlayer();
  if (!anyPlayer) {
    // Forgetting the old address makes the next player count as new, even if it is allocated at
    // the same place.
    player_ = nullptr;
    return;
  }
  SyncWithPlayer(anyPlayer->gameObject());
  FpsPlayer* player = LivePlayer(framework_);
  if (!player || world_.TimeScale() <= 0.f) return;

  GameObject& body = player->gameObject();
  Turn(input, dt, body);
  Walk(input, dt, body);

  Select(input.selectSlot, input.wheel);
  if (input.reload)
    if (FpsWeapon* weapon = InHand(framework_)) weapon->Reload();
  FpsWeapon* inHand = InHand(framework_);
  const bool automatic = inHand && inHand->gun() && inHand->gun()->automatic;
  if (input.fire || (automatic && input.fireHeld)) Fire(*player);
  if (input.grenade) ThrowGrenade(*player);
  if (input.healthPack) UseHealthPack();
}

void FirstPersonController::Turn(const FpsInput& input, float dt, GameObject& body) {
  // Input handled between frames (dt 0) turns nothing: the smoothed motion of the last
  // frame would be applied a second time.
  if (dt <= 0.f) return;
  // Look, as the look control reads it.
  const auto* look = body.GetComponentInChildren<rt::SmoothMouseLook>();
  const float sensitivity = look ? look->sensitivity : 3.f;
  const float smoothing = look ? std::clamp(look->smoothing, 0.f, 0.95f) : 0.f;
  const glm::vec2 raw{input.mouseDx, input.mouseDy};
  // The exponent counts steps of 1/60 s, so smoothing lasts equally long at different frame rates:
  // with 0.5, a frame of 1/60 s keeps 0.5 and one of 1/30 s keeps 0.25, the same as two short
  // ones. At 60 frames a second a lone motion of 10 pixels is then spread as 5, 2.5, 1.25 and so
  // on, adding up to 10.
  const float keep = smoothing > 0.f ? std::pow(smoothing, dt * 60.f) : 0.f;
  smoothed_ = smoothed_ * keep + raw * (1.f - keep);
  const float radiansPerPixel = glm::radians(kDegreesPerPixel) * sensitivity;
  // The stick sets a turn rate; the frame's step is in unscaled time, as the mouse's is.
  const glm::vec2 stick = input.lookAxis * glm::radians(kStickDegreesPerSecond) * sensitivity * dt;
  const glm::vec2 turn = smoothed_ * radiansPerPixel + stick;
  const float up = invertLook_ ? -1.f : 1.f;
  yaw_ += turn.x;
  pitch_ = std::clamp(pitch_ - up * turn.y, glm::radians(-85.f), glm::radians(85.f));
  body.SetRotation(YawQuat(yaw_));
}

void FirstPersonController::Walk(const FpsInput& input, float dt, GameObject& body) {
  // On the floor plane; the keys push at full speed, the stick as far as it is pushed.
  glm::vec2 push{input.moveAxis};
  if (input.forward) push.y += 1.f;
  if (input.back) push.y -= 1.f;
  if (input.left) push.x -= 1.f;
  if (input.right) push.x += 1.f;
  // Two keys at right angles give a push of length 1.41, capped to 1 so that diagonals are no
  // faster; a half-pushed stick gives 0.5.
  const float amount = std::min(1.f, glm::length(push));
  // Opposite keys cancel to a zero push, which normalize below could not turn into a direction.
  if (amount <= 0.f) return;
  const glm::vec2 ahead{std::sin(yaw_), std::cos(yaw_)};
  const glm::vec2 side{ahead.y, -ahead.x};  // +x is to the right of +z, as in the scene data
  const glm::vec2 dir = glm::normalize(ahead * push.y + side * push.x);
  const glm::vec2 move =
      dir * amount * kMoveSpeed * (input.run ? 1.6f : 1.f) * dt * std::min(world_.TimeScale(), 1.f);
  const Vec3 p = body.position();
  const glm::vec3 from{p.x, p.y, p.z};
  const glm::vec3 to = arena_.Collide(from, from + glm::vec3(move.x, 0.f, move.y), kRadius);
  body.SetPosition({to.x, p.y, to.z});
}

void FirstPersonController::Select(int slot, int wheel) {
  if (slot < 0 && wheel == 0) return;
  PlayerWeapons* list = WeaponListOf(framework_);
  if (!list) return;
  std::vector<FpsWeapon*> guns = list->weaponOrder();
  // Slots count only weapons with gun data, so the selection keys pass over the rest. This vector
  // is a copy; the player's own weapon order is untouched.
  std::erase_if(guns, [](FpsWeapon* w) { return !w->gun(); });
  if (guns.empty()) return;
  const std::int32_t inHand = list->inHand();
  auto current =
      std::find_if(guns.begin(), guns.end(), [&](FpsWeapon* w) { return w->weaponNumber() == inHand; });
  int index = current == guns.end() ? 0 : static_cast<int>(current - guns.begin());
  if (slot >= static_cast<int>(guns.size())) return;  // a key with no gun behind it
  if (slot >= 0) index = slot;
  const int n = static_cast<int>(guns.size());
  // A C++ remainder keeps the sign of the dividend, so n is added before the second one: with 3
  // guns and index 0, a wheel of -1 gives -1, then 2, the last gun.
  index = ((index + wheel) % n + n) % n;
  list->Select(guns[static_cast<std::size_t>(index)]->weaponNumber());
}

void FirstPersonController::Fire(FpsPlayer& player) {
  FpsWeapon* weapon = InHand(framework_);
  // The weapon may refuse, and then nothing is shot. One accepted Fire covers all the pellets
  // below, each of which deals the weapon's shotDamage on a hit.
  if (!weapon || !weapon->Fire()) return;
  const GunData* gun = weapon->gun();
  const float range = weapon->isMelee() ? kMeleeRange : gun ? gun->range : kShotRange;
  const int pellets = gun ? std::max(1, gun->pellets) : 1;
  for (int i = 0; i < pellets; ++i)
    Shoot(player, *weapon, Spread(forward(), gun ? gun->spreadDegrees : 0.f), range);
}

glm::vec3 FirstPersonController::Spread(glm::vec3 dir, float degrees) {
  if (degrees <= 0.f) return dir;
  // A direction within the cone, evenly over its disc.
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // The square root spreads the points evenly by area: a quarter of them fall within half the
  // radius, which covers a quarter of the disc. Without it they would crowd the centre.
  const float radius = std::tan(glm::radians(degrees)) * std::sqrt(unit(spreadRandom_));
  const float angle = glm::two_pi<float>() * unit(spreadRandom_);
  const glm::vec3 side =
      glm::normalize(glm::cross(dir, glm::vec3(0.f, 1.f, 0.f)) + glm::vec3(1e-6f, 0.f, 0.f));
  const glm::vec3 up = glm::cross(side, dir);
  return glm::normalize(dir + side * (radius * std::cos(angle)) + up * (radius * std::sin(angle)));
}

void FirstPersonController::Shoot(FpsPlayer& player, FpsWeapon& weapon, glm::vec3 dir, float range) {
  const glm::vec3 origin = eye();
  auto hit = arena_.RayCast(origin, dir, range);
  const glm::vec3 impact = hit ? hit->point : arena_.ImpactPoint(origin, dir, range);
  // Reported before the damage is applied, since a death may remove the part that the hit points
  // to.
  arena_.OnShot(weapon.gameObject().name(), origin, dir, impact, hit ? &*hit : nullptr, weapon.isMelee());
  if (hit)
    hit->part->ApplyDamage(weapon.shotDamage(), {dir.x, dir.y, dir.z}, {origin.x, origin.y, origin.z},
                           &player.gameObject(), true, false);
  // Splash scans anew after the direct damage, so an enemy hit directly can be hurt by both.
  if (const GunData* gun = weapon.gun(); gun && gun->splashRadius > 0.f) Splash(player, *gun, impact);
}

void FirstPersonController::Splash(FpsPlayer& player, const GunData& gun, glm::vec3 at) {
  world_.PlayClipAtPoint("RocketExplosion", {at.x, at.y, at.z}, 1.f);
  // Hits after the scan: a death may remove what the scan found.
  const std::vector<EnemyHit> near = arena_.EnemiesNear(at, gun.splashRadius);
  for (const EnemyHit& e : near) {
    // Falls off linearly: a splashDamage of 100 and a radius of 4 give 75 at distance 1 and
    // nothing at the edge.
    const float damage = gun.splashDamage * (1.f - e.distance / gun.splashRadius);
    const glm::vec3 d = e.distance > 1e-4f ? glm::normalize(e.point - at) : glm::vec3(0.f, 1.f, 0.f);
    e.part->ApplyDamage(damage, {d.x, d.y, d.z}, {at.x, at.y, at.z}, &player.gameObject(), true, true);
  }
}

void FirstPersonController::ThrowGrenade(FpsPlayer& player) {
  FpsWeapon* grenade = nullptr;
  for (FpsWeapon* w : PlayerWeaponList(framework_))
    if (w->weaponNumber() == kGrenadeWeapon) grenade = w;
  if (!grenade || !grenade->Fire()) return;
  const glm::vec3 origin = eye();
  const glm::vec3 dir = glm::normalize(forward() + glm::vec3(0.f, 0.15f, 0.f));
  // It lands on the floor where the aim meets it, or short of the wall or the
  // throw's reach that the aim meets first.
  const glm::vec3 aimed = arena_.ImpactPoint(origin, forward(), kThrowRange);
  glm::vec3 at{aimed.x, 0.f, aimed.z};
  // An end point above the floor is drawn back towards the thrower by up to 0.6 along the floor: 5
  // away becomes 4.4, and 0.4 away becomes 0, right below the eye.
  if (aimed.y > 0.05f) {
    const glm::vec2 flat{at.x - origin.x, at.z - origin.z};
    const float reach = glm::length(flat);
    if (reach > 1e-3f) {
      const glm::vec2 back = flat / reach * std::min(0.6f, reach);
      at.x -= back.x;
      at.z -= back.y;
    }
  }
  (void)player;
  // The grenade flies, bounces and explodes where it comes to rest; the blast hurts
  // whoever stands in reach then.
  arena_.OnGrenade(origin + dir * 0.4f, at, kBlastRadius, [this](glm::vec3 blast) {
    // The player is looked up again at the time of the blast, since the thrower may have died
    // meanwhile; the damage then has no source object. The callback holds this, so the controller
    // must still exist when it runs.
    FpsPlayer* thrower = LivePlayer(framework_);
    world_.PlayClipAtPoint("GrenadeExplosion", {blast.x, blast.y, blast.z}, 1.f);
    for (const EnemyHit& e : arena_.EnemiesNear(blast, kBlastRadius)) {
      const float damage = kBlastDamage * (1.f - e.distance / kBlastRadius);
      const glm::vec3 d = e.distance > 1e-4f ? glm::normalize(e.point - blast) : glm::vec3(0.f, 1.f, 0.f);
      e.part->ApplyDamage(damage, {d.x, d.y, d.z}, {blast.x, blast.y, blast.z},
                          thrower ? &thrower->gameObject() : nullptr, true, true);
    }
  });
}

void FirstPersonController::UseHealthPack() {
  // The HUD's health pack button, pressed as a player would.
  for (const HealthPackControl* control : world_.ComponentsOf<HealthPackControl>()) {
    const Button* button = control->healthPackButton();
    if (!button) continue;
    for (rt::Object* o : world_.AllObjects())
      if (o->button() == button) {
        PlayerActions::Press(*o);
        // Leaving both loops here limits a call to one press, and neither list is walked on after
        // a press that might change it.
        return;
      }
  }
}

}  // namespace centurion::desktop
