// Interstitial and rewarded videos through the simulated ads service.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "game/ads/VideoAdManager.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "runtime/ads/SimulatedAds.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Two independent buttons share this scene: FreeMoneyButton pays a fixed amount, while
// DoubleMoneyButton doubles the mission gain. The DoubleMoneyButton field gives the button's full
// path, the same one the tests use to press it.
constexpr const char* kRewardScene = R"({"objects": [
    {"name": "Rewards", "components": [{"class": "RewardedVideoAds"}]},
    {"name": "ResultScreen", "components": [{"class": "DoubleRewardVideoAds",
        "fields": {"DoubleMoneyButton": "ResultScreen/DoubleMoneyButton"}}],
     "children": [
        {"name": "DoubleMoneyButton", "button": {"onClick": ["DoubleRewardVideoAds.Show2xRewardedAd"]}}]},
    {"name": "FreeMoneyButton", "button": {"onClick": ["RewardedVideoAds.ShowRewardedAd"]}}]})";

class AdsTest : public test::GameFixture {
 protected:
  // A placement with no recorded show has no entry in the map and counts as 0.
  int Shows(const std::string& placement) {
    const auto& shows = runtime().ads().shows();
    const auto it = shows.find(placement);
    return it == shows.end() ? 0 : it->second;
  }
  // Makes both placements ready, so a test that needs one missing has to switch it off after this
  // call.
  void ReadyAds() {
    runtime().ads().Initialize("test-game");
    runtime().ads().SetReady("video", true);
    runtime().ads().SetReady("rewardedVideo", true);
  }
};

// Counts what reaches the service, to see how often the game initialises it.
class CountingAds final : public AdsService {
 public:
  // Returns the flag that Initialize sets, so code that asks first sees the service as initialised
  // when the second scene loads.
  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string& id) override {
    ++initializeCalls;
    initialized = true;
    lastId = id;
  }
  // Nothing is ever ready and each Show is refused, so no video can start while this service is
  // installed.
  bool IsReady() const override { return false; }
  bool IsReady(const std::string&) const override { return false; }
  bool Show(const std::string&) override { return false; }
  bool Show(const std::string&, LifeToken, std::function<void(ShowResult)>) override { return false; }
  bool initialized = false;
  int initializeCalls = 0;
  std::string lastId;
};

TEST_F(AdsTest, TheServiceIsInitialisedOncePerRunWithoutLoggingTheIdentifier) {
  CountingAds counting;
  AdsService* simulated = services().ads;
  services().ads = &counting;
  LoadJson("First", R"({"objects": [{"name": "Ads", "components": [{"class": "AdsInitialization",
      "fields": {"Initialization_ID": "game-id-31337"}}]}]})");
  LoadJson("Second", R"({"objects": [{"name": "Ads", "components": [{"class": "AdsInitialization",
      "fields": {"Initialization_ID": "other-id-4242"}}]}]})");
  Frames(2);
  // Put back before the checks, because `counting` lives on this function's stack and services()
  // must not keep pointing to it.
  services().ads = simulated;
  EXPECT_EQ(counting.initializeCalls, 1);
  // The second scene carries another identifier, so this also shows that the call which got
  // through was the first scene's.
  EXPECT_EQ(counting.lastId, "game-id-31337");
  // Searches for the digits alone, so a line that prints only part of an identifier is caught as
  // well.
  for (const auto& line : Log()) {
    EXPECT_EQ(line.text.find("31337"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("4242"), std::string::npos) << line.text;
  }
}

TEST_F(AdsTest, AnInterstitialIsShownOnlyWhenOneIsReady) {
  VideoAdManager::showVideoAd();  // not initialised
  runtime().ads().Initialize("test-game");
  runtime().ads().SetReady("video", false);
  VideoAdManager::showVideoAd();  // not ready
  EXPECT_EQ(Shows("video"), 0);
  EXPECT_TRUE(Log().empty());  // and nothing said about it

  runtime().ads().SetReady("video", true);
  VideoAdManager::showVideoAd();
  EXPECT_EQ(Shows("video"), 1);
  const auto lines = Log();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
}

