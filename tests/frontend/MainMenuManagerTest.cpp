// The main menu: first run, the stored mute state, the per-frame quality, money
// and save, the panel table, Back's wait, and the buttons that lead elsewhere.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/RegisterGame.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/Setting_script.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Covers the main menu from load to exit: first run or later run, stored mute and quality, the
// save on each frame, the panels behind each button and the scene changes. State comes from the
// saved preferences and from the static Variables, so a test prepares these before LoadMenu. Tests
// that don't concern the first run often store the returning-player flag, which keeps the starting
// kit out. Most buttons are checked right after the press, while Back needs 0.1 s of scaled time.
class MainMenuManagerTest : public GameFixture {
 protected:
  void LoadMenu() {
    Load("MainMenu");
    menu = Get<MainMenuManager>("MainMenuController");
    ASSERT_NE(menu, nullptr);
  }
  // A returning player: the first run happened in an earlier run of the game.
  void StoreReturningPlayer() { prefs().SetInt("FIRSTTIMEOPENING", 0); }

  // The order is a contract with the strings in the panel table below: character i of a string
  // describes entry i here, so a change to one needs the same change in the other.
  std::array<GameObject*, 10> Panels() const {
    return {menu->mainMenu,
            menu->WeaponMainMenu,
            menu->SubmainPanal,
            menu->ShopPanal,
            menu->SettingPanal,
            menu->MapPanal,
            menu->WeaponsPanal,
            menu->GearsPanal,
            menu->WeaponsPanalButtonBackG,
            menu->GearsPanalButtonBackG};
  }

  MainMenuManager* menu = nullptr;
};

TEST_F(MainMenuManagerTest, FirstRunGivesTheStartingKitAndSettingsAndSavesThem) {
  Variables::playerMoney = 5;  // overwritten by the first-run values
  LoadMenu();
  EXPECT_TRUE(Logged(LogLevel::Info, "First Time Opening"));
  EXPECT_TRUE(menu->firstTimetext->activeSelf());
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs().GetInt("FIRSTTIMEOPENING", -1), 0);
  EXPECT_EQ(prefs().GetInt("SelectedQuality"), 2);
  EXPECT_EQ(prefs().GetInt("FrameRates"), 2);
  EXPECT_EQ(Variables::playerMoney, 10000);
  EXPECT_EQ(Variables::totalHealthPacks, 3);
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::SensitivityValue, 3.0f);
  EXPECT_EQ(Variables::SmoothnessValue, 0.3f);
  EXPECT_EQ(prefs().GetInt("savedVariable"), 1);
  EXPECT_EQ(prefs().GetInt("playerMoney"), 10000);
  // The exact comparison holds only while the value passes through the store without any
  // arithmetic.
  EXPECT_EQ(prefs().GetFloat("SmoothnessValue"), 0.3f);
  // The first screen is the one the scene set up.
  EXPECT_TRUE(menu->mainMenu->activeSelf());
  EXPECT_FALSE(menu->SubmainPanal->activeSelf());
}

TEST_F(MainMenuManagerTest, TheNextRunKeepsWhatWasLoadedAndLeavesTheWelcomeTextHidden) {
  LoadMenu();
  Variables::playerMoney = 4000;  // spent in the shop
  Frames(1);                      // the frame tick saves it
  Restart();
  ResetGameStatics();  // a new run starts from the defaults
  LoadMenu();
  EXPECT_TRUE(Logged(LogLevel::Info, "NOT First Time Opening"));
  // Logged has to match the whole line here, since this text is also the end of the line for a
  // later run.
  EXPECT_FALSE(Logged(LogLevel::Info, "First Time Opening"));
  EXPECT_FALSE(menu->firstTimetext->activeSelf());
  // The statics were reset after the restart, so 4000 can only have come from the saved
  // preferences.
  EXPECT_EQ(Variables::playerMoney, 4000);
  EXPECT_EQ(Variables::SensitivityValue, 3.0f);
}

