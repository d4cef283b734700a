// The driver on the real game and its scene data: the protocol's example transcript.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/drive/Session.h"
#include "tests/support/GameFixture.h"

namespace centurion::drive {
namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class TranscriptTest : public centurion::test::GameFixture {};

TEST_F(TranscriptTest, AFreshPlayerOpensAMissionAndPausesIt) {
  Session session(runtime());
  // The lines share one session and run in this order, so later answers depend on earlier ones.
  // The time reads 165.0 only before a frame has run, one frame then takes 1/60 s, printed as
  // 0.016666668, and the pause shows up as a timeScale of 0.0 in the platform answer.
  const std::vector<std::pair<std::string, std::string>> transcript = {
      {"# a fresh player opens a mission and pauses it", ""},
      {"mission \"Mission 4\"", R"({"ok":true,"scene":"Mission 4","level":"Mission 4"})"},
      {"get LevelManager.time", R"({"ok":true,"value":165.0})"},
      {"frames 1", R"({"ok":true,"frames":1,"time":0.016666668})"},
      {"get LevelManager.EnimiesText", R"({"ok":true,"value":"0 / 8"})"},
      {"call LevelManager.PauseButtonClicked", R"({"ok":true,"called":"LevelManager.PauseButtonClicked"})"},
      {"platform",
       R"({"ok":true,"scene":"Mission 4","timeScale":0.0,"frame":1,"sinceLevelLoad":0.016666668,"targetFrameRate":-1,)"
       R"("qualityLevel":0,"audioPaused":false,"openedUrls":[],"quitRequested":false})"},
      {"pref get playerMoney", R"({"ok":true,"type":"int","value":0})"},
      {"get Nope.field", R"({"ok":false,"error":"no class named Nope"})"},
  };
  // The full text is compared, so the order of the keys and the form of the numbers count as well.
  for (const auto& [line, expected] : transcript) EXPECT_EQ(AnswerLine(session, line), expected) << line;

  // The pause menu is named through the manager's field, whatever its path in the data.
  const std::string menu = AnswerLine(session, "get LevelManager.PauseMenu");
  EXPECT_NE(menu.find(R"("active":true)"), std::string::npos) << menu;
}

TEST_F(TranscriptTest, AStaticReferenceIntoALeftMissionReadsAsNull) {
  Session session(runtime());
  // The first 11 characters are exactly the {"ok":true, part; the rest of the answer does not
  // matter here.
  ASSERT_EQ(AnswerLine(session, "mission Mission1").substr(0, 11), R"({"ok":true,)");
  const std::string describe = AnswerLine(session, "describe LevelManager");
  // The field has to be static for this test to mean anything, since only a static field is still
  // there once the mission's objects are gone.
  ASSERT_NE(describe.find(R"("name":"LoseMenu1","type":"object","static":true)"), std::string::npos)
      << describe;
  // It must not be null while the mission is loaded, or the null after the change of scene would
  // prove nothing.
  EXPECT_NE(AnswerLine(session, "get LevelManager.LoseMenu1"), R"({"ok":true,"value":null})");
  ASSERT_EQ(AnswerLine(session, "load MainMenu"), R"({"ok":true,"scene":"MainMenu"})");
  EXPECT_EQ(AnswerLine(session, "get LevelManager.LoseMenu1"), R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace centurion::drive