TEST_F(AdsTest, TheMainMenuInterstitialIsRequestedOnceTwoSecondsAfterTheSceneStarts) {
  ReadyAds();
  const std::string scene =
      R"({"objects": [{"name": "Ads", "components": [{"class": "VideoAdManager_MainMenu"}]}]})";
  LoadJson("MainMenuAds", scene);
  Frames(120);  // the first tick, at frame 1, schedules it 2 s of game time later
  EXPECT_EQ(Shows("video"), 0);
  Frames(1);
  EXPECT_EQ(Shows("video"), 1);
  Frames(300);
  EXPECT_EQ(Shows("video"), 1);

  // Not ready at that moment: none in this visit, and no retry; the next visit asks again.
  LoadJson("MainMenuAds", scene);
  runtime().ads().SetReady("video", false);
  Frames(121);
  runtime().ads().SetReady("video", true);
  Frames(300);
  EXPECT_EQ(Shows("video"), 1);
  LoadJson("MainMenuAds", scene);
  Frames(121);
  EXPECT_EQ(Shows("video"), 2);

  // A rewarded video asked for in the frame before: its result comes after the menu's
  // request in that frame, so no video is ready then and none is shown, unsaid.
  LoadJson("MainMenuAds", scene);
  Frames(120);
  Log();
  auto owner = std::make_shared<const int>(0);
  ASSERT_TRUE(runtime().ads().Show("rewardedVideo", owner, [](ShowResult) {}));
  Frames(1);
  EXPECT_EQ(Shows("video"), 2);
  for (const auto& line : Log()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    ShowResult result;
    LogLevel level;
    const char* line;
    std::int32_t money;
  };
  // Each case starts from 500, so only the finished video, worth 1000, ends at 1500.
  const Case cases[] = {
      {ShowResult::Finished, LogLevel::Info, "The ad was successfully shown.", 1500},
      {ShowResult::Skipped, LogLevel::Info, "The ad was skipped before reaching the end.", 500},
      {ShowResult::Failed, LogLevel::Error, "The ad failed to be shown.", 500},
  };
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Reset for each case, so that the payment of the finished video does not carry over into the
    // next one.
    Variables::playerMoney = 500;
    runtime().ads().SetNextResult(c.result);
    Log();
    ASSERT_TRUE(Press("FreeMoneyButton"));
    EXPECT_EQ(Variables::playerMoney, 500);  // the result comes with the next frame
    Frames(1);
    EXPECT_EQ(Variables::playerMoney, c.money);
    EXPECT_TRUE(Logged(c.level, c.line));
    Frames(5);
    EXPECT_EQ(Variables::playerMoney, c.money);  // once per video
  }
  // Skipped and failed videos count as shows too; only the payment depends on the result.
  EXPECT_EQ(Shows("rewardedVideo"), 3);
}

TEST_F(AdsTest, NoRewardedVideoIsShownWhenNoneIsReady) {
  ReadyAds();
  runtime().ads().SetReady("rewardedVideo", false);
  LoadJson("Rewards", kRewardScene);
  // Both amounts are non-zero so that a wrong payment would be visible: the free video would give
  // 1500 and the doubling a gain of 160.
  Variables::playerMoney = 500;
  Variables::playerMoneyGained = 80;
  Log();
  // Both presses succeed, so the unchanged amounts below come from the missing video and not from
  // a button that could not be pressed.
  ASSERT_TRUE(Press("FreeMoneyButton"));
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(2);
  EXPECT_EQ(Shows("rewardedVideo"), 0);
  EXPECT_EQ(Variables::playerMoney, 500);
  EXPECT_EQ(Variables::playerMoneyGained, 80);
  EXPECT_TRUE(Log().empty());
}

TEST_F(AdsTest, TheRewardIsDroppedWhenItsSceneIsGoneFirst) {
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  Variables::playerMoney = 500;
  ASSERT_TRUE(Press("FreeMoneyButton"));
  // The scene is replaced after the press but before the frame that delivers the result, so the
  // component that asked for the video is gone when the result arrives.
  LoadJson("Elsewhere", R"({"objects": [{"name": "Empty"}]})");
  Frames(2);
  EXPECT_EQ(Variables::playerMoney, 500);
  EXPECT_FALSE(runtime().ads().awaitingResult());  // the next scene's videos are not held up
}

