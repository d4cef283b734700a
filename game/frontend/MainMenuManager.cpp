/*
 * Drives the main menu from stored preferences, the shared player variables and a table of panel
 * changes. Start loads the variables first, then either fills in first-time values or leaves them
 * as loaded, and Update writes them back every frame. Panel buttons look up no current state: each
 * applies its own column through ApplyPanels, where Keep lets a column leave a panel as the
 * previous button left it. Back takes the same path after a short wait.
 */
#include "game/frontend/MainMenuManager.h"

#include <charconv>

#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

using Set = MainMenuManager::PanelSet;
// Short names for the three changes, so that the table below stays readable as columns.
constexpr Set K = Set::Keep;
constexpr Set On = Set::On;
constexpr Set Off = Set::Off;

// The panel table, one column per button. Every change except the two tabs
// selects the weapons tab again.
//                                         main WMenu Sub  Shop Sett Map  Weap Gear WBg  GBg
constexpr MainMenuManager::PanelColumn kPlay{K, On, On, Off, Off, Off, On, Off, On, Off};
// Turns the main menu off, unlike Play and Settings.
constexpr MainMenuManager::PanelColumn kShop{Off, Off, On, On, Off, Off, On, Off, On, Off};
// Keeps the main menu as it was: opened from the first screen it stays on, opened after Shop it
// stays off.
constexpr MainMenuManager::PanelColumn kSettings{K, Off, On, Off, On, Off, On, Off, On, Off};
constexpr MainMenuManager::PanelColumn kMap{Off, Off, On, Off, Off, On, On, Off, On, Off};
// Names every panel, with no Keep, so it reaches the same first screen from any state.
constexpr MainMenuManager::PanelColumn kBack{On, Off, Off, Off, Off, Off, On, Off, On, Off};
// The two tabs change only the last four entries, so they work inside whichever screen is open.
constexpr MainMenuManager::PanelColumn kWeaponsTab{K, K, K, K, K, K, On, Off, On, Off};
// The exact opposite of the weapons tab in those four entries, so one tab and its background are
// on at a time.
constexpr MainMenuManager::PanelColumn kGearsTab{K, K, K, K, K, K, Off, On, Off, On};

constexpr double kClickSoundWait = 0.1;

// Keep and an unassigned panel both end in no call at all.
void SetPanel(GameObject* panel, Set change) {
  if (panel && change != Set::Keep) panel->SetActive(change == Set::On);
}

}  // namespace

void MainMenuManager::Start() {
  // Resolved once because Update reads this preference every frame. The first-time set-up below
  // writes the same key by name, so the slot has to reflect writes made after it was resolved.
  selectedQualitySlot_ = prefs().Resolve("SelectedQuality");
  // Must come before the first-time values, which would otherwise be overwritten by the load, and
  // before the first Update, whose save would otherwise store variables that were never loaded.
  SavedVariables::Load();
  // The default of 1 makes an absent key count as a first opening. The set-up stores 0, so later
  // starts take the other branch.
  if (prefs().GetInt("FIRSTTIMEOPENING", 1) == 1) {
    RunFirstTimeSetUp();
  } else {
    LogInfo("NOT First Time Opening");
  }
  // The toggle's notification reaches the settings panel's mute.
  if (toggleAudioMute) toggleAudioMute->SetIsOn(prefs().GetInt("MuteState", 0) != 1);
}

// Stores the flag and settings as preferences directly, while equipment, sensitivity and money go
// into Variables and reach the store through the save at the end.
void MainMenuManager::RunFirstTimeSetUp() {
  if (firstTimetext) firstTimetext->SetActive(true);
  LogInfo("First Time Opening");
  prefs().SetInt("FIRSTTIMEOPENING", 0);
  prefs().SetInt("SelectedQuality", 2);
  prefs().SetInt("FrameRates", 2);
  Variables::totalHealthPacks = 3;
  Variables::totalGernades = 3;
  Variables::SensitivityValue = 3.0f;
  Variables::SmoothnessValue = 0.3f;
  Variables::playerMoney = 10000;
  SavedVariables::SaveVariables();
}

