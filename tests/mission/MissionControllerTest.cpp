// The mission clock, the won and lost decisions, the result screens and the
// full-view fades of the player's start and death.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/mission/LevelLoadFade.h"
#include "game/state/Variables.h"
#include "tests/mission/MissionFixture.h"

namespace centurion {
namespace {

// Runs whole missions frame by frame and checks what the player would see. StartWith loads a level
// and then overrides its clock and kill count. Each tick writes the texts, counts the clock down,
// decides between won and lost, and saves. A decision is made once and starts a 1 s closing fade,
// after which the result menu opens, an ad is shown if one is ready, and the time scale drops to
// 0. Death takes another path: LevelLoadFade darkens the view and then opens the lose menu itself.
class MissionControllerTest : public test::MissionFixture {
 protected:
  // Ads are ready by default, so a missing ad count points at the mission and not at the ad
  // service.
  void SetUp() override {
    MissionFixture::SetUp();
    ReadyAds();
  }
  // "Mission 4": kill target 8, 165 s. The clock is set to `clock` after the load.
  void StartWith(float clock, std::int32_t kills, const std::string& level = "Mission 4") {
    StartMission(level);
    Manager().time = clock;
    LevelManager::EnimesToKill = kills;
  }
  LevelLoadFade& Fade() { return *Get<LevelLoadFade>("Canvas/LevelLoadFade"); }
  float OverlayAlpha() { return Find("Canvas/LevelLoadFade")->image()->color().a; }
};

// Minutes and rounded seconds as a clock reads them: two digits of seconds, 00 to 59,
// a rounded 60 carried into the minutes, and never below 0:00.
TEST(ClockTextTest, MinutesAndTwoDigitSecondsThatNeverRunBelowZero) {
  struct Case {
    float seconds;
    const char* text;
  };
  const Case cases[] = {
      {59.6f, "1:00"},  {60.4f, "1:00"},    {0.4f, "0:00"},     {125.4f, "2:05"},  {150.f, "2:30"},
      {120.f, "2:00"},  {0.5f, "0:01"},     {2.5f, "0:03"},     {-0.006f, "0:00"}, {-0.6f, "0:00"},
      {-61.5f, "0:00"}, {320.f, "5:20"},    {0.f, "0:00"},      {119.5f, "2:00"},  {119.49f, "1:59"},
      {9.4f, "0:09"},   {3599.6f, "60:00"}, {6000.f, "100:00"}, {NAN, "0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelManager::ClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(MissionControllerTest, TheTextsShowTheStateBeforeTheFramesCountDown) {
  StartWith(59.6f, 3);
  LevelManager::HeadShots = 2;
  LevelManager::moneyGainedText = 45;
  Variables::playerMoneyGained = 135;
  Frames(1);
  EXPECT_EQ(Text("Canvas/HUD/TimeText"), "1:00");
  EXPECT_EQ(Text("Canvas/HUD/EnimiesText"), "3 / 8");
  EXPECT_EQ(Text("Canvas/HUD/EnemyKilled_PopUp/Text"), "Kill +45");
  for (const char* menu : {"Canvas/WonMenu/", "Canvas/LoseMenu/"}) {
    SCOPED_TRACE(menu);
    EXPECT_EQ(Text(std::string(menu) + "TimeText"), "1:00");
    EXPECT_EQ(Text(std::string(menu) + "EnimiesKilledText"), "3");
    EXPECT_EQ(Text(std::string(menu) + "HeadShotText"), "2");
    EXPECT_EQ(Text(std::string(menu) + "LevelNameText"), "Mission 4");
    EXPECT_EQ(Text(std::string(menu) + "MoneyGainedText"), "135");
  }
  EXPECT_NEAR(Manager().time, 59.6f - 1.f / 60.f, 1e-4f);
  // Every tick saves the player variables.
  EXPECT_EQ(store().GetInt("savedVariable"), 1);
  EXPECT_EQ(store().GetInt("playerMoneyGained"), 135);
}

// The texts are formatted once per value: each tick still shows what its values read,
// at every edge of the clock's seconds, and a label changed by anything else is set back.
TEST_F(MissionControllerTest, EveryTickShowsWhatItsValuesReadAtEveryEdge) {
  StartWith(0.f, 0);
  // Compares with the statics as they stand at the call, so they must be set before the tick that
  // is being checked.
  auto expectShown = [&](float clock) {
    EXPECT_EQ(Text("Canvas/HUD/TimeText"), LevelManager::ClockText(clock)) << clock;
    EXPECT_EQ(Text("Canvas/HUD/EnimiesText"), std::to_string(LevelManager::EnimesToKill) + " / 8");
    EXPECT_EQ(Text("Canvas/HUD/EnemyKilled_PopUp/Text"),
              "Kill +" + std::to_string(LevelManager::moneyGainedText));
    for (const std::string menu : {"Canvas/WonMenu/", "Canvas/LoseMenu/"}) {
      EXPECT_EQ(Text(menu + "TimeText"), LevelManager::ClockText(clock)) << clock;
      EXPECT_EQ(Text(menu + "EnimiesKilledText"), std::to_string(LevelManager::EnimesToKill));
      EXPECT_EQ(Text(menu + "HeadShotText"), std::to_string(LevelManager::HeadShots));
      EXPECT_EQ(Text(menu + "MoneyGainedText"), std::to_string(Variables::playerMoneyGained));
    }
  };
  // The expected text comes from the clock value set here, not from the manager's time, which the
  // frame has already counted down. Neighbouring values such as 59.49 and 59.5 share a whole
  // second but read "0:59" and "0:60", so a text kept per whole second would fail.
  auto tick = [&](float clock) {
    Manager().time = clock;
    Frames(1);
    expectShown(clock);
  };
  // Up and down across whole and half seconds, on both sides of zero, and far out.
  for (const float clock : {59.4f,
                            59.49f,
                            59.5f,
                            59.51f,
                            59.99f,
                            60.f,
                            60.49f,
                            60.5f,
                            60.f,
                            59.5f,
                            59.49f,
                            0.49f,
                            0.5f,
                            0.51f,
                            0.5f,
                            0.f,
                            -0.f,
                            -0.49f,
                            -0.5f,
                            -0.51f,
                            -0.5f,
                            -1.f,
                            -1.49f,
                            -1.5f,
                            -1.f,
                            -59.5f,
                            -60.f,
                            -60.49f,
                            119.5f,
                            120.f,
                            4194303.5f,
                            4194304.f,
                            4194305.f,
                            1e30f,
                            3e38f,
                            3.1e38f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            7.f})
    tick(clock);
  // The repeated 1 covers a value that did not change, and the closing 0 a value that falls. All
  // stay below the target of 8, so none of them wins the mission.
  for (const std::int32_t kills : {1, 1, 2, 7, 0}) {
    LevelManager::EnimesToKill = kills;
    LevelManager::HeadShots = kills / 2;
    LevelManager::moneyGainedText = 10 * kills;
    Variables::playerMoneyGained = 30 * kills;
    tick(7.f);
  }
  // The values behind these labels stay the same, so a tick that compared only values would leave
  // the foreign text in place.
  for (const char* label :
       {"Canvas/HUD/TimeText", "Canvas/WonMenu/HeadShotText", "Canvas/LoseMenu/LevelNameText"})
    Find(label)->label()->SetText("written by someone else");
  tick(7.f);
  // The level name is not among the texts expectShown covers, so it is checked separately.
  EXPECT_EQ(Text("Canvas/LoseMenu/LevelNameText"), "Mission 4");
}

// The stars are counted once, at the win: the won screen (starsWon, and the clock it
// shows) and the level service hold the same count, though the clock runs on for the
// second before the screen opens and may cross a star's threshold meanwhile.
TEST_F(MissionControllerTest, WinningRecordsStarsByTheTimeLeftAndTheWonScreenShowsTheSame) {
  struct Case {
    const char* level;  // all of kill target 8
    float clock;
    bool star2;
    bool star3;
  };
  for (const Case& c : {Case{"Mission 4", 60.f, true, false}, Case{"Mission 24", 85.f, true, true},
                        Case{"Mission 34", 39.9f, false, false}, Case{"Mission 49", 80.5f, true, true},
                        Case{"Mission 59", 40.3f, true, false}}) {
    SCOPED_TRACE(c.level);
    StartWith(c.clock, 8, c.level);
    Frames(1);
    EXPECT_TRUE(Star(c.level, 1));
    EXPECT_EQ(Star(c.level, 2), c.star2);
    EXPECT_EQ(Star(c.level, 3), c.star3);
    EXPECT_TRUE(Completed(c.level));
    const float atWin = Manager().time;
    Frames(61);
    ASSERT_TRUE(Active("Canvas/WonMenu"));
    EXPECT_EQ(Manager().starsWon, 1 + c.star2 + c.star3);
    EXPECT_EQ(Text("Canvas/WonMenu/TimeText"), LevelManager::ClockText(atWin));
    EXPECT_LT(Manager().time, atWin - 0.9f) << "the clock itself ran on";
  }
}

TEST_F(MissionControllerTest, AWonMissionShowsTheWonMenuAnAdAndStopsTimeOneSecondLater) {
  StartWith(60.f, 7);
  Frames(1);
  EXPECT_FALSE(Completed("Mission 4"));
  LevelManager::EnimesToKill = 8;
  Frames(1);  // the tick that sees the eighth kill
  EXPECT_TRUE(Completed("Mission 4"));
  Image* closing = Find("Canvas/FadeIn")->image();
  Frames(30);
  EXPECT_NEAR(closing->alpha(), 0.5f, 0.02f);
  Frames(29);
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  EXPECT_EQ(Shows("video"), 0);
  EXPECT_EQ(TimeScale(), 1.f);

  Frames(1);  // 1 s after the tick that won
  EXPECT_TRUE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Active("Canvas/FadeIn"));
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_TRUE(LevelManager::paused);

  // Game time stands still: the texts stay, and every tick still saves.
  const float stopped = Manager().time;
  Frames(3);
  EXPECT_EQ(Manager().time, stopped);
  EXPECT_EQ(Text("Canvas/WonMenu/EnimiesKilledText"), "8");
  EXPECT_EQ(Text("Canvas/LoseMenu/TimeText"), LevelManager::ClockText(stopped));
  Variables::playerMoney = 4321;
  Frames(1);
  EXPECT_EQ(store().GetInt("playerMoney"), 4321);
  Frames(120);
  EXPECT_EQ(Shows("video"), 1);
}

TEST_F(MissionControllerTest, TheClockRunningOutLosesWithTheOutOfTimeNotice) {
  StartWith(0.01f, 7);
  Frames(1);  // 0.01 -> -0.0067
  EXPECT_LT(Manager().time, 0.f);
  // The first frame made the decision; these 59 leave the 1 s wait one frame short.
  Frames(59);
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  Frames(1);
  EXPECT_TRUE(Active("Canvas/LoseMenu"));
  EXPECT_TRUE(Active("Canvas/LoseMenu/OutOfTime"));
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Active("Canvas/FadeIn"));
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_FALSE(Star("Mission 4", 1));
  EXPECT_FALSE(Completed("Mission 4"));
}

TEST_F(MissionControllerTest, ReachingTheTargetOnTheTickTheClockRunsOutLoses) {
  // The clock is counted down before the decision, so it stands at about -0.0067 when the kills
  // are compared, and a clock below 0 outranks a reached target. The 61 frames are the deciding
  // tick plus the 60 of the wait.
  StartWith(0.01f, 8);
  Frames(61);
  EXPECT_TRUE(Active("Canvas/LoseMenu"));
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Star("Mission 4", 1));
  EXPECT_FALSE(Completed("Mission 4"));
}

TEST_F(MissionControllerTest, AMissionWonWithHalfASecondLeftIsNeverLost) {
  // The first tick wins with time left. The clock then passes 0 about half way through the
  // 60-frame wait, which must not turn the win into a loss.
  StartWith(0.5f, 8);
  Frames(61);
  EXPECT_LT(Manager().time, 0.f);  // the clock ran out during the wait
  EXPECT_TRUE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  EXPECT_FALSE(Active("Canvas/LoseMenu/OutOfTime"));
  EXPECT_TRUE(Star("Mission 4", 1));
  EXPECT_FALSE(Star("Mission 4", 2));
  EXPECT_TRUE(Completed("Mission 4"));
  // Even with game time running again, nothing else follows.
  world().SetTimeScale(1.f);
  Frames(120);
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
  EXPECT_EQ(Shows("video"), 1);
}

TEST_F(MissionControllerTest, NoInterstitialWhenNoneIsReady) {
  // Only the result screen's placement is switched off. The menu must still open and time must
  // still stop.
  runtime().ads().SetReady("video", false);
  StartWith(30.f, 8);
  Frames(61);
  EXPECT_TRUE(Active("Canvas/WonMenu"));
  EXPECT_EQ(Shows("video"), 0);
  EXPECT_EQ(TimeScale(), 0.f);
}

TEST_F(MissionControllerTest, PausingDuringTheWaitDelaysTheResultScreenByThePause) {
  StartWith(60.f, 8);
  Frames(31);  // won on the first; 0.5 s of the wait gone
  ASSERT_TRUE(Press("Canvas/HUD/PauseButton"));
  // More than 3 s of frames, none of which count toward the wait. After resuming, 29 + 1 frames
  // complete the 30 that were left.
  Frames(200);
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  ASSERT_TRUE(Press("Canvas/PauseMenu/ResumeButton"));
  Frames(29);
  EXPECT_FALSE(Active("Canvas/WonMenu"));
  Frames(1);
  EXPECT_TRUE(Active("Canvas/WonMenu"));
  EXPECT_FALSE(Active("Canvas/PauseMenu"));
}

TEST_F(MissionControllerTest, DeathFadesToBlackThenShowsTheLoseMenuAndStaysBlack) {
  StartMission("Mission 4");
  Frames(10);
  const float clockAtDeath = Manager().time;
  // Stops any fade the scene has begun, so that only the one started next drives the overlay. Its
  // last argument chooses the direction: false darkens the view and ends in the lose menu, true
  // starts black and clears.
  Fade().StopFades();
  Fade().FadeAndLoadLevel(Color::Black(), 1.2f, false);
  GameObject* overlay = Find("Canvas/LevelLoadFade");
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(overlay->layer(), 14);
  EXPECT_LT(OverlayAlpha(), 0.05f);

  // 36 frames are 0.6 s, half of the 1.2 s fade.
  Frames(36);
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.03f);
  EXPECT_LT(Manager().time, clockAtDeath - 0.5f);  // the clock keeps running meanwhile
  int frames = 36;
  // Counting goes on from the 36 frames already run. The limit of 100 ends the loop if the menu
  // never opens.
  while (!Active("Canvas/LoseMenu") && frames < 100) {
    Frames(1);
    ++frames;
  }
  // 1.2 s is 72 frames; up to two more are allowed for the fade to finish and the menu to open.
  EXPECT_GE(frames, 72);
  EXPECT_LE(frames, 74);
  // Death opens the same menu as a run-out clock, but without the notice about time.
  EXPECT_FALSE(Active("Canvas/LoseMenu/OutOfTime"));
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_EQ(TimeScale(), 0.f);
  EXPECT_EQ(OverlayAlpha(), 1.f);