TEST_F(AdsTest, TheDoubleRewardDoublesTheMissionMoneyAndHidesItsButton) {
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  // Kept for the whole test, so that the button can be inspected and switched on again after it
  // has been hidden.
  GameObject* button = Find("ResultScreen/DoubleMoneyButton");
  Variables::playerMoney = 5000;
  Variables::playerMoneyGained = 250;

  // Skipped and failed come before finished, because only a finished video hides the button and
  // ends the attempts.
  runtime().ads().SetNextResult(ShowResult::Skipped);
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Info, "The ad was skipped before reaching the end."));
  EXPECT_EQ(Variables::playerMoneyGained, 250);
  EXPECT_TRUE(button->activeSelf());  // the player may try again

  runtime().ads().SetNextResult(ShowResult::Failed);
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Error, "The ad failed to be shown."));
  EXPECT_EQ(Variables::playerMoneyGained, 250);

  runtime().ads().SetNextResult(ShowResult::Finished);
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Info, "The ad was successfully shown."));
  // The gain of 250 doubles to 500, and the added 250 raises the balance from 5000 to 5250.
  EXPECT_EQ(Variables::playerMoneyGained, 500);
  EXPECT_EQ(Variables::playerMoney, 5250);  // the doubled part is paid, not only shown
  EXPECT_FALSE(button->activeSelf());
  // A hidden button cannot be pressed, which is why the steps below activate it again first.
  EXPECT_FALSE(Press("ResultScreen/DoubleMoneyButton"));

  // Shown again, a second finished video doubles again; nothing stays nothing.
  button->SetActive(true);
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  EXPECT_EQ(Variables::playerMoneyGained, 1000);
  button->SetActive(true);
  // Doubling zero adds nothing, even though the video was watched to its end.
  Variables::playerMoneyGained = 0;
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  EXPECT_EQ(Variables::playerMoneyGained, 0);
}

TEST_F(AdsTest, RewardsStopAtTheLargestAmount) {
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  // Both sums would overflow 32 bits. The free video's 1000 passes the limit by 990, and the gain
  // of 1073741830 doubles to 2147483660, 13 above the largest value.
  Variables::playerMoney = kMax - 10;
  Variables::playerMoneyGained = kMax / 2 + 7;
  ASSERT_TRUE(Press("FreeMoneyButton"));
  Frames(1);
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  // The doubled part is paid into a balance that is already full, so this also covers adding to
  // the limit itself.
  EXPECT_EQ(Variables::playerMoney, kMax);
  EXPECT_EQ(Variables::playerMoneyGained, kMax);
}

TEST_F(AdsTest, ARewardIsSavedAtOnceSoAPanelThatLoadsCannotTakeItBack) {
  Load("MainMenu");
  Advance(0.6);  // the service's videos are ready
  // Read after the scene has loaded, so the test does not depend on the balance the menu starts
  // with.
  const std::int32_t before = Variables::playerMoney;
  ASSERT_TRUE(Press("Canvas/TopBar/WatchVideoButton"));
  Frames(1);
  EXPECT_EQ(Variables::playerMoney, before + 1000);
  // Checked before the settings panel opens, so the stored value can only come from the reward and
  // not from something the panel does.
  EXPECT_EQ(prefs().GetInt("playerMoney"), before + 1000);
  // The settings panel's first start loads the stored variables.
  ASSERT_TRUE(Press("Canvas/mainMenu/SettingsButton"));
  Frames(1);
  EXPECT_EQ(Variables::playerMoney, before + 1000);
  EXPECT_EQ(prefs().GetInt("playerMoney"), before + 1000);

  // The doubled gain likewise, on the result screen.
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  Variables::playerMoney = 5000;
  Variables::playerMoneyGained = 220;
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  Frames(1);
  // The gain and the balance must both be stored: 220 doubles to 440, and the added 220 makes
  // 5220.
  EXPECT_EQ(prefs().GetInt("playerMoneyGained"), 440);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 5220);
}

