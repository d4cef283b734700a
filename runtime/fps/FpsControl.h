#pragma once
// The driver's and the simulator's handle on the FPS framework of a running game
// (the driver's commands enemies, ai, spawn, hit, damage, player, weapons, fire).
//
//   rt::FpsControl fps(runtime.fps());
//   auto id = fps.Spawn(&error);                       // at the first spawner of the active group
//   auto hp = fps.Hit(*id, "Head", 120, {.isPlayer = true, .distance = 5}, &error);
//
// Every call acts at once, outside a frame, through the same operations the
// framework's own hit sources, enemies and input use (LocationDamage.ApplyDamage,
// CharacterDamage.ApplyDamage, the player's damage and restart, the fire
// operation). A call that cannot act returns nullopt (or false) and sets *error to
// one sentence; it never changes anything then.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace centurion::rt {

class FpsFrameworkImpl;

struct EnemyState {
  std::int32_t id = 0;
  float hitPoints = 0.f;
  std::vector<std::string> parts;   // body part object names, in file order
  std::optional<std::string> head;  // the first head part (one with a head-shot sound)
};

struct PlayerState {
  bool exists = false;
  float health = 0.f;
  float maxHealth = 0.f;
  Vec3 position;
  Quat rotation;
};

struct WeaponState {
  std::int32_t weaponNumber = 0;
  std::string name;  // the weapon object's name ("Pistol", "Grenade")
  std::int32_t ammo = 0;
  bool magazine = false;           // the weapon has a magazine
  std::int32_t magazineCount = 0;  // rounds in it (0 without one)
};

struct HitOptions {
  bool isPlayer = false;
  bool isExplosion = false;
  // How far from the part the attacker stands; the distance the game measures is
  // never below this.
  float distance = 5.f;
};

class FpsControl {
 public:
  explicit FpsControl(FpsFrameworkImpl& framework) : framework_(&framework) {}

  // Live enemies in creation order; dead bodies stay listed (0 hit points) until
  // the framework removes them.
  std::vector<EnemyState> Enemies() const;

  // ai off: spawners create nothing and enemies do not act; hits still land and
  // Spawn still works. On by default.
  void SetAiEnabled(bool enabled);
  bool aiEnabled() const;

  // One enemy at the first spawner of the active spawner group, or of the first
  // group when none is active; no group is switched on or off. The groups are
  // the mission controller's (platform/EnemySpawnerGroups.h) when the scene has one,
  // else the parents of the spawners. Returns the new enemy's id.
  std::optional<std::int32_t> Spawn(std::string* error);

  // A hit on the named body part of enemy id through LocationDamage.ApplyDamage.
  // Returns the enemy's hit points afterwards.
  std::optional<float> Hit(std::int32_t id, std::string_view part, float damage, HitOptions options,
                           std::string* error);
  // A hit through CharacterDamage.ApplyDamage directly (the attacker 5 units away).
  std::optional<float> Damage(std::int32_t id, float damage, bool isPlayer, bool isExplosion,
                              std::string* error);

  PlayerState Player() const;
  // Takes amount from the player's health as an enemy's hit does (death at 0 or
  // below through the framework's death path). Returns the health afterwards.
  std::optional<float> HurtPlayer(float amount, std::string* error);
  // The framework's own restart request.
  bool RestartPlayer(std::string* error);

  // The player's weapon list in order; empty without a player.
  std::vector<WeaponState> Weapons() const;
  // The number of the gun in hand; 0 without a player or a gun.
  std::int32_t InHand() const;
  // Fires the first weapon with that number once through the fire operation.
  // Returns its ammunition total afterwards.
  std::optional<std::int32_t> Fire(std::int32_t weaponNumber, std::string* error);

 private:
  FpsFrameworkImpl* framework_;
};

}  // namespace centurion::rt