TEST_F(MainMenuManagerTest, OnlyAnAbsentOrOneFirstTimeFlagIsAFirstRun) {
  // Absent and 1 mean a first run; 0 and the odd values 2, -1 and 100 mean a later one.
  const std::optional<std::int32_t> flags[] = {std::nullopt, 1, 0, 2, -1, 100};
  for (const auto& flag : flags) {
    SCOPED_TRACE(flag ? std::to_string(*flag) : "absent");
    // The menu of the previous round has saved its values and filled the statics, so both are
    // cleared before the next flag is tried.
    prefs().DeleteAll();
    Variables::ResetToDefaults();
    if (flag) prefs().SetInt("FIRSTTIMEOPENING", *flag);
    // Called to drop the lines logged so far; otherwise a first run from an earlier round could
    // satisfy the checks of this one.
    Log();
    LoadMenu();
    const bool firstRun = !flag || *flag == 1;
    EXPECT_EQ(Logged(LogLevel::Info, "First Time Opening"), firstRun);
    EXPECT_EQ(Logged(LogLevel::Info, "NOT First Time Opening"), !firstRun);
    // With the store wiped, a later run finds no saved money and stays at the default of 0.
    EXPECT_EQ(Variables::playerMoney, firstRun ? 10000 : 0);
    EXPECT_EQ(menu->firstTimetext->activeSelf(), firstRun);
    // This key is written by the first run only, so its presence shows which branch ran.
    EXPECT_EQ(prefs().HasKey("FrameRates"), firstRun);
  }
}

TEST_F(MainMenuManagerTest, StoredMuteStateSetsTheToggleAndOneMeansMutedAgain) {
  const std::optional<std::int32_t> states[] = {std::nullopt, 0, 1, 2};
  for (const auto& state : states) {
    SCOPED_TRACE(state ? std::to_string(*state) : "absent");
    prefs().DeleteAll();
    // The pause is put back by hand so that a muted round cannot pass its silence on to the next.
    world().SetAudioPaused(false);
    if (state) prefs().SetInt("MuteState", *state);
    LoadMenu();
    const bool muted = state && *state == 1;
    // The toggle is on when sound is on, the reverse of the stored state; absent, 0 and 2 all
    // count as sound on.
    EXPECT_EQ(menu->toggleAudioMute->isOn(), !muted);
    // Turning the toggle off notifies the settings panel, whose mute pauses the audio again.
    const auto settings = world().ComponentsOfClass("Setting_script");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(static_cast<Setting_script*>(settings.front())->isMute, muted);
    EXPECT_EQ(engine().AudioPaused(), muted);
    // Loading leaves the stored value as it was: an absent key still reads as -1, and 2 stays 2
    // rather than becoming 0.
    EXPECT_EQ(prefs().GetInt("MuteState", -1), state ? (muted ? 1 : *state) : -1);
  }
}

TEST_F(MainMenuManagerTest, EveryFrameAppliesTheStoredQualityShowsTheMoneyAndSaves) {
  StoreReturningPlayer();
  prefs().SetInt("SelectedQuality", 4);
  LoadMenu();
  Frames(1);
  EXPECT_EQ(engine().QualityLevel(), 4);
  EXPECT_EQ(menu->MoneyText->text(), "0");

  world().SetQualityLevel(1, true);  // applied again even when the key has not changed
  prefs().SetInt("SelectedQuality", 9);
  Variables::playerMoney = 1234567;
  Frames(1);
  EXPECT_EQ(engine().QualityLevel(), 5);  // the platform clamps
  // The field is read through the class registry, by the name it is registered under. It keeps the
  // stored 9, so the cut to 5 is seen only in the engine's level.
  const FieldInfo* qulityNum = GameRegistry().Find("MainMenuManager")->FindField("QulityNum");
  EXPECT_EQ(std::get<std::int32_t>(qulityNum->get(menu)), 9);
  EXPECT_EQ(menu->MoneyText->text(), "1234567");
  EXPECT_EQ(prefs().GetInt("playerMoney"), 1234567);

  // A debt is shown with its sign and not raised to 0.
  Variables::playerMoney = -25;
  Frames(1);
  EXPECT_EQ(menu->MoneyText->text(), "-25");
}

