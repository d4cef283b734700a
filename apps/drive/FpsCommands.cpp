// The FPS framework: enemies, ai, spawn, hit, damage, player, weapons, fire.

#include <cmath>

#include "apps/common/Numbers.h"
#include "apps/drive/Commands.h"
#include "apps/drive/Errors.h"
#include "apps/drive/Values.h"
#include "runtime/fps/FpsControl.h"

namespace centurion::drive {
namespace {

// Built afresh for each command from the runtime's fps part, so no handler keeps one from line to
// line.
rt::FpsControl Control(Session& session) { return rt::FpsControl(session.runtime().fps()); }

std::int32_t RequireId(const std::string& word) {
  const auto id = ParseInt32(word);
  if (!id) Fail("an enemy id is a whole number, not " + Shown(word));
  return *id;
}

// Refuses NaN and infinity; the sign is left to the caller, which is why a distance gets its own
// test against 0.
float RequireAmount(const std::string& word, const char* what) {
  const auto v = ParseFloat32(word);
  if (!v || !std::isfinite(*v)) Fail(std::string(what) + " is a finite number, not " + Shown(word));
  return *v;
}

// The optional words after the fixed ones: player, explosion and (for hit) distance D.
rt::HitOptions ParseHitOptions(const Words& words, std::size_t from, bool allowDistance, const char* usage) {
  rt::HitOptions options;
  // The words may come in any order and repeat; the last distance wins. For "hit 3 head 25
  // explosion distance 12" the loop starts at words[4], sets the explosion flag, then takes 12
  // with ++i so that it isn't read as an option. A distance without a number, or where it isn't
  // allowed, ends in the usage error.
  for (std::size_t i = from; i < words.size(); ++i) {
    if (words[i] == "player") {
      options.isPlayer = true;
    } else if (words[i] == "explosion") {
      options.isExplosion = true;
    } else if (allowDistance && words[i] == "distance" && i + 1 < words.size()) {
      options.distance = RequireAmount(words[++i], "a distance");
      if (options.distance < 0) Fail("a distance is 0 or more, not " + Shown(words[i]));
    } else {
      Fail(std::string("usage: ") + usage);
    }
  }
  return options;
}

void Enemies(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "enemies");
  Json enemies = Json::array();
  for (const rt::EnemyState& e : Control(session).Enemies()) {
    Json parts = Json::array();
    for (const std::string& part : e.parts) parts.push_back(part);
    // The head key is present for every enemy and null when the state has none.
    enemies.push_back(Json{{"id", e.id},
                           {"hitPoints", e.hitPoints},
                           {"parts", std::move(parts)},
                           {"head", e.head ? Json(*e.head) : Json()}});
  }
  answer["enemies"] = std::move(enemies);
}

void Ai(Session& session, const Words& words, Json&) {
  ExpectArgs(words, 1, 1, "ai on|off");
  // Other words are refused, so a slip such as "On" can't switch the AI off.
  if (words[1] != "on" && words[1] != "off") Fail("usage: ai on|off");
  Control(session).SetAiEnabled(words[1] == "on");
}

void Spawn(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "spawn");
  std::string error;
  const auto id = Control(session).Spawn(&error);
  // The test is for a missing id, not for its number, so an id of 0 would still count as spawned.
  if (!id) Fail(error.empty() ? "no enemy was spawned" : error);
  answer["id"] = *id;
}

// The id, damage and options are all parsed before Hit is called, so a bad option leaves the enemy
// as it was. The part name is passed on as written, and a failure inside Hit comes back through
// error.
void Hit(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "hit ID PART DAMAGE [player] [explosion] [distance D]";
  if (words.size() < 4) Fail(std::string("usage: ") + kUsage);
  const std::int32_t id = RequireId(words[1]);
  const float damage = RequireAmount(words[3], "damage");
  const rt::HitOptions options = ParseHitOptions(words, 4, true, kUsage);
  std::string error;
  const auto hitPoints = Control(session).Hit(id, words[2], damage, options, &error);
  if (!hitPoints) Fail(error.empty() ? "the hit did not land" : error);
  answer["hitPoints"] = *hitPoints;
}

