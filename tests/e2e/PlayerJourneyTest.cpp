// Player journeys through the real scenes: first run, shop, missions won and lost,
// retry, continue, death, rewarded videos.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/JourneyFixture.h"

namespace centurion::test {
namespace {

// Plays whole scenes through their bound buttons and checks each result twice: in the running
// game's statics and in the saved entries. The helpers of the class stop at states that several
// tests start from, such as the open shop or the won menu of Mission1. The order is the same in
// each test: the main menu of a first run comes first, then a mission or the shop, then a tap
// followed by frames or seconds. A value checked before the next frame must be set by the tap
// itself. A value checked after frames may be set by the scene's own ticks. Restarts drop the
// statics but keep the saved entries, so what survives one has been stored.
class PlayerJourneyTest : public JourneyFixture {
 protected:
  void OpenShop() {
    ASSERT_TRUE(Tap("MainMenuManager", "ShopButtonPressed"));
    Frames(2);
  }
  // The shop's gun N view shown (through the view switcher when the scene has one).
  void ShowGun(int gun) {
    // ShowGun(4) looks for "Gun4ButtonPressed". In a scene without that button only the two frames
    // pass.
    const std::string op = "Gun" + std::to_string(gun) + "ButtonPressed";
    if (ui().BoundButton("WeaponsMenu", op)) {
      ASSERT_TRUE(Tap("WeaponsMenu", op));
    }
    Frames(2);
  }
  // Plays Mission1 to its won menu with kills made after `playSeconds`.
  void WinMission1After(double playSeconds) {
    StartMission("Mission1");
    // KillEnemies turns the AI off too, but only once it starts. It has to be off here already, so
    // that playSeconds pass without it.
    fps().SetAiEnabled(false);
    Advance(playSeconds);
    // The target is read from the running level, so the helper follows a changed kill count.
    KillEnemies(Int("LevelManager", "randomEnimes"));
    ASSERT_TRUE(RunUntil([&] { return Shown("LevelManager", "WonMenu"); }, 3.0)) << "no won menu";
  }
};

TEST_F(PlayerJourneyTest, FirstRunGivesTheStartingStateAndSavesIt) {
  FirstRunToMainMenu();
  EXPECT_EQ(Money(), 10000);
  // The default 1 is not the expected 0, so an entry that was never written fails the check.
  EXPECT_EQ(store().GetInt("FIRSTTIMEOPENING", 1), 0);
  EXPECT_EQ(store().GetInt("playerMoney"), 10000);
  EXPECT_EQ(store().GetInt("totalHealthPacks"), 3);
  EXPECT_EQ(store().GetInt("totalGernades"), 3);
  EXPECT_FLOAT_EQ(store().GetFloat("SensitivityValue"), 3.f);
  EXPECT_FLOAT_EQ(store().GetFloat("SmoothnessValue"), 0.3f);
  EXPECT_EQ(store().GetInt("SelectedQuality"), 2);
  EXPECT_EQ(store().GetInt("FrameRates"), 2);
  EXPECT_EQ(store().GetInt("savedVariable"), 1);
  // The stored quality must also have been applied to the world, not just saved.
  EXPECT_EQ(world().QualityLevel(), 2);

  // The next start of the program is not a first run: the money it spent stays spent.
  ASSERT_TRUE(SetStatic("Variables", "playerMoney", std::int32_t{1234}));
  Frames(1);  // the menu saves on its frame tick
  // The restart puts the statics back to their start-of-run values, so the 1234 read below can
  // only come from the saved entries.
  RestartGame();
  FirstRunToMainMenu();
  EXPECT_EQ(Money(), 1234);
  EXPECT_EQ(store().GetInt("playerMoney"), 1234);
}

TEST_F(PlayerJourneyTest, ABuyButtonSellsAGunForExactlyItsPriceAndNotForLess) {
  FirstRunToMainMenu();
  OpenShop();
  // Gun 4 is every player's: its item records it as soon as its view is shown.
  ShowGun(4);
  EXPECT_EQ(store().GetInt("IsGunSold4"), 1);
  EXPECT_TRUE(Shown("BuyGun4", "EquipText"));
  int gun = 0;
  std::int32_t price = 0;
  // Takes the first gun that has a price and is not sold yet. Gun 4 is left out because it was
  // recorded as owned above.
  for (int n : {1, 2, 3, 5, 6}) {
    const auto p = ui().ReadInt("BuyGun" + std::to_string(n), "WeaponPrice");
    ASSERT_TRUE(p) << "the main menu has no BuyGun" << n;
    if (*p > 0 && store().GetInt("IsGunSold" + std::to_string(n)) == 0) {
      gun = n;
      price = *p;
      break;
    }
  }
  // gun stays 0 when the loop finds nothing, and the item names built below would then match no
  // gun.
  ASSERT_NE(gun, 0) << "no gun for sale with a price";
  const std::string item = "BuyGun" + std::to_string(gun);
  const std::string sold = "IsGunSold" + std::to_string(gun);

  // One short: the not-enough-money panel, nothing sold.
  ASSERT_TRUE(SetStatic("Variables", "playerMoney", std::int32_t{price - 1}));
  ShowGun(gun);
  ASSERT_TRUE(Tap(item, "buyGun"));
  Advance(0.2);
  EXPECT_EQ(Money(), price - 1);
  EXPECT_EQ(store().GetInt(sold), 0);
  EXPECT_TRUE(Shown(item, "NotEnoghcashPanal"));

  // Exactly the price: sold, money 0, saved at once, owned display 0.1 s later.
  ASSERT_TRUE(SetStatic("Variables", "playerMoney", price));
  ASSERT_TRUE(Tap(item, "buyGun"));
  // No frame has run since the tap, so the payment, the sold mark and the saved money all have to
  // happen inside the button's operation.
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(store().GetInt(sold), 1);
  EXPECT_EQ(store().GetInt("playerMoney"), 0);
  Advance(0.2);
  EXPECT_TRUE(Shown(item, "EquipText"));
  EXPECT_FALSE(Shown(item, "LockPanal"));
  EXPECT_FALSE(ui().CanPressBound(item, "buyGun"));

  // Owned for good: after a restart the item shows it owned and money stays 0.
  RestartGame();
  FirstRunToMainMenu();
  OpenShop();
  ShowGun(gun);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Int(item, "IsGunSold"), 1);
  EXPECT_TRUE(Shown(item, "EquipText"));
}

TEST_F(PlayerJourneyTest, AMissionWonEarnsStarsByTimeLeftAndTheKillMoney) {
  // One row per star count. Mission1 has about 115 of its 120 s left at the kills and earns three
  // stars, Mission2 about 70 of 150 s and earns two, Mission3 about 30 of 150 s and earns one.
  struct Case {
    const char* level;
    double playSeconds;
    int kills;
    int stars;
  };
  // Mission1: 5 kills in 120 s; Mission2: 6 in 150 s; Mission3: 7 in 150 s.
  for (const Case c :
       {Case{"Mission1", 5.0, 5, 3}, Case{"Mission2", 80.0, 6, 2}, Case{"Mission3", 120.0, 7, 1}}) {
    SCOPED_TRACE(std::string(c.level) + ", kills after " + std::to_string(c.playSeconds) + " s");
    RestartGame();
    FirstRunToMainMenu();
    // The saved entries outlive the restart, so later rounds begin with the money of earlier ones.
    // Both amounts are read anew and only the differences are compared.
    const std::int32_t before = Money();
    const std::int32_t gainedBefore = Int("Variables", "playerMoneyGained");
    StartMission(c.level);
    fps().SetAiEnabled(false);
    Advance(c.playSeconds);
    KillEnemies(Int("LevelManager", "randomEnimes"));
    ASSERT_TRUE(RunUntil([&] { return Shown("LevelManager", "WonMenu"); }, 3.0)) << "no won menu";
    EXPECT_EQ(Int("LevelManager", "EnimesToKill"), c.kills);
    EXPECT_TRUE(Flag(c.level, "star_1"));
    // Stars add up: a two-star win sets star_1 and star_2 and leaves star_3 unset.
    EXPECT_EQ(Flag(c.level, "star_2"), c.stars >= 2);
    EXPECT_EQ(Flag(c.level, "star_3"), c.stars >= 3);
    EXPECT_TRUE(runtime().levels().IsCompleted(c.level));
    EXPECT_EQ(world().TimeScale(), 0.f);
    const std::int32_t gained = Int("Variables", "playerMoneyGained") - gainedBefore;
    // Each kill pays 30 to 70, so the five kills of Mission1 must bring 150 to 350.
    EXPECT_GE(gained, c.kills * 30);
    EXPECT_LE(gained, c.kills * 70);
    EXPECT_EQ(Money(), before + gained);
    Frames(1);
    EXPECT_EQ(store().GetInt("playerMoney"), before + gained);
    // The label is compared with the whole static, not with the difference in `gained`.
    EXPECT_EQ(LabelText("LevelManager", "MoneyGainedTextWonMenu"),
              std::to_string(Int("Variables", "playerMoneyGained")));
    EXPECT_EQ(LabelText("LevelManager", "EnimiesKilledWonMenuText"), std::to_string(c.kills));
  }
}

TEST_F(PlayerJourneyTest, ContinueLeadsToTheNextMissionWithItsOwnTargetAndClock) {
  FirstRunToMainMenu();
  WinMission1After(1.0);
  ASSERT_TRUE(Tap("LevelManager", "ContinueButtonPressed"));
  EXPECT_EQ(store().GetInt("playerMoneyGained"), 0);
  ASSERT_TRUE(ReachScene("Mission2", 1.0));
  Frames(1);
  EXPECT_EQ(Int("LevelManager", "randomEnimes"), 6);
  // A frame or more of the new mission has already run, so the clock may be slightly under 150.
  EXPECT_NEAR(Float("LevelManager", "time"), 150.f, 0.1f);
  EXPECT_EQ(Int("LevelManager", "EnimesToKill"), 0);
  // The won menu had stopped time; the next mission must run at normal speed again.
  EXPECT_EQ(world().TimeScale(), 1.f);
}

TEST_F(PlayerJourneyTest, OutOfTimeLosesAndRetryReplaysTheSameMission) {
  FirstRunToMainMenu();
  StartMission("Mission3");
  fps().SetAiEnabled(false);
  // Two kills are short of the seven needed, so the clock decides the mission.
  KillEnemies(2);
  const std::int32_t money = Money();
  // The limit of 160 s leaves room beyond the mission's 150 s clock.
  ASSERT_TRUE(RunUntil([&] { return Shown("LevelManager", "LoseMenu"); }, 160.0)) << "no lose menu";
  EXPECT_TRUE(Shown("LevelManager", "OutOfTime"));
  EXPECT_FALSE(runtime().levels().IsCompleted("Mission3"));
  EXPECT_FALSE(Flag("Mission3", "star_1"));
  EXPECT_EQ(world().TimeScale(), 0.f);

  ASSERT_TRUE(Tap("LevelManager", "RetryButtonPressed"));
  EXPECT_EQ(store().GetInt("playerMoneyGained"), 0);
  // The scene name is Mission3 before and after a retry, so only the load counter shows that it
  // was loaded again.
  const std::uint64_t loads = ui().sceneLoads();
  ASSERT_TRUE(RunUntil([&] { return ui().sceneLoads() != loads; }, 1.0))
      << "retry did not reload the mission";
  Frames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Mission3");
  EXPECT_EQ(Int("LevelManager", "EnimesToKill"), 0);
  EXPECT_EQ(Int("LevelManager", "randomEnimes"), 7);
  EXPECT_FALSE(Shown("LevelManager", "LoseMenu"));
  EXPECT_EQ(world().TimeScale(), 1.f);
  // The kill money of the lost try stays earned.
  EXPECT_EQ(Money(), money);
}

TEST_F(PlayerJourneyTest, DyingFadesToTheLoseMenuWithoutOutOfTime) {
  FirstRunToMainMenu();
  StartMission("Mission4");
  fps().SetAiEnabled(false);
  Advance(1.0);
  runtime().ads().SetReady("video", true);
  // The count may have no entry before the first show, so its presence is checked before at() is
  // called.
  const int adsBefore = runtime().ads().shows().count("video") ? runtime().ads().shows().at("video") : 0;
  std::string error;
  ASSERT_TRUE(fps().HurtPlayer(100.f, &error)) << error;
  EXPECT_LE(fps().Player().health, 0.f);
  Advance(0.5);
  EXPECT_FALSE(Shown("LevelManager", "LoseMenu"));  // still fading to black
  ASSERT_TRUE(RunUntil([&] { return Shown("LevelManager", "LoseMenu"); }, 2.0)) << "no lose menu after death";
  // Tells this loss from the one by the clock, which shows the same menu with OutOfTime.
  EXPECT_FALSE(Shown("LevelManager", "OutOfTime"));
  EXPECT_FALSE(Shown("LevelManager", "WonMenu"));
  EXPECT_EQ(world().TimeScale(), 0.f);
  EXPECT_EQ(runtime().ads().shows().at("video"), adsBefore + 1);
  EXPECT_FALSE(runtime().levels().IsCompleted("Mission4"));
  // Nothing more happens while the lose menu is shown.
  Advance(5.0);
  EXPECT_FALSE(Shown("LevelManager", "WonMenu"));
  ASSERT_TRUE(Tap("LevelManager", "menuButtonPressed"));
  EXPECT_TRUE(ReachScene("LevelMenu", 1.0));
}

TEST_F(PlayerJourneyTest, ARewardedVideoOnTheMainMenuPaysOnlyWhenWatchedToTheEnd) {
  FirstRunToMainMenu();
  Advance(0.6);  // the ads service readies its videos
  ASSERT_TRUE(runtime().ads().IsReady("rewardedVideo"));
  const std::int32_t before = Money();

  // The result has to be chosen before the tap that shows the video.
  runtime().ads().SetNextResult(ShowResult::Skipped);
  ASSERT_TRUE(Tap("RewardedVideoAds", "ShowRewardedAd"));
  Frames(2);
  EXPECT_EQ(Money(), before);
  EXPECT_TRUE(Logged(LogLevel::Info, "The ad was skipped before reaching the end."));

  runtime().ads().SetNextResult(ShowResult::Finished);
  ASSERT_TRUE(Tap("RewardedVideoAds", "ShowRewardedAd"));
  EXPECT_EQ(Money(), before);  // the result arrives with the next frame
  Frames(2);
  EXPECT_EQ(Money(), before + 1000);
  EXPECT_EQ(store().GetInt("playerMoney"), before + 1000);
}

TEST_F(PlayerJourneyTest, TheDoubleRewardVideoDoublesTheMissionMoneyOnce) {
  FirstRunToMainMenu();
  WinMission1After(1.0);
  runtime().ads().SetReady("rewardedVideo", true);
  // Read after the win and before the video, so it holds the undoubled amount: 250 would have to
  // become 500.
  const std::int32_t gained = Int("Variables", "playerMoneyGained");
  ASSERT_TRUE(Tap("DoubleRewardVideoAds", "Show2xRewardedAd"));
  Frames(2);
  EXPECT_EQ(Int("Variables", "playerMoneyGained"), 2 * gained);
  // The button is gone and cannot be pressed, which is what limits the doubling to one.
  EXPECT_FALSE(Shown("DoubleRewardVideoAds", "DoubleMoneyButton"));
  EXPECT_FALSE(ui().CanPressBound("DoubleRewardVideoAds", "Show2xRewardedAd"));
}

TEST_F(PlayerJourneyTest, AHealthPackFromTheHudHealsAndIsSpent) {
  FirstRunToMainMenu();
  StartMission("Mission2");
  fps().SetAiEnabled(false);
  Advance(1.0);
  std::string error;
  // The player has to be hurt first, because at full health the button refuses the press, as the
  // last check shows.
  ASSERT_TRUE(fps().HurtPlayer(70.f, &error)) << error;
  Frames(1);
  const std::int32_t packs = Int("Variables", "totalHealthPacks");
  ASSERT_GE(packs, 1);
  ASSERT_TRUE(Tap("HealthButton_Script", "addhealth"));
  EXPECT_FLOAT_EQ(fps().Player().health, 100.f);
  EXPECT_EQ(Int("Variables", "totalHealthPacks"), packs - 1);
  // Checked without a frame in between: the spent pack is saved by the tap itself.
  EXPECT_EQ(store().GetInt("totalHealthPacks"), packs - 1);
  Frames(1);
  EXPECT_FALSE(ui().CanPressBound("HealthButton_Script", "addhealth"));  // full health
}

}  // namespace
}  // namespace centurion::test