  Frames(300);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(OverlayAlpha(), 1.f);
  EXPECT_EQ(Shows("video"), 1);
  EXPECT_FALSE(Star("Mission 4", 1));
  EXPECT_FALSE(Active("Canvas/WonMenu"));
}

TEST_F(MissionControllerTest, TheOpeningFadeKeepsTheViewBlackForPointEightSecondsThenClears) {
  StartMission("Mission 4");
  Fade().StopFades();  // whatever fade the scene started itself
  Fade().FadeAndLoadLevel(Color::Black(), 1.5f, true);
  GameObject* overlay = Find("Canvas/LevelLoadFade");
  EXPECT_TRUE(overlay->activeSelf());
  // The 0.8 s hold comes on top of the 1.5 s fade: after 48 frames of black, 45 more reach half,
  // and the last 50 run past the end, where the overlay switches itself off.
  Frames(48);  // 0.8 s
  EXPECT_EQ(OverlayAlpha(), 1.f);
  Frames(45);  // 0.75 s of the fade
  EXPECT_NEAR(OverlayAlpha(), 0.5f, 0.02f);
  EXPECT_TRUE(overlay->activeSelf());
  Frames(50);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(OverlayAlpha(), 0.f);
}

TEST_F(MissionControllerTest, ScreenFadeIsWhatThePlayerFindsOnTheOverlay) {
  StartMission("Mission 4");
  GameObject* overlay = Find("Canvas/LevelLoadFade");
  ScreenFade* fade = overlay->GetComponent<ScreenFade>();
  ASSERT_NE(fade, nullptr);
  // The overlay object and its image are handed over before the fade starts, and the calls go
  // through the ScreenFade type, not through LevelLoadFade.
  fade->SetOverlay(overlay, overlay->image());
  fade->FadeAndLoadLevel(Color::Black(), 1.2f, false);
  Frames(20);
  fade->StopFades();  // the player's restart request stops a running fade first
  const float alpha = OverlayAlpha();
  // The fade would have ended after 72 frames. An unchanged alpha and no lose menu show that
  // stopping it also cancels what follows it.
  Frames(100);
  EXPECT_EQ(OverlayAlpha(), alpha);
  EXPECT_FALSE(Active("Canvas/LoseMenu"));
}

