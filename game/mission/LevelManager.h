#pragma once
// The mission controller. At scene start it loads the player variables, resets
// the mission state held in its statics, starts the opening fade and sets the
// mission up from the level name (spawner group, kill target, time limit). Every
// frame tick, paused or not, it refreshes the texts, saves the player variables
// (unless the save would change nothing) and counts the clock down; the first tick
// that ends with the kill target reached and the clock at 0 or more wins (stars,
// completed mark), the first that ends with the clock below 0 loses, and either
// ends the mission for good: one closing fade, one result routine, which 1 s of
// game time later shows the result screen, shows an interstitial and stops game
// time. The button operations run the pause, inventory and settings panels and
// leave the mission.
//
// The statics are the mission state that the kill accounting and the death fade
// share; the object statics point into the current mission scene and are cleared
// when its controller goes, so they never dangle.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/mission/CachedText.h"
#include "platform/Component.h"
#include "platform/EnemySpawnerGroups.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace centurion {

class Registry;

class LevelManager : public Component, public EnemySpawnerGroups {
 public:
  std::string UrlToShare;
  GameObject* InventoryPanal = nullptr;
  float time = 0.f;
  // The stars of this mission's win as recorded in the level service; 0 until won.
  std::int32_t starsWon = 0;
  static inline thread_local bool paused = false;
  static inline thread_local std::int32_t EnimesToKill = 0;
  static inline thread_local std::int32_t HeadShots = 0;
  static inline thread_local std::int32_t moneyGainedText = 0;
  // Set once the mission has its result (won, lost, death or restart request);
  // after that no other result may start.
  static inline thread_local bool missionEnded = false;

 private:
  std::int32_t randomEnimes = 0;
  // The texts of the frame tick, each formatted again only when its value changes,
  // and the labels they are shown on.
  CachedText<float> clockText_;
  CachedText<std::int32_t> popUpText_;
  CachedText<std::int32_t> moneyGainedText_;
  CachedText<std::int32_t> killsText_;
  CachedText<std::int32_t> headShotsText_;
  CachedText<std::pair<std::int32_t, std::int32_t>> targetText_;
  CachedText<std::string> levelText_;
  std::optional<float> wonAt_;  // the clock at the win
  CachedText<float> wonClockText_;
  struct Shown {
    ShownText popUp, moneyLose, moneyWon, killsLose, killsWon, timeLose, timeWon, headShotsLose, headShotsWon,
        levelLose, levelWon, target, time;
  } shown_;

 public:
  Image* fadeOutImage = nullptr;
  Image* fadeInImage = nullptr;
  GameObject* FadeInImage = nullptr;
  GameObject* OutOfTime = nullptr;
  Label* EnimiesText = nullptr;
  Label* TimeText = nullptr;
  Label* EnimiesKilledLoseMenuText = nullptr;
  Label* TimeLoseMenuText = nullptr;
  Label* HeadShotLoseMenuText = nullptr;
  Label* LevelNameLoseMenuText = nullptr;
  Label* MoneyGainedTextLoseMenu = nullptr;
  Label* EnimiesKilledWonMenuText = nullptr;
  Label* TimeWonMenuText = nullptr;
  Label* HeadShotWonMenuText = nullptr;
  Label* LevelNameWonMenuText = nullptr;
  Label* MoneyGainedTextWonMenu = nullptr;
  Label* EnemyKilled_PopUpText = nullptr;
  GameObject* EnemyKilled_PopUp = nullptr;
  static inline thread_local GameObject* EnemyKilled_PopUp1 = nullptr;
  GameObject* HeadShotPopUP = nullptr;
  static inline thread_local GameObject* HeadShotPopUP1 = nullptr;
  static inline thread_local GameObject* LoseMenu1 = nullptr;
  GameObject* LoseMenu = nullptr;
  GameObject* WonMenu = nullptr;
  GameObject* PauseMenu = nullptr;
  GameObject* SettingPanal = nullptr;
  std::vector<GameObject*> EnemySpawner;

  LevelManager() = default;
  ~LevelManager() override;

  // Lifecycle.
  void Start() override;
  void Update() override;

  // --- EnemySpawnerGroups ---
  const std::vector<GameObject*>& spawnerGroups() const override { return EnemySpawner; }

  // Fades.
  void FadeOut();
  void FadeIn();

  // Button operations.
  void PauseButtonClicked();
  void ResumeButtonPressed();
  void InventoryButtonPressed();
  void CanalButtonPressed();
  void SettingButtonPressed();
  void SettingBackButtonPressed();
  void RestartButtonPressed();
  void MainMenuButtonPressed();
  void menuButtonPressed();
  void ContinueButtonPressed();
  void RetryButtonPressed();
  void RequestRating();
  void ShareURL();

  // Routines.
  Routine Co_waitToShowWonMenu();
  Routine Co_waitToShowLoseMenu();
  Routine Co_ResumeButtonPressed();
  Routine Co_CanalButtonPressed();
  Routine Co_SettingButtonPressed();
  Routine Co_SettingBackButtonPressed();
  Routine Co_RestartButtonPressed();
  Routine Co_MainMenuButtonPressed();

  // Minutes ":" seconds of a clock value, as the clock texts show it: 2:05, 1:00 for
  // 59.6 s, 0:00 once the clock has run out.
  static std::string ClockText(float seconds);
  // Back to the start-of-run values.
  static void ResetStatics();
  static void Register(Registry& registry);

 private:
  void SetUpMission();
  // The texts of the frame tick after the save, in the screen's order.
  void RefreshTexts(VersionedText clock);
  void AwardStars(const std::string& level);
  // Clears the money earned in the mission and saves, before leaving it.
  static void ClearMoneyGainedAndSave();
};

}  // namespace centurion