void MainMenuManager::Update() {
  // Read again each frame, so a quality chosen elsewhere takes effect without a restart of the
  // menu. An absent key gives level 0.
  QulityNum = prefs().GetInt(selectedQualitySlot_, 0);
  engine().SetQualityLevel(QulityNum, true);
  if (MoneyText) {
    // Sixteen characters hold any 32-bit value, since the longest, -2147483648, takes 11.
    // std::to_chars writes no terminator, so the text is passed on by its length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, Variables::playerMoney).ptr;
    MoneyText->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  SavedVariables::SaveVariables();
}

void MainMenuManager::PlayButtonPressed() { ApplyPanels(kPlay); }
void MainMenuManager::ShopButtonPressed() { ApplyPanels(kShop); }
void MainMenuManager::SettingButtonPressed() { ApplyPanels(kSettings); }
void MainMenuManager::mapButtonPressed() { ApplyPanels(kMap); }
void MainMenuManager::WeaponsPanalbuttonPressed() { ApplyPanels(kWeaponsTab); }
void MainMenuManager::GearsPanalbuttonPressed() { ApplyPanels(kGearsTab); }
void MainMenuManager::BackButtonPressed() { StartCoroutine(waitForClickSound()); }

void MainMenuManager::LevelMenu() {
  // Shown before the load begins, so the overlay covers the time the asynchronous load takes.
  if (loadingPanal) loadingPanal->SetActive(true);
  engine().LoadSceneAsync("LevelMenu");
}

void MainMenuManager::MoreGames() { engine().OpenURL(MoreGamesUrl); }
// The two test scenes are loaded directly, with no loading overlay.
void MainMenuManager::loadTestScene() { engine().LoadScene("Level1"); }
void MainMenuManager::loadTestScene1() { engine().LoadScene("Level2"); }
void MainMenuManager::Quit() { engine().Quit(); }
void MainMenuManager::RequestRating() {}
void MainMenuManager::ShareURL() {}

Routine MainMenuManager::waitForClickSound() {
  co_await WaitForSeconds(kClickSoundWait);
  ApplyPanels(kBack);
}

// Pairs each panel with the column entry of the same name. A new panel needs an entry in
// PanelColumn, a value in all seven columns at the matching position and a line here.
void MainMenuManager::ApplyPanels(const PanelColumn& c) {
  SetPanel(mainMenu, c.mainMenu);
  SetPanel(WeaponMainMenu, c.WeaponMainMenu);
  SetPanel(SubmainPanal, c.SubmainPanal);
  SetPanel(ShopPanal, c.ShopPanal);
  SetPanel(SettingPanal, c.SettingPanal);
  SetPanel(MapPanal, c.MapPanal);
  SetPanel(WeaponsPanal, c.WeaponsPanal);
  SetPanel(GearsPanal, c.GearsPanal);
  SetPanel(WeaponsPanalButtonBackG, c.WeaponsPanalButtonBackG);
  SetPanel(GearsPanalButtonBackG, c.GearsPanalButtonBackG);
}

void MainMenuManager::Register(Registry& r) {
  r.Class<MainMenuManager>("MainMenuManager")
      .Field("QulityNum", &MainMenuManager::QulityNum)
      .Field("UrlToShare", &MainMenuManager::UrlToShare)
      .Field("MoreGamesUrl", &MainMenuManager::MoreGamesUrl)
      .Field("MoneyText", &MainMenuManager::MoneyText)
      .Field("mainMenu", &MainMenuManager::mainMenu)
      .Field("WeaponMainMenu", &MainMenuManager::WeaponMainMenu)
      .Field("WeaponsPanal", &MainMenuManager::WeaponsPanal)
      .Field("GearsPanal", &MainMenuManager::GearsPanal)
      .Field("WeaponsPanalButtonBackG", &MainMenuManager::WeaponsPanalButtonBackG)
      .Field("GearsPanalButtonBackG", &MainMenuManager::GearsPanalButtonBackG)
      .Field("SubmainPanal", &MainMenuManager::SubmainPanal)
      .Field("ShopPanal", &MainMenuManager::ShopPanal)
      .Field("SettingPanal", &MainMenuManager::SettingPanal)
      .Field("MapPanal", &MainMenuManager::MapPanal)
      .Field("loadingPanal", &MainMenuManager::loadingPanal)
      .Field("firstTimetext", &MainMenuManager::firstTimetext)
      .Field("toggleAudioMute", &MainMenuManager::toggleAudioMute)
      .Field("appId", &MainMenuManager::appId)
      .Field("firstRun", &MainMenuManager::firstRun)
      .Operation("PlayButtonPressed", &MainMenuManager::PlayButtonPressed)
      .Operation("ShopButtonPressed", &MainMenuManager::ShopButtonPressed)
      .Operation("SettingButtonPressed", &MainMenuManager::SettingButtonPressed)
      .Operation("mapButtonPressed", &MainMenuManager::mapButtonPressed)
      .Operation("WeaponsPanalbuttonPressed", &MainMenuManager::WeaponsPanalbuttonPressed)
      .Operation("GearsPanalbuttonPressed", &MainMenuManager::GearsPanalbuttonPressed)
      .Operation("BackButtonPressed", &MainMenuManager::BackButtonPressed)
      .Operation("LevelMenu", &MainMenuManager::LevelMenu)
      .Operation("MoreGames", &MainMenuManager::MoreGames)
      .Operation("loadTestScene", &MainMenuManager::loadTestScene)
      .Operation("loadTestScene1", &MainMenuManager::loadTestScene1)
      .Operation("Quit", &MainMenuManager::Quit)
      .Operation("RequestRating", &MainMenuManager::RequestRating)
      .Operation("ShareURL", &MainMenuManager::ShareURL)
      .Operation("waitForClickSound", &MainMenuManager::waitForClickSound);
}

}  // namespace centurion
