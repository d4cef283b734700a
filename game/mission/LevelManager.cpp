/*
 * Runs one mission from its start to its result. Start resets the shared statics and lets
 * SetUpMission choose kill target, time limit and spawner group from the level name; Update then
 * refreshes the texts, takes the frame's time off the clock and decides between win and loss. The
 * kill count is a static that this code compares but does not raise. The first result sets
 * missionEnded, begins the closing fade and starts a routine that opens the result menu after a
 * wait in game time and then stops that time. The button handlers use similar short waits, so they
 * depend on the time scale being above 0.
 */
#include "game/mission/LevelManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/ads/VideoAdManager.h"
#include "game/mission/LevelNames.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

namespace {

// As long as the closing fade, so the result menu opens when the view is covered; a longer fade
// would still be running by then.
constexpr double kResultDelaySeconds = 1.0;
constexpr double kButtonDelaySeconds = 0.1;
constexpr float kOpeningFadeSeconds = 3.f;
constexpr float kClosingFadeSeconds = 1.f;

// The mission set-up table: per spawner group its kill target, time limit and the
// missions that use it. Every mission 1..100 appears exactly once.
struct GroupRow {
  // Kills that win the mission; copied to randomEnimes.
  std::int32_t killTarget;
  // Seconds on the clock at the start.
  float timeLimit;
  std::array<int, 9> missions;  // 0 ends a shorter list
};

// A row's position is also its index in the scene's EnemySpawner list, so rows cannot be moved
// without moving the spawners. Mission 16 stands in row 1: it activates EnemySpawner[1], asks for
// 6 kills and allows 150 s.
constexpr std::array<GroupRow, 15> kGroupRows = {{
    {5, 120.f, {1}},
    {6, 150.f, {2, 16, 41}},
    {7, 150.f, {3, 17, 22, 50, 69}},
    {8, 165.f, {4, 24, 34, 49, 59, 73, 84, 97}},
    {10, 190.f, {5, 19, 23, 42, 51, 68, 80, 94}},
    {11, 210.f, {6, 25, 33, 48, 58, 62, 76, 85, 92}},
    {12, 220.f, {7, 20, 26, 44, 55, 70, 83, 96}},
    {13, 230.f, {8, 30, 35, 39, 52, 67, 79, 93}},
    {14, 250.f, {9, 21, 27, 31, 53, 61, 74, 88, 91}},
    {15, 260.f, {10, 29, 36, 37, 46, 60, 77, 86}},
    {16, 270.f, {11, 28, 54, 63, 71, 82, 90, 99}},
    {17, 270.f, {12, 32, 45, 56, 66, 75, 89, 98}},
    {18, 300.f, {13, 18, 40, 47, 64, 78, 87, 95}},
    {19, 310.f, {14, 38, 43, 57, 65, 72, 81, 100}},
    {20, 320.f, {15}},
}};

// The default row, for any name that is not a mission: no group, a target drawn
// from [4, 10) and 150 s.
constexpr int kDefaultTargetMin = 4;
constexpr int kDefaultTargetEnd = 10;
constexpr float kDefaultTimeLimit = 150.f;

// Spawner group of each mission number; -1 for none.
constexpr std::array<int, 101> BuildGroupOfMission() {
  std::array<int, 101> group{};
  // A zeroed entry would mean row 0, a real group. Entry 0 is never filled in, so it keeps -1 and
  // stands for a level that is not a mission.
  for (int& g : group) g = -1;
  for (int row = 0; row < static_cast<int>(kGroupRows.size()); ++row)
    for (int mission : kGroupRows[static_cast<std::size_t>(row)].missions)
      if (mission != 0) group[static_cast<std::size_t>(mission)] = row;
  return group;
}
constexpr std::array<int, 101> kGroupOfMission = BuildGroupOfMission();

// BuildGroupOfMission would let the later row win for a number listed twice, and would leave a
// forgotten one at -1 and so on the default row. Counting here turns both into a compile error, as
// does a number above 100, which indexes outside the array during constant evaluation.
constexpr bool EveryMissionOnce() {
  std::array<int, 101> seen{};
  for (const GroupRow& row : kGroupRows)
    for (int mission : row.missions)
      if (mission != 0) ++seen[static_cast<std::size_t>(mission)];
  for (int n = 1; n <= 100; ++n)
    if (seen[static_cast<std::size_t>(n)] != 1) return false;
  return seen[0] == 0;
}
static_assert(EveryMissionOnce(), "every mission 1..100 needs exactly one row");

// Scene references that were not set are skipped, so a mission scene may leave out a menu.
void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// An int32 takes at most 11 characters with its sign, so the buffer is large enough and the
// conversion cannot fail.
std::string NumberText(std::int32_t value) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// Two clock values with one key read alike: the clock's text changes only at whole and
// half seconds (where the seconds round), so the half second a value lies in, counted
// towards zero as the clock truncates and rounds away from it, decides the text. From
// 2^22 on a float has no halves and is its own key; NaN never matches and is formatted.
float ClockKey(float seconds) { return std::fabs(seconds) < 4194304.f ? std::trunc(2.f * seconds) : seconds; }

// Truncates towards zero and clamps at both ends, because converting a float outside the int32
// range is undefined behaviour.
std::int32_t TruncateToInt32(float value) {
  // The negated comparison also catches NaN, which fails every ordering test and becomes 0.
  if (!(value > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
    return std::isnan(value) ? 0 : std::numeric_limits<std::int32_t>::min();
  // As a float the int32 maximum rounds up to 2147483648, which no longer fits, so a value equal
  // to it must clamp too.
  if (!(value < static_cast<float>(std::numeric_limits<std::int32_t>::max())))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

// Stops game time when the result sequence's flip of `paused` leaves it set.
void FlipPausedAndStopTime() {
  // In this code only Start and ResetStatics write the flag besides this flip, and both clear it.
  // The pause button works through the time scale alone, so a mission that was paused and resumed
  // still arrives here with false and gets stopped.
  LevelManager::paused = !LevelManager::paused;
  if (LevelManager::paused) engine().SetTimeScale(0.f);
}

}  // namespace

// Each static is cleared only while it still points to this controller's own object. If the next
// scene's controller has already run Start, its pointers stay in place.
LevelManager::~LevelManager() {
  // The scene's objects go with this controller; the statics must not outlive them.
  if (LoseMenu1 == LoseMenu) LoseMenu1 = nullptr;
  if (EnemyKilled_PopUp1 == EnemyKilled_PopUp) EnemyKilled_PopUp1 = nullptr;
  if (HeadShotPopUP1 == HeadShotPopUP) HeadShotPopUP1 = nullptr;
}

std::string LevelManager::ClockText(float seconds) {
  // Minutes from the clock truncated, seconds as the rounded remainder, as the clock
  // has always counted; but a remainder that rounds to 60 is the next minute, the
  // seconds take two digits, and a clock that has run out reads 0:00, never 0:-1.
  if (!(seconds > 0.f)) return "0:00";
  // 125.4 s gives 2 minutes and a remainder of 5.4, rounded to 5: "2:05". 119.7 s gives 1 minute
  // and 59.7, which rounds to 60 and is carried below: "2:00". A value that is NaN has already
  // left through the test above.
  std::int32_t minutes = TruncateToInt32(seconds) / 60;
  // The remainder of an infinite value is NaN, which must not be converted to an integer, so such
  // a clock gets 0 seconds.
  std::int32_t wholeSeconds =
      std::isfinite(seconds) ? static_cast<std::int32_t>(std::round(std::fmod(seconds, 60.f))) : 0;
  if (wholeSeconds >= 60 && minutes < std::numeric_limits<std::int32_t>::max()) {
    ++minutes;
    wholeSeconds = 0;
  }
  wholeSeconds = std::min(wholeSeconds, 59);
  // An int32 takes at most 11 characters, so both parts and the colon fit.
  char buffer[24];
  char* out = std::to_chars(buffer, buffer + 11, minutes).ptr;
  *out++ = ':';
  *out++ = static_cast<char>('0' + wholeSeconds / 10);
  *out++ = static_cast<char>('0' + wholeSeconds % 10);
  return std::string(buffer, out);
}

// Goes further than Start, which leaves moneyGainedText alone: without this call the last reward
// stays in that static from one mission to the next.
void LevelManager::ResetStatics() {
  paused = false;
  EnimesToKill = 0;
  HeadShots = 0;
  moneyGainedText = 0;
  missionEnded = false;
  EnemyKilled_PopUp1 = nullptr;
  HeadShotPopUP1 = nullptr;
  LoseMenu1 = nullptr;
}

// ---------------------------------------------------------------- lifecycle

void LevelManager::Start() {
  // Update shows and saves the player variables from its first frame, so the stored values have to
  // be in place before it.
  SavedVariables::Load();
  // Makes these scene objects reachable without a reference to the controller, until the
  // destructor takes them back.
  LoseMenu1 = LoseMenu;
  EnemyKilled_PopUp1 = EnemyKilled_PopUp;
  HeadShotPopUP1 = HeadShotPopUP;
  // Statics outlive a scene load. Without these resets a retried mission would begin with the old
  // kills and with missionEnded still set, and Update would never decide a result.
  paused = false;
  EnimesToKill = 0;
  HeadShots = 0;
  missionEnded = false;
  starsWon = 0;
  wonAt_.reset();
  FadeOut();
  // The closing image must start clear: left opaque by the scene, it would cover the mission and
  // leave FadeIn nothing to fade.
  if (fadeInImage) fadeInImage->SetAlpha(0.f);
  SetUpMission();
}

void LevelManager::SetUpMission() {
  const std::string level = levels().CurrentLevelName();
  const int mission = MissionNumberOf(level);
  // The mission number is used as an index without a check, so it has to lie in 0 to 100.
  const int group = kGroupOfMission[static_cast<std::size_t>(mission)];
  if (group < 0) {
    // Drawn anew at each start, so a retry can ask for a different number of kills, from 4 to 9.
    randomEnimes = engine().RandomRange(kDefaultTargetMin, kDefaultTargetEnd);
    time = kDefaultTimeLimit;
    return;
  }
  const auto index = static_cast<std::size_t>(group);
  // The scene's list may be shorter than the table or have gaps. A missing group is logged, and
  // the target and limit below are set all the same.
  if (index < EnemySpawner.size() && EnemySpawner[index]) {
    EnemySpawner[index]->SetActive(true);
  } else {
    LogError("LevelManager: the scene has no enemy spawner group " + std::to_string(group) + " for '" +
             level + "'; the mission runs without it");
  }
  randomEnimes = kGroupRows[index].killTarget;
  time = kGroupRows[index].timeLimit;
}

// The texts are refreshed before the clock moves, so the first frame shows the full limit, and
// before the missionEnded test, so the result menus stay filled in after the mission is decided.
void LevelManager::Update() {
  // The key only decides whether to format again; the text comes from the full time. 100.2 and
  // 100.4 share key 200 and read "1:40", while 100.6 has key 201 and reads "1:41".
  const VersionedText clock = clockText_.For(ClockKey(time), [this] { return ClockText(time); });
  shown_.popUp.Show(EnemyKilled_PopUpText,
                    popUpText_.For(moneyGainedText, [] { return "Kill +" + NumberText(moneyGainedText); }));
  // One text serves both menus, but each label has its own ShownText, because that remembers the
  // label and versions it last wrote.
  const VersionedText moneyGained = moneyGainedText_.For(
      Variables::playerMoneyGained, [] { return NumberText(Variables::playerMoneyGained); });
  shown_.moneyLose.Show(MoneyGainedTextLoseMenu, moneyGained);
  shown_.moneyWon.Show(MoneyGainedTextWonMenu, moneyGained);
  // Stands ahead of the missionEnded return, so changes made after the result are stored as well.
  SavedVariables::SaveVariablesIfChanged();
  RefreshTexts(clock);

  time -= engine().DeltaTime();
  // Both branches below set this flag; without it each later frame would award, fade and start a
  // result routine again.
  if (missionEnded) return;
  // The clock is tested before the kills. Exactly 0 is still in time, but if the last kill falls
  // in the frame that takes the clock from 0.01 to below 0, the mission is lost.
  if (time >= 0.f) {
    if (EnimesToKill < randomEnimes) return;
    const std::string level = levels().CurrentLevelName();
    // Stars and completion are recorded before the fade and the wait, so leaving during that
    // second does not lose the win.
    AwardStars(level);
    levels().SetCompleted(level, true);
    FadeIn();
    missionEnded = true;
    StartCoroutine(Co_waitToShowWonMenu());
  } else {
    FadeIn();
    missionEnded = true;
    StartCoroutine(Co_waitToShowLoseMenu());
  }
}

void LevelManager::RefreshTexts(VersionedText clock) {
  const VersionedText kills = killsText_.For(EnimesToKill, [] { return NumberText(EnimesToKill); });
  shown_.killsLose.Show(EnimiesKilledLoseMenuText, kills);
  shown_.killsWon.Show(EnimiesKilledWonMenuText, kills);
  shown_.timeLose.Show(TimeLoseMenuText, clock);
  // The winning time has a cache of its own. A CachedText remembers one value only, so sharing
  // clockText_ with the running clock would format both texts again and again.
  shown_.timeWon.Show(
      TimeWonMenuText,
      wonAt_ ? wonClockText_.For(ClockKey(*wonAt_), [this] { return ClockText(*wonAt_); }) : clock);
  const VersionedText headShots = headShotsText_.For(HeadShots, [] { return NumberText(HeadShots); });
  shown_.headShotsLose.Show(HeadShotLoseMenuText, headShots);
  shown_.headShotsWon.Show(HeadShotWonMenuText, headShots);
  if (LevelNameLoseMenuText || LevelNameWonMenuText) {
    const std::string& name = levels().CurrentLevelName();
    // The lambda can borrow name because For calls it, if at all, before returning.
    const VersionedText level = levelText_.For(name, [&name] { return name; });
    shown_.levelLose.Show(LevelNameLoseMenuText, level);
    shown_.levelWon.Show(LevelNameWonMenuText, level);
  }
  // The key is the pair, so a change of either number makes a new text such as "3 / 10".
  shown_.target.Show(EnimiesText, targetText_.For({EnimesToKill, randomEnimes}, [this] {
    return NumberText(EnimesToKill) + " / " + NumberText(randomEnimes);
  }));
  shown_.time.Show(TimeText, clock);
}

// Counts stars from the seconds left: 39.9 gives one, 40 gives two, 80 gives three. Flags are set
// and never cleared here, so a slower replay keeps the stars earned earlier, while starsWon tells
// only this run's.
void LevelManager::AwardStars(const std::string& level) {
  levels().SetLevelFlag(level, "star_1", true);
  if (time >= 40.f) levels().SetLevelFlag(level, "star_2", true);
  if (time >= 80.f) levels().SetLevelFlag(level, "star_3", true);
  // The won screen shows these stars and the clock they were counted from, not the
  // clock that runs on for the second before the screen opens.
  starsWon = 1 + (time >= 40.f) + (time >= 80.f);
  wonAt_ = time;
}

// ---------------------------------------------------------------- fades

void LevelManager::FadeOut() {
  if (fadeOutImage) fadeOutImage->CrossFadeAlpha(0.f, kOpeningFadeSeconds, false);
}

void LevelManager::FadeIn() {
  if (fadeInImage) fadeInImage->CrossFadeAlpha(1.f, kClosingFadeSeconds, false);
}

// ---------------------------------------------------------------- buttons

void LevelManager::PauseButtonClicked() {
  SetActive(PauseMenu, true);
  engine().SetTimeScale(0.f);
}

void LevelManager::ResumeButtonPressed() {
  // The routine waits in game time, so it gets on only because the scale returns to 1 here. Play
  // therefore resumes 0.1 s before the pause menu closes.
  StartCoroutine(Co_ResumeButtonPressed());
  engine().SetTimeScale(1.f);
}

void LevelManager::InventoryButtonPressed() {
  SetActive(InventoryPanal, true);
  engine().SetTimeScale(0.f);
}

void LevelManager::CanalButtonPressed() {
  StartCoroutine(Co_CanalButtonPressed());
  engine().SetTimeScale(1.f);
}

// Leaves the time scale to the routine, which must run time for its wait and stop it again
// afterwards.
void LevelManager::SettingButtonPressed() { StartCoroutine(Co_SettingButtonPressed()); }

void LevelManager::SettingBackButtonPressed() { StartCoroutine(Co_SettingBackButtonPressed()); }

void LevelManager::RestartButtonPressed() {
  // The load comes 0.1 s later, so the tally is cleared and saved before the scene goes. The time
  // scale carries over into the loaded scene, which is a second reason to set it to 1.
  StartCoroutine(Co_RestartButtonPressed());
  ClearMoneyGainedAndSave();
  engine().SetTimeScale(1.f);
}

void LevelManager::MainMenuButtonPressed() {
  StartCoroutine(Co_MainMenuButtonPressed());
  ClearMoneyGainedAndSave();
  engine().SetTimeScale(1.f);
}

void LevelManager::menuButtonPressed() {
  // Pressed on a result screen the time scale is 0, and the level menu's waits
  // would never end.
  engine().SetTimeScale(1.f);
  levels().LoadLevel("LevelMenu");
  ClearMoneyGainedAndSave();
}

void LevelManager::ContinueButtonPressed() {
  levels().LoadNextLevelAsync();
  ClearMoneyGainedAndSave();
}

void LevelManager::RetryButtonPressed() {
  engine().LoadScene(engine().ActiveSceneName());
  ClearMoneyGainedAndSave();
}

void LevelManager::RequestRating() {}

void LevelManager::ShareURL() {}

void LevelManager::ClearMoneyGainedAndSave() {
  // The money itself was added kill by kill; only the mission's tally goes.
  Variables::playerMoneyGained = 0;
  SavedVariables::SaveVariables();
}

// ---------------------------------------------------------------- routines

Routine LevelManager::Co_waitToShowWonMenu() {
  co_await WaitForSeconds(kResultDelaySeconds);
  SetActive(FadeInImage, false);
  SetActive(WonMenu, true);
  VideoAdManager::showVideoAd();
  // Comes last, after the wait: with the scale at 0 any earlier, the wait would not end and the
  // menu would not open.
  FlipPausedAndStopTime();
}

Routine LevelManager::Co_waitToShowLoseMenu() {
  co_await WaitForSeconds(kResultDelaySeconds);
  SetActive(FadeInImage, false);
  // This routine starts only when the clock has run out, so the notice belongs here; the death
  // fade opens the lose menu without it.
  SetActive(OutOfTime, true);
  SetActive(LoseMenu, true);
  VideoAdManager::showVideoAd();
  FlipPausedAndStopTime();
}

Routine LevelManager::Co_ResumeButtonPressed() {
  co_await WaitForSeconds(kButtonDelaySeconds);
  SetActive(PauseMenu, false);
}

Routine LevelManager::Co_CanalButtonPressed() {
  co_await WaitForSeconds(kButtonDelaySeconds);
  SetActive(InventoryPanal, false);
}

Routine LevelManager::Co_SettingButtonPressed() {
  // Game time has to run for the wait to pass.
  engine().SetTimeScale(1.f);
  co_await WaitForSeconds(kButtonDelaySeconds);
  // Time stops again before the panels change places, so the mission is still paused behind the
  // settings. Each visit costs about 0.1 s of play and of the mission clock, and the way back
  // costs the same.
  engine().SetTimeScale(0.f);
  SetActive(SettingPanal, true);
  SetActive(PauseMenu, false);
}

Routine LevelManager::Co_SettingBackButtonPressed() {
  engine().SetTimeScale(1.f);
  co_await WaitForSeconds(kButtonDelaySeconds);
  engine().SetTimeScale(0.f);
  SetActive(SettingPanal, false);
  SetActive(PauseMenu, true);
}

Routine LevelManager::Co_RestartButtonPressed() {
  co_await WaitForSeconds(kButtonDelaySeconds);
  // Loading the active scene again creates a new controller, whose Start resets kills, clock and
  // result.
  engine().LoadScene(engine().ActiveSceneName());
}

Routine LevelManager::Co_MainMenuButtonPressed() {
  co_await WaitForSeconds(kButtonDelaySeconds);
  levels().LoadLevel("MainMenu");
}

// ---------------------------------------------------------------- registry

void LevelManager::Register(Registry& registry) {
  // Case matters in these names: fadeInImage is the image whose alpha FadeIn raises, FadeInImage
  // the object that the result routines hide. The StaticField entries are single values shared by
  // all controllers.
  registry.Class<LevelManager>("LevelManager")
      .Field("UrlToShare", &LevelManager::UrlToShare)
      .Field("InventoryPanal", &LevelManager::InventoryPanal)
      .Field("time", &LevelManager::time)
      .Field("starsWon", &LevelManager::starsWon)
      .StaticField("paused", &LevelManager::paused)
      .StaticField("EnimesToKill", &LevelManager::EnimesToKill)
      .StaticField("HeadShots", &LevelManager::HeadShots)
      .StaticField("moneyGainedText", &LevelManager::moneyGainedText)
      .StaticField("missionEnded", &LevelManager::missionEnded)
      .Field("randomEnimes", &LevelManager::randomEnimes)
      .Field("fadeOutImage", &LevelManager::fadeOutImage)
      .Field("fadeInImage", &LevelManager::fadeInImage)
      .Field("FadeInImage", &LevelManager::FadeInImage)
      .Field("OutOfTime", &LevelManager::OutOfTime)
      .Field("EnimiesText", &LevelManager::EnimiesText)
      .Field("TimeText", &LevelManager::TimeText)
      .Field("EnimiesKilledLoseMenuText", &LevelManager::EnimiesKilledLoseMenuText)
      .Field("TimeLoseMenuText", &LevelManager::TimeLoseMenuText)
      .Field("HeadShotLoseMenuText", &LevelManager::HeadShotLoseMenuText)
      .Field("LevelNameLoseMenuText", &LevelManager::LevelNameLoseMenuText)
      .Field("MoneyGainedTextLoseMenu", &LevelManager::MoneyGainedTextLoseMenu)
      .Field("EnimiesKilledWonMenuText", &LevelManager::EnimiesKilledWonMenuText)
      .Field("TimeWonMenuText", &LevelManager::TimeWonMenuText)
      .Field("HeadShotWonMenuText", &LevelManager::HeadShotWonMenuText)
      .Field("LevelNameWonMenuText", &LevelManager::LevelNameWonMenuText)
      .Field("MoneyGainedTextWonMenu", &LevelManager::MoneyGainedTextWonMenu)
      .Field("EnemyKilled_PopUpText", &LevelManager::EnemyKilled_PopUpText)
      .Field("EnemyKilled_PopUp", &LevelManager::EnemyKilled_PopUp)
      .StaticField("EnemyKilled_PopUp1", &LevelManager::EnemyKilled_PopUp1)
      .Field("HeadShotPopUP", &LevelManager::HeadShotPopUP)
      .StaticField("HeadShotPopUP1", &LevelManager::HeadShotPopUP1)
      .StaticField("LoseMenu1", &LevelManager::LoseMenu1)
      .Field("LoseMenu", &LevelManager::LoseMenu)
      .Field("WonMenu", &LevelManager::WonMenu)
      .Field("PauseMenu", &LevelManager::PauseMenu)
      .Field("SettingPanal", &LevelManager::SettingPanal)
      .Field("EnemySpawner", &LevelManager::EnemySpawner)
      .Operation("FadeOut", &LevelManager::FadeOut)
      .Operation("FadeIn", &LevelManager::FadeIn)
      .Operation("PauseButtonClicked", &LevelManager::PauseButtonClicked)
      .Operation("ResumeButtonPressed", &LevelManager::ResumeButtonPressed)
      .Operation("InventoryButtonPressed", &LevelManager::InventoryButtonPressed)
      .Operation("CanalButtonPressed", &LevelManager::CanalButtonPressed)
      .Operation("SettingButtonPressed", &LevelManager::SettingButtonPressed)
      .Operation("SettingBackButtonPressed", &LevelManager::SettingBackButtonPressed)
      .Operation("RestartButtonPressed", &LevelManager::RestartButtonPressed)
      .Operation("MainMenuButtonPressed", &LevelManager::MainMenuButtonPressed)
      .Operation("menuButtonPressed", &LevelManager::menuButtonPressed)
      .Operation("ContinueButtonPressed", &LevelManager::ContinueButtonPressed)
      .Operation("RetryButtonPressed", &LevelManager::RetryButtonPressed)
      .Operation("RequestRating", &LevelManager::RequestRating)
      .Operation("ShareURL", &LevelManager::ShareURL)
      .Operation("Co_waitToShowWonMenu", &LevelManager::Co_waitToShowWonMenu)
      .Operation("Co_waitToShowLoseMenu", &LevelManager::Co_waitToShowLoseMenu)
      .Operation("Co_ResumeButtonPressed", &LevelManager::Co_ResumeButtonPressed)
      .Operation("Co_CanalButtonPressed", &LevelManager::Co_CanalButtonPressed)
      .Operation("Co_SettingButtonPressed", &LevelManager::Co_SettingButtonPressed)
      .Operation("Co_SettingBackButtonPressed", &LevelManager::Co_SettingBackButtonPressed)
      .Operation("Co_RestartButtonPressed", &LevelManager::Co_RestartButtonPressed)
      .Operation("Co_MainMenuButtonPressed", &LevelManager::Co_MainMenuButtonPressed);
}

}  // namespace centurion