void Damage(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "damage ID DAMAGE [player] [explosion]";
  if (words.size() < 3) Fail(std::string("usage: ") + kUsage);
  const std::int32_t id = RequireId(words[1]);
  const float damage = RequireAmount(words[2], "damage");
  // With allowDistance false the word "distance" is a usage error here; only the two flags are
  // used from the result.
  const rt::HitOptions options = ParseHitOptions(words, 3, false, kUsage);
  std::string error;
  const auto hitPoints = Control(session).Damage(id, damage, options.isPlayer, options.isExplosion, &error);
  if (!hitPoints) Fail(error.empty() ? "the damage did not land" : error);
  answer["hitPoints"] = *hitPoints;
}

// One word alone reads the player's state; the other two forms change it. The word count is part
// of each test, so "player hurt" without a number falls through to the usage error.
void Player(Session& session, const Words& words, Json& answer) {
  constexpr const char* kUsage = "player | player hurt N | player restart";
  rt::FpsControl control = Control(session);
  if (words.size() == 1) {
    const rt::PlayerState p = control.Player();
    // Without a player the same keys are present but null, so a script can tell a missing player
    // from a health of 0.
    answer["exists"] = p.exists;
    answer["health"] = p.exists ? Json(p.health) : Json();
    answer["maxHealth"] = p.exists ? Json(p.maxHealth) : Json();
    answer["position"] = p.exists ? ToJson(p.position) : Json();
    answer["rotation"] = p.exists ? ToJson(p.rotation) : Json();
  } else if (words[1] == "hurt" && words.size() == 3) {
    const float amount = RequireAmount(words[2], "the health to take");
    std::string error;
    const auto health = control.HurtPlayer(amount, &error);
    if (!health) Fail(error.empty() ? "the player was not hurt" : error);
    answer["health"] = *health;
  } else if (words[1] == "restart" && words.size() == 2) {
    std::string error;
    if (!control.RestartPlayer(&error)) Fail(error.empty() ? "the player did not restart" : error);
  } else {
    Fail(std::string("usage: ") + kUsage);
  }
}

void Weapons(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 0, 0, "weapons");
  Json weapons = Json::array();
  const rt::FpsControl control = Control(session);
  for (const rt::WeaponState& w : control.Weapons()) {
    weapons.push_back(Json{{"weaponNumber", w.weaponNumber},
                           {"name", w.name},
                           {"ammo", w.ammo},
                           {"magazine", w.magazine},
                           {"magazineCount", w.magazineCount}});
  }
  answer["weapons"] = std::move(weapons);
  answer["inHand"] = control.InHand();
}

void Fire(Session& session, const Words& words, Json& answer) {
  ExpectArgs(words, 1, 1, "fire WEAPONNUMBER");
  const auto number = ParseInt32(words[1]);
  if (!number) Fail("a weapon number is a whole number, not " + Shown(words[1]));
  std::string error;
  const auto ammo = Control(session).Fire(*number, &error);
  // An ammo count of 0 is a normal answer; a missing one means failure, with the reason in error
  // if there is one.
  if (!ammo) Fail(error.empty() ? "the weapon did not fire" : error);
  answer["ammo"] = *ammo;
}

}  // namespace

// The table holds plain function pointers, so a handler carries no state of its own and reaches
// the game through its session.
void AddFpsCommands(CommandTable& table) {
  table["enemies"] = &Enemies;
  table["ai"] = &Ai;
  table["spawn"] = &Spawn;
  table["hit"] = &Hit;
  table["damage"] = &Damage;
  table["player"] = &Player;
  table["weapons"] = &Weapons;
  table["fire"] = &Fire;
}

}  // namespace centurion::drive