// The panel table: each column from an all-on and an all-off start, so that a
// dash (keep) is told apart from an on or an off.
TEST_F(MainMenuManagerTest, EachButtonAppliesItsColumnOfThePanelTable) {
  using Op = void (*)(MainMenuManager&);
  // One row of the table: a button's handler and what it does to the ten panels. The lambdas
  // capture nothing, which is what lets them convert to the plain function pointer Op.
  struct Column {
    const char* name;
    Op op;
    // '-' keep, '1' on, '0' off for: mainMenu, WeaponMainMenu, SubmainPanal, ShopPanal,
    // SettingPanal, MapPanal, WeaponsPanal, GearsPanal, WeaponsPanalButtonBackG, GearsPanalButtonBackG
    std::string_view changes;
    bool waits;  // Back acts when its routine resumes
  };
  // Read Play's "-110001010" from the left: mainMenu is kept, WeaponMainMenu and SubmainPanal go
  // on, ShopPanal, SettingPanal and MapPanal go off, WeaponsPanal goes on, GearsPanal off, and of
  // the two tab backgrounds the weapons one goes on and the gears one off.
  const Column columns[] = {
      {"Play", [](MainMenuManager& m) { m.PlayButtonPressed(); }, "-110001010", false},
      {"Shop", [](MainMenuManager& m) { m.ShopButtonPressed(); }, "0011001010", false},
      {"Settings", [](MainMenuManager& m) { m.SettingButtonPressed(); }, "-010101010", false},
      {"Map", [](MainMenuManager& m) { m.mapButtonPressed(); }, "0010011010", false},
      {"Back", [](MainMenuManager& m) { m.BackButtonPressed(); }, "1000001010", true},
      {"WeaponsTab", [](MainMenuManager& m) { m.WeaponsPanalbuttonPressed(); }, "------1010", false},
      {"GearsTab", [](MainMenuManager& m) { m.GearsPanalbuttonPressed(); }, "------0101", false},
  };
  StoreReturningPlayer();
  LoadMenu();
  for (const Column& column : columns) {
    for (bool start : {true, false}) {
      SCOPED_TRACE(std::string(column.name) + (start ? " from all on" : " from all off"));
      // Setting all ten panels before each press keeps the result of one row out of the next.
      for (GameObject* panel : Panels()) panel->SetActive(start);
      column.op(*menu);
      if (column.waits) Advance(0.1);
      const auto panels = Panels();
      for (std::size_t i = 0; i < panels.size(); ++i) {
        // Shop's first '0' expects mainMenu off from either start, while Play's '-' expects on
        // after all on and off after all off.
        const bool expected = column.changes[i] == '-' ? start : column.changes[i] == '1';
        EXPECT_EQ(panels[i]->activeSelf(), expected) << panels[i]->path();
      }
    }
  }
}

TEST_F(MainMenuManagerTest, BackShowsTheFirstScreenAfterATenthOfASecond) {
  StoreReturningPlayer();
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/mainMenu/PlayButton"));
  // The gears tab is opened so that Back's return to the weapons tab can be seen below.
  ASSERT_TRUE(Press("Canvas/SubmainPanal/GearsPanalButton"));
  EXPECT_TRUE(menu->WeaponMainMenu->activeSelf());
  EXPECT_TRUE(menu->mainMenu->activeSelf());  // Play leaves the first screen under it
  EXPECT_TRUE(menu->GearsPanal->activeSelf());
  ASSERT_TRUE(Press("Canvas/SubmainPanal/BackButton"));
  // Back's 0.1 s is six frames; after five nothing may have changed.
  Frames(5);
  EXPECT_TRUE(menu->SubmainPanal->activeSelf());
  Frames(1);
  EXPECT_FALSE(menu->SubmainPanal->activeSelf());
  EXPECT_FALSE(menu->WeaponMainMenu->activeSelf());
  EXPECT_TRUE(menu->mainMenu->activeSelf());
  EXPECT_TRUE(menu->WeaponsPanal->activeSelf());
  EXPECT_FALSE(menu->GearsPanal->activeSelf());
}

