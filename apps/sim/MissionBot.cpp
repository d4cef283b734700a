/*
 * Act runs down the timers, tends to health, picks or keeps a target, moves, then may throw a
 * grenade and fire. A shot goes from GunToFire through the weapon's own Fire to LandPellet, which
 * rolls the hit and applies damage by enemy id and part name; splash and grenades share Blast
 * instead. The target, timers and weapon pointers carry over between frames, so BeginAttempt has
 * to clear them before a new attempt's first Act.
 */
#include "apps/sim/MissionBot.h"

#include <algorithm>
#include <cmath>

#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/FpsControl.h"
#include "runtime/fps/FpsFrameworkImpl.h"

namespace centurion::sim {
namespace {

constexpr double kGrenadeInterval = 4.0;
// Half the width of a soldier as a shot's cone meets it: a cone wider than this at
// the enemy's distance lands that share of its pellets.
constexpr float kTargetHalfWidth = 0.35f;
constexpr float kEngageRange = 18.f;
constexpr float kTooClose = 3.f;
constexpr float kWalkSpeed = 4.f;
constexpr float kBlastRadius = 6.f;
constexpr float kBlastDamage = 220.f;
constexpr float kLowHealth = 40.f;
// As far as a player makes out a soldier in the arena's haze; nearer enemies, and
// those already shooting at the player, are the only ones the bot knows of.
constexpr float kSightRange = 40.f;

// Goes depth first over the children, without testing the object itself. The first head part found
// gives the head's name; later ones are dropped, not added to the body parts.
void CollectParts(const GameObject& object, std::vector<std::string>& parts, std::string& head) {
  for (GameObject* child : object.children()) {
    if (const BodyPartDamage* part = child->GetComponent<BodyPartDamage>()) {
      if (part->IsHeadPart()) {
        if (head.empty()) head = child->name();
      } else {
        parts.push_back(child->name());
      }
    }
    CollectParts(*child, parts, head);
  }
}

}  // namespace

MissionBot::MissionBot(rt::Runtime& runtime, SceneControls& controls, const Skill& skill)
    : runtime_(runtime), controls_(controls), skill_(skill) {}

// Shifting a 64-bit draw by 11 leaves 53 bits, which a double holds exactly, so the largest result
// is 1 - 2^-53 and never rounds up to 1.
double MissionBot::Uniform() { return static_cast<double>(runtime_.world().simRandom()() >> 11) * 0x1.0p-53; }

void MissionBot::BeginAttempt() {
  weaponsFound_ = false;
  grenade_ = nullptr;
  weapons_ = nullptr;
  target_ = {};
  reaction_ = fireCooldown_ = grenadeCooldown_ = healCooldown_ = strafeTimer_ = 0.0;
}

// weaponsFound_ stays false until the weapons component turns up, so Act tries again on later
// frames.
void MissionBot::FindWeapons() {
  CameraControl* camera = runtime_.fps().MainCameraControl();
  GameObject* root = camera ? camera->weaponRoot() : nullptr;
  weapons_ = root ? root->GetComponentInChildren<rt::PlayerWeaponsImpl>() : nullptr;
  if (!weapons_) return;
  weaponsFound_ = true;
  const std::int32_t grenadeNumber = controls_.ReadInt("Gernade_Script", "weaponNumber").value_or(10);
  for (FpsWeapon* weapon : weapons_->weaponOrder())
    if (weapon->weaponNumber() == grenadeNumber && !grenade_) grenade_ = weapon;
}

// Rounds in either count keep the gun in hand. Select comes last in the test, so it is tried only
// on guns with rounds, and a refusal moves on to the next.
FpsWeapon* MissionBot::GunToFire(FpsWeapon* inHand) {
  if (!weapons_) return nullptr;
  const auto hasRounds = [](const FpsWeapon* w) { return w->ammo() > 0 || w->magazine() > 0; };
  if (inHand && hasRounds(inHand)) return inHand;
  for (FpsWeapon* w : weapons_->weaponOrder())
    if (w->gun() && hasRounds(w) && weapons_->Select(w->weaponNumber())) return w;
  return nullptr;
}

// Keeps a margin inside the gun's range: a range of 10 gives 8, while 50 gives 40 and is cut to
// 18.
float MissionBot::EngageRange(const FpsWeapon* inHand) {
  const GunData* gun = inHand ? inHand->gun() : nullptr;
  return gun ? std::min(kEngageRange, 0.8f * gun->range) : kEngageRange;
}

void MissionBot::Act() {
  rt::World& world = runtime_.world();
  if (world.TimeScale() <= 0.f) return;
  rt::FpsFrameworkImpl& framework = runtime_.fps();
  FpsPlayer* player = framework.MainPlayer();
  if (!player || player->health() <= 0.f) return;
  const double dt = world.dt() * world.TimeScale();
  reaction_ -= dt;
  fireCooldown_ -= dt;
  grenadeCooldown_ -= dt;
  healCooldown_ -= dt;
  strafeTimer_ -= dt;
  if (!weaponsFound_) FindWeapons();

  if (player->health() < kLowHealth && healCooldown_ <= 0.0) {
    healCooldown_ = 1.0;
    if (controls_.PressBound("HealthButton_Script", "addhealth")) ++healthPacks_;
  }

  GameObject& body = player->gameObject();
  const Vec3 here = body.position();
  rt::EnemyAIImpl* chosen = nullptr;
  float nearest = 0.f;
  const std::vector<rt::EnemyAIImpl*>& enemies = framework.Enemies();
  for (rt::EnemyAIImpl* enemy : enemies) {
    if (!enemy->alive()) continue;
    const float d = Distance(here, enemy->gameObject().position());
    if (d > kSightRange && enemy->target != &body) continue;
    // The sight test comes first, so a target that gets beyond kSightRange without targeting the
    // player is let go even while alive.
    if (enemy->id == target_.id) {  // keep the current target while it lives
      chosen = enemy;
      nearest = d;
      break;
    }
    if (!chosen || d < nearest) {
      chosen = enemy;
      nearest = d;
    }
  }
  if (!chosen) {
    target_ = {};
    return;
  }
  if (chosen->id != target_.id) {
    target_ = {};
    target_.id = chosen->id;
    CollectParts(chosen->gameObject(), target_.bodyParts, target_.head);
    // A reaction time of 0.4 s becomes 0.3 to 0.5 s. It runs down while the bot is still walking,
    // so it may be over before the enemy is in range.
    reaction_ = skill_.reactionTime * (0.75 + 0.5 * Uniform());
  }
  const Vec3 aim = chosen->gameObject().position();
  target_.position = aim;
  FpsWeapon* inHand = InHand();  // a grenade leaves the gun in hand as it is
  const float engageRange = EngageRange(inHand);
  Move(body, aim, nearest, engageRange, static_cast<float>(dt));

  if (grenade_ && grenadeCooldown_ <= 0.0 && grenade_->ammo() > 0 && reaction_ <= 0.0) {
    int grouped = 0;
    // The target counts itself at distance 0, so three means two others within the blast.
    for (rt::EnemyAIImpl* enemy : enemies)
      grouped += enemy->alive() && Distance(aim, enemy->gameObject().position()) <= kBlastRadius;
    if (grouped >= 3) ThrowGrenade(aim);
  }
  if (reaction_ <= 0.0 && fireCooldown_ <= 0.0 && nearest <= engageRange) Shoot(nearest, inHand);
}

void MissionBot::Move(GameObject& player, Vec3 target, float distance, float engageRange, float dt) {
  if (distance <= 0.f) return;
  const Vec3 toward = (target - player.position()) * (1.f / distance);
  Vec3 step{0.f, 0.f, 0.f};
  if (distance > engageRange) {
    step = toward * (kWalkSpeed * dt);
  } else if (distance < kTooClose) {
    step = toward * (-0.5f * kWalkSpeed * dt);
  } else {
    if (strafeTimer_ <= 0.0) {
      strafe_ = Uniform() < 0.5 ? -1.0 : 1.0;
      strafeTimer_ = 1.0 + Uniform();
    }
    // toward turned a quarter circle in the ground plane: (0, 0, 1) gives (-1, 0, 0).
    const Vec3 side{-toward.z, 0.f, toward.x};
    step = side * static_cast<float>(strafe_ * 0.4 * kWalkSpeed * dt);
  }
  player.SetPosition(player.position() + step);
}

void MissionBot::Shoot(float distance, FpsWeapon* inHand) {
  FpsWeapon* weapon = GunToFire(inHand);
  if (!weapon || !weapon->Fire()) return;  // the gun's rate, a reload, or no rounds
  const GunData* gun = weapon->gun();
  // A single shot is aimed; an automatic gun's trigger stays down.
  if (!gun || !gun->automatic) fireCooldown_ = skill_.fireInterval;
  // Counts successful fire operations while hits_ counts pellets, so hits can exceed shots.
  ++shots_;
  const int pellets = gun ? std::max(1, gun->pellets) : 1;
  bool struck = false;
  // LandPellet stands left of the || so that the remaining pellets are still rolled after one has
  // struck.
  for (int i = 0; i < pellets; ++i) struck = LandPellet(*weapon, distance) || struck;
  if (gun && gun->splashRadius > 0.f) {
    // A miss strikes beside the enemy, a hit at it.
    const double side = struck ? 0.0 : 1.0 + 2.0 * Uniform();
    Splash(*gun, target_.position + Vec3{static_cast<float>(side), 0.f, 0.f});
  }
}

bool MissionBot::LandPellet(const FpsWeapon& weapon, float distance) {
  const GunData* gun = weapon.gun();
  if (gun && distance > gun->range) return false;
  // The share of the shot's cone that the soldier covers at that distance.
  const float cone = gun ? distance * std::tan(gun->spreadDegrees * 3.14159265f / 180.f) : 0.f;
  const double spread = cone > kTargetHalfWidth ? kTargetHalfWidth / cone : 1.0;
  const double falloff = std::clamp(1.15 - distance / 60.0, 0.3, 1.0);
  // With a hit chance of 0.5 at distance 20 and a 2 degree spread, the cone is 0.70, the spread
  // share 0.50 and the falloff 0.82, so the pellet lands about 0.20 of the time.
  if (Uniform() >= skill_.hitChance * falloff * spread) return false;
  ++hits_;
  std::string part;
  if (!target_.head.empty() && Uniform() < skill_.headShotChance) {
    part = target_.head;
  } else if (!target_.bodyParts.empty()) {
    const auto n = target_.bodyParts.size();
    part = target_.bodyParts[static_cast<std::size_t>(Uniform() * static_cast<double>(n)) % n];
  } else {
    part = target_.head;
  }
  // An enemy with no part to name takes no direct damage, but the hit still counts and centres the
  // splash on it.
  if (part.empty()) return true;
  rt::FpsControl control(runtime_.fps());
  control.Hit(target_.id, part, weapon.shotDamage(),
              {.isPlayer = true, .isExplosion = false, .distance = distance}, nullptr);
  return true;
}

void MissionBot::Splash(const GunData& gun, Vec3 at) {
  // Damage falls in a straight line to zero at the edge: 100 with radius 4 gives 75 at distance 1.
  // Shoot calls this only with a radius above 0, which the division needs.
  Blast(at, gun.splashRadius, [&](float d) { return gun.splashDamage * (1.f - d / gun.splashRadius); });
}

void MissionBot::ThrowGrenade(Vec3 at) {
  // Set before Fire, so a refused throw also costs the full wait.
  grenadeCooldown_ = kGrenadeInterval;
  if (!grenade_->Fire()) return;
  ++grenades_;
  // Gives 220 at the centre, 154 at distance 3 and still 88 at the edge.
  Blast(at, kBlastRadius, [](float d) { return kBlastDamage * (1.f - 0.6f * d / kBlastRadius); });
}

void MissionBot::Blast(Vec3 at, float radius, const std::function<float(float)>& damageAt) {
  rt::FpsFrameworkImpl& framework = runtime_.fps();
  rt::FpsControl control(framework);
  // Holds copies of the id and part name, not pointers, so a hit that removes an enemy leaves the
  // rest of the list usable.
  struct Victim {
    std::int32_t id;
    std::string part;
    float damage;
  };
  std::vector<Victim> victims;
  for (rt::EnemyAIImpl* enemy : framework.Enemies()) {
    if (!enemy->alive()) continue;
    const float d = Distance(at, enemy->gameObject().position());
    if (d > radius) continue;
    std::vector<std::string> parts;
    std::string head;
    CollectParts(enemy->gameObject(), parts, head);
    const std::string part = parts.empty() ? head : parts.front();
    if (!part.empty()) victims.push_back({enemy->id, part, damageAt(d)});
  }
  // Hits after the scan: a death may remove objects the scan walked.
  for (const Victim& v : victims)
    control.Hit(v.id, v.part, v.damage, {.isPlayer = true, .isExplosion = true, .distance = 4.f}, nullptr);
}

}  // namespace centurion::sim