// A step of 0.25 s brings the clock to exactly 0.
class MissionQuarterStepTest : public MissionControllerTest {
 protected:
  // Set in the constructor because the test framework calls SetUp only afterwards. 0.25 is exact
  // in binary, so 0.25 - 0.25 is exactly 0, which steps of 1/60 s would not reliably reach.
  MissionQuarterStepTest() { options_.dt = 0.25; }
};

TEST_F(MissionQuarterStepTest, AClockOfExactlyZeroIsNeitherWonNorLostWithoutTheKills) {
  StartWith(0.25f, 7);
  Image* closing = Find("Canvas/FadeIn")->image();
  Frames(1);
  EXPECT_EQ(Manager().time, 0.f);
  EXPECT_EQ(closing->alpha(), 0.f);  // no closing fade: the mission goes on
  Frames(1);
  // The clock is now -0.25. Losing needs a value strictly below 0, so the previous frame at 0
  // decided nothing.
  EXPECT_GT(closing->alpha(), 0.f);  // below 0 now: lost
  // Four steps of 0.25 s make up the 1 s wait.
  Frames(4);
  EXPECT_TRUE(Active("Canvas/LoseMenu"));

  StartWith(0.25f, 8, "Mission 24");
  Frames(1);
  EXPECT_TRUE(Completed("Mission 24"));  // with the kills, 0 s left wins
}

}  // namespace
}  // namespace centurion
