// Where the player starts a mission: the start-position table by level name, the
// tagged fallback markers and the failure lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/aids/SpawnPoint.h"
#include "platform/Fps.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

// 25 start objects at x = 100 + k (Start7 rotated) and the given markers, each a
// JSON object text.
std::string Scene(int starts, const std::string& markers) {
  std::string locations, objects;
  // The table always has 25 entries; those from index starts upward are null. Scene(9, ...) gives
  // Start0 to Start8 and leaves entries 9 to 24 null.
  for (int k = 0; k < 25; ++k) {
    if (k) locations += ", ";
    locations += k < starts ? "\"Spawn/Start" + std::to_string(k) + "\"" : "null";
    if (k < starts) {
      // Each object brings a leading comma, because it follows the Anchor child in the list.
      objects += ", {\"name\": \"Start" + std::to_string(k) + "\", \"position\": [" +
                 std::to_string(100 + k) + ", 0, 5]" +
                 (k == 7 ? ", \"rotation\": [0, 0.7071068, 0, 0.7071068]" : "") + "}";
    }
  }
  // Anchor and Unused keep both child lists valid JSON when no start object or marker is added
  // after them.
  return R"({"objects": [
    {"name": "Spawn", "components": [{"class": "SpawnPoint", "fields": {"spawnLocations": [)" +
         locations + R"(]}}], "children": [{"name": "Anchor"})" + objects + R"(]},
    {"name": "Markers", "children": [{"name": "Unused"})" +
         markers + R"(]}
  ]})";
}

// The active markers have x = -1, -2 and -3, so index k lands at -(k + 1). The inactive one stands
// between them, so counting it by mistake would shift the later indexes and put a player at -99.
const std::string kThreeMarkers = R"(,
  {"name": "M0", "tag": "SpawnPoint", "position": [-1, 0, 0]},
  {"name": "Off", "tag": "SpawnPoint", "active": false, "position": [-99, 0, 0]},
  {"name": "M1", "tag": "SpawnPoint", "position": [-2, 0, 0], "rotation": [0, 0, 0.7071068, 0.7071068]},
  {"name": "M2", "tag": "SpawnPoint", "position": [-3, 0, 0]})";

// Start plays one level name against one scene, and the other helpers look at what came of it: how
// many players exist, where they stand and whether an error was logged. The player is looked up by
// class because it is created at run time.
class SpawnPointTest : public test::GameFixture {
 protected:
  // Loads the scene under the level name and runs the frame in which it starts.
  void Start(const std::string& level, const std::string& scene) {
    // Loading creates the components, and the frame after it starts them, which is when the player
    // is spawned.
    LoadJson(level, scene);
    Frames(1);
  }
  int Players() { return static_cast<int>(world().ComponentsOfClass("FPSPlayer").size()); }
  GameObject* ThePlayer() {
    const auto players = world().ComponentsOfClass("FPSPlayer");
    // A wrong count is recorded as a failure without ending the test, so callers check the
    // returned pointer before using it.
    EXPECT_EQ(players.size(), 1u);
    return players.empty() ? nullptr : &players.front()->gameObject();
  }
  bool LoggedSpawnError() {
    // rfind with position 0 can match only at the very beginning, so a line that merely mentions
    // the component further on does not count.
    for (const auto& line : Log())
      if (line.level == LogLevel::Error && line.text.rfind("SpawnPoint:", 0) == 0) return true;
    return false;
  }
};

TEST_F(SpawnPointTest, MissionsShareTwentyFiveStartPositions) {
  struct Case {
    const char* level;
    int element;
  };
  // The element is (number - 1) modulo 25: Mission 37 gives 36 % 25 = 11, Mission64 gives 63 % 25
  // = 13 and Mission100 gives 99 % 25 = 24. A single blank before the number makes no difference.
  for (const Case c :
       {Case{"Mission1", 0}, Case{"Mission 1", 0}, Case{"Mission26", 0}, Case{"Mission 26", 0},
        Case{"Mission51", 0}, Case{"Mission 76", 0}, Case{"Mission25", 24}, Case{"Mission100", 24},
        Case{"Mission 100", 24}, Case{"Mission 37", 11}, Case{"Mission64", 13}}) {
    SCOPED_TRACE(c.level);
    Start(c.level, Scene(25, kThreeMarkers));
    GameObject* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->position(), (Vec3{100.f + static_cast<float>(c.element), 0.f, 5.f}));
    EXPECT_EQ(Get<SpawnPoint>("Spawn")->spawnPositon, Find("Spawn/Start" + std::to_string(c.element)));
  }
}

