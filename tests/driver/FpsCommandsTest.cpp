// The FPS commands of the driver on the real mission template.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/drive/Session.h"
#include "tests/support/GameFixture.h"

namespace centurion::drive {
namespace {

using nlohmann::json;

// Each test starts from the same point: Mission1 loaded and two frames run, on a session of its
// own.
class FpsCommandsTest : public centurion::test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The session works on the base fixture's runtime, so the base SetUp has to come first.
    session_ = std::make_unique<Session>(runtime());
    ASSERT_EQ(Ask("mission Mission1")["ok"], true);
    ASSERT_EQ(Ask("frames 2")["ok"], true);
  }
  void TearDown() override {
    // The session goes before the base fixture takes down the runtime that the session refers to.
    session_.reset();
    GameFixture::TearDown();
  }
  // The parse throws on text that is not JSON, so a skipped line, which is answered with empty
  // text, would fail the test here.
  json Ask(const std::string& line) { return json::parse(AnswerLine(*session_, line)); }
  std::unique_ptr<Session> session_;
};

TEST_F(FpsCommandsTest, SpawnAndHitAnEnemy) {
  Ask("ai off");
  const json spawned = Ask("spawn");
  ASSERT_EQ(spawned["ok"], true) << spawned;
  const int id = spawned["id"];
  const json enemies = Ask("enemies")["enemies"];
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]["id"], id);
  const float full = enemies[0]["hitPoints"];
  ASSERT_TRUE(enemies[0]["head"].is_string());
  const std::string head = enemies[0]["head"];
  const std::string hitId = std::to_string(id);

  // The optional words come in any order.
  const json hit = Ask("hit " + hitId + " " + head + " 10 distance 3 player explosion");
  ASSERT_EQ(hit["ok"], true) << hit;
  EXPECT_LT(hit["hitPoints"].get<float>(), full);
  const json damaged = Ask("damage " + hitId + " 5 explosion player");
  ASSERT_EQ(damaged["ok"], true) << damaged;
  EXPECT_LT(damaged["hitPoints"].get<float>(), hit["hitPoints"].get<float>());

  // Each line has one fault: an unknown part, an unknown id, an amount that is no number, distance
  // without its value, an unknown word, a missing amount, an id that is no number, and distance
  // given to damage, which does not take it.
  for (const std::string& bad : std::vector<std::string>{
           "hit " + hitId + " NoSuchPart 10", "hit 999 " + head + " 10",
           "hit " + hitId + " " + head + " lots", "hit " + hitId + " " + head + " 1 distance",
           "hit " + hitId + " " + head + " 1 sideways", "damage " + hitId, "damage x 5",
           "damage " + hitId + " 5 distance 3"}) {
    EXPECT_EQ(Ask(bad)["ok"], false) << bad;
  }
  // None of the refused lines may have done part of its work: the hit points are still those left
  // by the damage command.
  EXPECT_EQ(Ask("enemies")["enemies"][0]["hitPoints"], damaged["hitPoints"]);
}

TEST_F(FpsCommandsTest, ThePlayerAndTheirWeapons) {
  const json player = Ask("player");
  ASSERT_EQ(player["exists"], true) << player;
  EXPECT_EQ(player["maxHealth"], 100.0);
  EXPECT_EQ(player["position"].size(), 3u);
  EXPECT_EQ(player["rotation"].size(), 4u);
  // 100 - 30.5 = 69.5, which a binary float holds exactly, so plain equality works.
  EXPECT_EQ(Ask("player hurt 30.5")["health"], 69.5);
  EXPECT_EQ(Ask("player hurt lots")["ok"], false);
  EXPECT_EQ(Ask("player")["health"], 69.5);

  const json weapons = Ask("weapons")["weapons"];
  ASSERT_FALSE(weapons.empty());
  const int number = weapons[0]["weaponNumber"];
  const json fired = Ask("fire " + std::to_string(number));
  ASSERT_EQ(fired["ok"], true) << fired;
  EXPECT_TRUE(fired["ammo"].is_number_integer());
  // Two different refusals: a well-formed number that no weapon has, then a word that is no
  // number.
  EXPECT_EQ(Ask("fire 12345")["ok"], false);
  EXPECT_EQ(Ask("fire one")["ok"], false);
  EXPECT_EQ(Ask("player restart")["ok"], true);
  EXPECT_EQ(Ask("ai sideways")["ok"], false);
}

}  // namespace
}  // namespace centurion::drive
