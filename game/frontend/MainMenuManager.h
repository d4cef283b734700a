#pragma once
// The main menu's controller.
//
// At start it loads the player variables, gives a first-time player (stored
// "FIRSTTIMEOPENING" absent or 1) the starting equipment, money and settings, and
// sets the sound toggle from "MuteState". Every frame it applies the stored
// quality level, shows the money and saves the player variables, so any change
// made while the menu is open reaches the store within one frame. Its buttons
// switch panels (all changes of one button in the same frame; Back 0.1 s later so
// its click is heard) and lead on to the level menu, links, test scenes and quit.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class MainMenuManager : public Component {
 public:
  std::string UrlToShare;
  std::string MoreGamesUrl;
  Label* MoneyText = nullptr;
  GameObject* mainMenu = nullptr;
  GameObject* WeaponMainMenu = nullptr;
  GameObject* WeaponsPanal = nullptr;
  GameObject* GearsPanal = nullptr;
  GameObject* WeaponsPanalButtonBackG = nullptr;
  GameObject* GearsPanalButtonBackG = nullptr;
  GameObject* SubmainPanal = nullptr;
  GameObject* ShopPanal = nullptr;
  GameObject* SettingPanal = nullptr;
  GameObject* MapPanal = nullptr;
  GameObject* loadingPanal = nullptr;
  GameObject* firstTimetext = nullptr;
  Toggle* toggleAudioMute = nullptr;
  std::string appId;

  void Start() override;
  void Update() override;

  void PlayButtonPressed();
  void ShopButtonPressed();
  void SettingButtonPressed();
  void mapButtonPressed();
  void WeaponsPanalbuttonPressed();
  void GearsPanalbuttonPressed();
  void BackButtonPressed();
  // Shows the loading overlay and loads "LevelMenu" asynchronously.
  void LevelMenu();
  void MoreGames();
  void loadTestScene();
  void loadTestScene1();
  void Quit();
  void RequestRating();
  void ShareURL();

  // Waits 0.1 s, then shows the first screen again.
  Routine waitForClickSound();

  static void Register(Registry& r);

  // What one panel change does to one scene object.
  enum class PanelSet : std::uint8_t { Keep, On, Off };
  // One column of the panel table: a change for each panel, in field order.
  struct PanelColumn {
    PanelSet mainMenu, WeaponMainMenu, SubmainPanal, ShopPanal, SettingPanal, MapPanal, WeaponsPanal,
        GearsPanal, WeaponsPanalButtonBackG, GearsPanalButtonBackG;
  };

 private:
  void ApplyPanels(const PanelColumn& column);
  void RunFirstTimeSetUp();

  std::int32_t QulityNum = 0;
  std::int32_t firstRun = 0;
  PreferenceStore::Slot selectedQualitySlot_ = 0;
};

}  // namespace centurion
