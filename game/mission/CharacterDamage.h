#pragma once
// The hit-point keeper of one enemy, with the mission's kill accounting.
//
// The first hit that takes the enemy to 0 or below is its death and its only kill,
// whoever dealt it (the player, an explosion, another enemy): the kill count rises
// by one and a reward of 30 to 69 money is paid into playerMoney and
// playerMoneyGained, saved at once so a crash cannot lose it, and the kill popup
// is shown. Every later hit is ignored. The framework's own steps (the AI's
// reaction, the attack record, the death) go through the enemy's EnemyAI on the
// same object. Each enemy loads the player variables when it starts.

#include <functional>
#include <vector>

#include "platform/Fps.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

// An event without arguments; listeners are dropped once their owner is gone.
class DeathEvent {
 public:
  void AddListener(LifeToken owner, std::function<void()> listener);
  void Invoke();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Listener {
    LifeToken owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

class CharacterDamage : public EnemyDamage {
 public:
  DeathEvent onDie;
  float hitPoints = 100.f;

  void Start() override;

  float HitPoints() const override { return hitPoints; }
  void ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker, bool isPlayer,
                   bool isExplosion, GameObject* hitBody, float bodyForce) override;
  // The reward for one kill.
  void KillMonster();

  static void Register(Registry& registry);
};

}  // namespace centurion