TEST_F(SpawnPointTest, OtherLevelNamesStartAtARandomActiveMarker) {
  struct Case {
    const char* level;
    int queued;
    float x;
  };
  // None of these names counts as a mission: lower case, a leading zero, numbers outside 1 to 100,
  // two blanks, another word, and an empty name. The queued number fixes the random choice, so 2
  // picks M2 at x = -3.
  for (const Case c : {Case{"mission1", 0, -1.f}, Case{"Mission01", 2, -3.f}, Case{"Mission0", 1, -2.f},
                       Case{"Mission101", 2, -3.f}, Case{"Mission  5", 0, -1.f}, Case{"Level1", 1, -2.f},
                       Case{"", 5, -3.f}}) {
    SCOPED_TRACE(c.level);
    world().gameRandom().QueueInt(c.queued);  // 5 is clamped to the last of the three active markers
    Start(c.level, Scene(25, kThreeMarkers));
    GameObject* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->position(), (Vec3{c.x, 0.f, 0.f}));
    EXPECT_EQ(Get<SpawnPoint>("Spawn")->spawnLocationsUnlimited.size(), 3u)
        << "inactive markers are left out";
  }
}

TEST_F(SpawnPointTest, WithOneMarkerTheFallbackAlwaysPicksIt) {
  Start("Arena", Scene(25, R"(, {"name": "Only", "tag": "SpawnPoint", "position": [7, 0, 7]})"));
  auto* spawn = Get<SpawnPoint>("Spawn");
  // The scene start has already made one player, so five further calls give 6. No random number is
  // queued, since one marker leaves no choice.
  for (int i = 0; i < 5; ++i) spawn->SpawnPlayer();  // each call one more player
  const auto players = world().ComponentsOfClass("FPSPlayer");
  ASSERT_EQ(players.size(), 6u);
  for (Component* p : players) EXPECT_EQ(p->gameObject().position(), (Vec3{7.f, 0.f, 7.f}));
}

TEST_F(SpawnPointTest, ThePlayerAlwaysFacesTheSameWay) {
  // Mission8 uses element 8 - 1 = 7, the start object turned a quarter about the y axis. The
  // player takes its position but not its rotation.
  Start("Mission8", Scene(25, kThreeMarkers));  // Start7 is rotated
  ASSERT_NE(ThePlayer(), nullptr);
  EXPECT_EQ(ThePlayer()->rotation(), Quat::Identity());

  world().gameRandom().QueueInt(1);  // M1 is rotated
  Start("Arena", Scene(25, kThreeMarkers));
  ASSERT_NE(ThePlayer(), nullptr);
  EXPECT_EQ(ThePlayer()->position(), (Vec3{-2.f, 0.f, 0.f}));
  EXPECT_EQ(ThePlayer()->rotation(), Quat::Identity());
}

TEST_F(SpawnPointTest, AMissingStartElementOrMarkerIsAnErrorAndNoPlayer) {
  // Element (10 - 1) % 25 = 9 is the first null entry. The three markers are present and still not
  // used: a mission name with an empty entry does not fall back to them.
  Start("Mission 10", Scene(9, kThreeMarkers));  // element 9 is null
  EXPECT_EQ(Players(), 0);
  EXPECT_TRUE(LoggedSpawnError());

  Start("Arena", Scene(25, ""));
  EXPECT_EQ(Players(), 0);
  EXPECT_TRUE(LoggedSpawnError());
}

TEST_F(SpawnPointTest, MarkersAreGatheredWhenTheComponentIsCreated) {
  // By the time the player is due the marker is active, yet the list was filled while it was
  // inactive, so the fallback finds nothing to choose from.
  LoadJson("Arena", Scene(25, R"(, {"name": "Late", "tag": "SpawnPoint", "active": false})"));
  Find("Markers/Late")->SetActive(true);  // after creation, before the scene starts
  Frames(1);
  EXPECT_EQ(Players(), 0);
  EXPECT_TRUE(LoggedSpawnError());
}

TEST_F(SpawnPointTest, AMissingTemplateIsAnErrorAndNoPlayer) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes that run side by side from sharing or
  // deleting each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("centurion-spawn-tests-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The option is set before Restart, so that the restarted runtime works with the empty folder.
  options_.dataDir = dir;  // no templates.json
  Restart();
  // The level name and the start table are valid here, which leaves the missing template as the
  // only reason for the failure.
  Start("Mission1", Scene(25, kThreeMarkers));
  EXPECT_EQ(Players(), 0);
  EXPECT_TRUE(LoggedSpawnError());
  EXPECT_EQ(Get<SpawnPoint>("Spawn")->player, nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace centurion