TEST_F(AdsTest, ARewardButtonIgnoresPressesWhileItsVideoAwaitsItsResult) {
  ReadyAds();
  LoadJson("Rewards", kRewardScene);
  Variables::playerMoney = 5000;
  Variables::playerMoneyGained = 220;
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));
  ASSERT_TRUE(Press("ResultScreen/DoubleMoneyButton"));  // the button hides only with the result
  ASSERT_TRUE(Press("FreeMoneyButton"));                 // another video while one awaits: none is ready
  Frames(1);
  EXPECT_EQ(Shows("rewardedVideo"), 1);
  EXPECT_EQ(Variables::playerMoneyGained, 440);
  EXPECT_EQ(Variables::playerMoney, 5220);
  for (const auto& line : Log()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;

  // The other button was not left waiting: its next press shows a video and pays once.
  ASSERT_TRUE(Press("FreeMoneyButton"));
  ASSERT_TRUE(Press("FreeMoneyButton"));
  Frames(3);
  EXPECT_EQ(Shows("rewardedVideo"), 2);
  EXPECT_EQ(Variables::playerMoney, 6220);
}

TEST_F(AdsTest, TheServiceShowsOneVideoAtATime) {
  ReadyAds();
  int calls = 0;
  auto owner = std::make_shared<const int>(0);
  auto& ads = runtime().ads();
  EXPECT_TRUE(ads.Show("rewardedVideo", owner, [&](ShowResult) { ++calls; }));
  EXPECT_TRUE(ads.awaitingResult());
  // Every placement says it is not ready meanwhile; a show asked for all the same is refused.
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.Show("rewardedVideo", owner, [&](ShowResult) { calls += 100; }));
  EXPECT_FALSE(ads.Show("video"));
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ads.awaitingResult());
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_EQ(Shows("rewardedVideo"), 1);
  EXPECT_EQ(Shows("video"), 0);

  // A handler dropped with its owner still frees the service.
  auto gone = std::make_shared<const int>(0);
  EXPECT_TRUE(ads.Show("rewardedVideo", gone, [&](ShowResult) { calls += 10; }));
  gone.reset();
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ads.Show("video"));
  Frames(1);
  EXPECT_EQ(calls, 1);
}

// With video timing (the window), a rewarded video plays for its length: watched to
// the end it pays, skipped (only once it may be) it pays nothing, and the next video
// is ready only after the load delay.
TEST_F(AdsTest, ATimedVideoPaysWhenWatchedToTheEndNothingWhenSkippedAndTheNextLoadsAfterADelay) {
  struct Case {
    const char* way;
    double endAt;  // seconds after the show
    bool skipped;
    std::int32_t paid;
  };
  for (const Case& c : {Case{"watched", 10.0, false, 1000}, Case{"skipped", 3.0, true, 0}}) {
    SCOPED_TRACE(c.way);
    LoadJson("MainMenu", kRewardScene);
    ReadyAds();
    runtime().ads().SetVideoTiming(rt::SimulatedAds::VideoTiming{10.0, 3.0, 5.0});
    Frames(1);
    Variables::playerMoney = 0;
    ASSERT_TRUE(Press("FreeMoneyButton"));
    Frames(2);
    EXPECT_EQ(Variables::playerMoney, 0) << "the video plays; nothing is paid yet";
    EXPECT_FALSE(runtime().ads().IsReady("rewardedVideo")) << "no second video while one plays";
    EXPECT_FALSE(runtime().ads().EndVideo(c.skipped)) << "too early to end it this way";
    Advance(c.endAt);
    ASSERT_TRUE(runtime().ads().EndVideo(c.skipped));
    Frames(1);
    EXPECT_EQ(Variables::playerMoney, c.paid);
    EXPECT_FALSE(runtime().ads().IsReady("rewardedVideo")) << "the next video is still loading";
    Advance(5.0);
    EXPECT_TRUE(runtime().ads().IsReady("rewardedVideo"));
  }
}

}  // namespace
}  // namespace centurion