TEST_F(MainMenuManagerTest, ShopHidesTheFirstScreenAndBackBringsItBack) {
  StoreReturningPlayer();
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/mainMenu/ShopButton"));
  // Play leaves mainMenu on, so only a start from a panel like this one shows that Back really
  // turns it on.
  EXPECT_FALSE(menu->mainMenu->activeSelf());
  EXPECT_TRUE(menu->ShopPanal->activeInHierarchy());
  menu->BackButtonPressed();
  Advance(0.1);
  EXPECT_TRUE(menu->mainMenu->activeSelf());
  EXPECT_FALSE(menu->ShopPanal->activeSelf());
}

TEST_F(MainMenuManagerTest, BacksWaitStandsStillWhileTheGameIsPaused) {
  StoreReturningPlayer();
  LoadMenu();
  // The map button hides mainMenu, which makes its return the sign that Back's routine has
  // resumed.
  menu->mapButtonPressed();
  menu->BackButtonPressed();
  world().SetTimeScale(0.f);
  Frames(120);
  EXPECT_FALSE(menu->mainMenu->activeSelf());
  world().SetTimeScale(1.f);
  // None of the wait passed during the pause, so all six frames are still due.
  Frames(6);
  EXPECT_TRUE(menu->mainMenu->activeSelf());
}

TEST_F(MainMenuManagerTest, LevelMenuShowsTheLoadingOverlayAndLoadsTwoFramesLater) {
  StoreReturningPlayer();
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/mainMenu/PlayButton"));
  // This button lies inside SubmainPanal and WeaponMainMenu, which the Play press above has
  // opened.
  ASSERT_TRUE(Press("Canvas/SubmainPanal/WeaponMainMenu/LevelMenuButton"));
  EXPECT_TRUE(menu->loadingPanal->activeSelf());
  // The overlay gets one full frame before the scene is replaced at the second.
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "MainMenu");
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "LevelMenu");
}

TEST_F(MainMenuManagerTest, MoreGamesOpensItsLinkAndARefusedLinkIsOneErrorLine) {
  StoreReturningPlayer();
  LoadMenu();
  ASSERT_TRUE(Press("Canvas/mainMenu/MoreGamesButton"));
  ASSERT_EQ(world().openedUrls().size(), 1u);
  EXPECT_EQ(world().openedUrls().front(), menu->MoreGamesUrl);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the link begins with https.
  EXPECT_EQ(menu->MoreGamesUrl.rfind("https://", 0), 0u);

  menu->MoreGamesUrl = "javascript:alert(1)";
  // Earlier lines are dropped, so the count below covers the refused link alone.
  Log();
  menu->MoreGames();
  EXPECT_EQ(world().openedUrls().size(), 1u);
  int errors = 0;
  // The comparison adds 1 for an error line and 0 for any other.
  for (const auto& line : Log()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(MainMenuManagerTest, QuitAndTheQuietButtons) {
  StoreReturningPlayer();
  LoadMenu();
  menu->RequestRating();
  menu->ShareURL();
  EXPECT_TRUE(world().openedUrls().empty());
  EXPECT_FALSE(world().quitRequested());
  ASSERT_TRUE(Press("Canvas/mainMenu/QuitButton"));
  // Quitting is only recorded as a request, so the test carries on and can read it.
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(MainMenuManagerTest, TheTestScenesLoadAtTheNextFrame) {
  StoreReturningPlayer();
  LoadMenu();
  menu->loadTestScene();
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "Level1");
  // The scene change has replaced the old menu, so the pointer must be fetched again before the
  // next call.
  LoadMenu();
  menu->loadTestScene1();
  Frames(1);
  EXPECT_EQ(engine().ActiveSceneName(), "Level2");
}

TEST_F(MainMenuManagerTest, ASceneChangeEndsAPendingBack) {
  StoreReturningPlayer();
  LoadMenu();
  menu->BackButtonPressed();
  // The scene is replaced at the second frame, four before Back's routine is due, so the routine
  // must end with the menu it belongs to.
  menu->LevelMenu();
  Frames(10);  // the routine would have resumed at the sixth frame; no crash, no effect
  EXPECT_EQ(engine().ActiveSceneName(), "LevelMenu");
}

}  // namespace
}  // namespace centurion::test
