/*
 * Takes hits for one enemy and, on the hit that brings it to 0, runs the death in a fixed order:
 * listeners, voice, reward, kill count, then the AI's own death. The count and the reward text go
 * into LevelManager's statics, where its Update reads them to refresh the labels and to decide
 * whether the mission is won.
 */
#include "game/mission/CharacterDamage.h"

#include <algorithm>

#include "game/mission/LevelManager.h"
#include "game/state/Saturating.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void DeathEvent::AddListener(LifeToken owner, std::function<void()> listener) {
  listeners_.push_back({std::move(owner), std::move(listener)});
}

void DeathEvent::Invoke() {
  // Listeners whose owner is gone are removed only here, so listenerCount may include them until
  // the next death.
  std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
  // A copy, so a listener that adds another does not disturb the walk.
  const std::vector<Listener> current = listeners_;
  // The owner is checked again because an earlier listener in this walk may have ended a later
  // one's owner.
  for (const Listener& l : current)
    if (!l.owner.expired()) l.call();
}

void CharacterDamage::Start() { SavedVariables::Load(); }

void CharacterDamage::ApplyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, GameObject* attacker,
                                  bool isPlayer, bool isExplosion, GameObject* hitBody, float bodyForce) {
  // A dead enemy never dies, pays or counts twice.
  if (hitPoints <= 0.f) return;
  // The AI is optional: without one the hit points, listeners, reward and kill count still work.
  EnemyAI* ai = gameObject().GetComponent<EnemyAI>();
  if (ai) ai->OnHit(attackerPos, attacker, isPlayer);
  // There are no melee hits from behind in the framework, so the back-stab rule
  // never applies here.
  if (hitPoints - damage <= 0.f)
    hitPoints = 0.f;
  else
    hitPoints -= damage;
  if (ai) ai->RecordAttack(attackDir, attackerPos, isExplosion);
  if (hitPoints > 0.f) return;

  // Hit points are already 0 here, so a listener that damages this enemy again is turned away by
  // the check at the top.
  onDie.Invoke();
  if (ai) ai->StopVoice();
  KillMonster();
  LevelManager::EnimesToKill = SaturatingAdd(LevelManager::EnimesToKill, 1);
  if (ai) ai->Die(isPlayer, attackDir, hitBody, bodyForce);
}

void CharacterDamage::KillMonster() {
  // One draw feeds the popup text, the balance and the mission's tally, so the three agree.
  const std::int32_t reward = engine().RandomRange(70, 30);
  LevelManager::moneyGainedText = reward;
  if (LevelManager::EnemyKilled_PopUp1) LevelManager::EnemyKilled_PopUp1->SetActive(true);
  Variables::playerMoney = SaturatingAdd(Variables::playerMoney, reward);
  Variables::playerMoneyGained = SaturatingAdd(Variables::playerMoneyGained, reward);
  SavedVariables::SaveVariables();
}

void CharacterDamage::Register(Registry& registry) {
  registry.Class<CharacterDamage>("CharacterDamage")
      .ReadOnlyField("onDie", FieldType::Int,
                     [](const CharacterDamage* c) { return Value{std::int32_t{c->onDie.listenerCount()}}; })
      .Field("hitPoints", &CharacterDamage::hitPoints)
      .Operation("KillMonster", &CharacterDamage::KillMonster);
}

}  // namespace centurion
