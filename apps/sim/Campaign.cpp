/*
 * Plays a range of missions with a bot that presses the game's own buttons, and collects what
 * happened in a CampaignResult. Play goes from Begin (splash screen, main menu, level menu)
 * through PlayMission for each number to Finish. Game time passes through Step, which runs one
 * frame, counts it and now and then empties the log. Between missions the player either continues
 * straight on or goes by the menus, where it may watch a video and shop. What the shop sells waits
 * in the pending fields until a mission's record takes it.
 */
#include "apps/sim/Campaign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "apps/sim/MissionBot.h"
#include "apps/sim/SceneControls.h"
#include "apps/sim/StarWatch.h"

namespace centurion::sim {

Skill Skill::FromLevel(double level) {
  Skill s;
  s.level = std::clamp(level, 0.0, 1.0);
  s.hitChance = 0.3 + 0.6 * s.level;
  s.headShotChance = 0.05 + 0.4 * s.level;
  s.reactionTime = 1.0 - 0.8 * s.level;
  s.fireInterval = 0.8 - 0.5 * s.level;
  return s;
}

const char* OutcomeName(MissionOutcome outcome) {
  switch (outcome) {
    case MissionOutcome::Won:
      return "won";
    case MissionOutcome::Lost:
      return "lost";
    case MissionOutcome::Stuck:
      return "stuck";
  }
  return "lost";
}

namespace {

// Guns are numbered from 1 in the game's names, while the result's vectors start at 0, hence the
// gun - 1 in the code below.
constexpr int kGuns = 6;
constexpr const char* kArmour = "body armour";
constexpr const char* kWeaponScreen = "Canvas/SubmainPanal/WeaponMainMenu/EquipmentPanal/Gun";
constexpr std::int32_t kGunReserve = 150;  // money kept back after a gun, for packs and grenades
constexpr int kWantedPacks = 5;
constexpr int kWantedGrenades = 3;
// One limit for both sources, Note and DrainLog. Later texts are dropped, but errorLines goes on
// counting the log's error lines.
constexpr int kMaxErrorsKept = 8;
// Visit the main menu (shop, rewarded video) at least this often.
constexpr int kMenuEvery = 10;
constexpr int kMaxWorlds = 9;
constexpr double kWorldOpenSeconds = 3.0;

std::string MissionName(int number) { return "Mission" + std::to_string(number); }

class CampaignPlayer {
 public:
  CampaignPlayer(rt::Runtime& runtime, const CampaignOptions& options)
      : runtime_(runtime),
        world_(runtime.world()),
        options_(options),
        controls_(runtime.world()),
        bot_(runtime, controls_, options.skill),
        stars_(runtime.levels()) {
    result_.gunPrices.assign(kGuns, 0);
    // -1 means not affordable so far. 0 is a real answer: the money was there before the first
    // mission.
    result_.gunAffordableAt.assign(kGuns, -1);
  }

  CampaignResult Play(const ProgressFn& progress);

 private:
  // --- frames ---
  void Step(bool fighting = false);
  void RunFor(double seconds);
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    // The condition is tested before each frame and once more after the last, so a wait that is
    // already over costs no frame, and one that ends on the final frame still counts.
    const long limit = static_cast<long>(std::ceil(seconds / world_.dt()));
    for (long i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool ReachScene(const std::string& name, double seconds) {
    return RunUntil([&] { return world_.ActiveSceneName() == name; }, seconds);
  }
  void DrainLog();
  void Note(std::string problem);

  // --- state ---
  std::int32_t Money() const { return controls_.ReadInt("Variables", "playerMoney").value_or(0); }
  // A variable that cannot be read counts as 0, so the bot takes its supplies to be used up.
  std::int32_t Var(const char* name) const { return controls_.ReadInt("Variables", name).value_or(0); }
  bool GunOwned(int gun) const { return runtime_.store().GetInt("IsGunSold" + std::to_string(gun), 0) == 1; }
  int BestGun() const;
  int RankOf(int gun) const;
  // The best gun the money buys while leaving a little for gear, when it beats the
  // best one owned; 0 for none. A free gun is given, never bought.
  int GunWorthBuying() const;
  void CheckAffordable(int afterMission);

  // --- screens ---
  bool MainMenuVisit();
  void Shop();
  bool BuyGun(int gun);
  void BuyArmour();
  // On the weapon screen, the best gun owned into the hand, as a player would.
  void ChooseBestGun();
  int BuyGear(int item, int wanted, const char* variable);
  bool OpenLevelMenu();
  bool StartMission(int number);
  bool PressMissionButton(int number);
  bool BackToMainMenuFromLevelMenu();
  bool BackToMainMenuFromMission();

  // --- one mission, step by step ---
  bool Begin();
  MissionRecord PlayMission(int number);
  void PlayTries(MissionRecord& record);
  void PlayAttempt(int number, MissionRecord& record, bool& won, bool& died);
  bool RetryAfterLoss(MissionRecord& record);
  bool WantsMenuAfter(const MissionRecord& record) const;
  bool LeaveResultScreen(const MissionRecord& record, bool viaMenu);
  void Finish();

  rt::Runtime& runtime_;
  rt::World& world_;
  CampaignOptions options_;
  // Must stay declared before bot_, whose constructor is given it: members are built in the order
  // of declaration.
  SceneControls controls_;
  MissionBot bot_;
  StarWatch stars_;
  CampaignResult result_;
  // Bought in menus and not yet on any mission's record. PlayMission and RetryAfterLoss take this
  // together with pendingSpent_ and empty both.
  std::vector<std::string> pendingPurchases_;
  std::int64_t pendingSpent_ = 0;
  std::vector<std::string> unplayable_;  // missions asked for that could not be played, and why
  // True once one menu visit has read all the gun prices. Until then each visit tries again, no
  // gun is bought, and a retry never goes by the shop.
  bool pricesKnown_ = false;
  int missionsDone_ = 0;        // the last mission played, 0 before the first
  int sinceMenu_ = 0;           // missions played since the last main menu visit
  std::int64_t menuMoney_ = 0;  // balance change in menus between two tries of a mission
};

void CampaignPlayer::Note(std::string problem) {
  if (result_.errors.size() < kMaxErrorsKept) result_.errors.push_back("sim: " + std::move(problem));
}

void CampaignPlayer::Step(bool fighting) {
  // The bot acts before the frame runs, so its input is already there when the world advances.
  if (fighting) bot_.Act();
  world_.RunFrame();
  ++result_.frames;
  // Scaled by the time scale, so frames of a paused game, at scale 0, add nothing, though they do
  // count in frames.
  result_.gameSeconds += world_.dt() * world_.TimeScale();
  // True on every 64th frame, which keeps the world's log from piling up over a long run.
  if ((result_.frames & 63) == 0) DrainLog();
}

void CampaignPlayer::RunFor(double seconds) {
  // The small amount taken off guards against rounding. 3 * dt divided by dt may come out a hair
  // above 3, and ceil would make 4 frames of it.
  const long frames = static_cast<long>(std::ceil(seconds / world_.dt() - 1e-9));
  for (long i = 0; i < frames; ++i) Step();
}

void CampaignPlayer::DrainLog() {
  for (rt::LogLine& line : world_.TakeLog()) {
    if (line.level != LogLevel::Error) continue;
    ++result_.errorLines;
    if (result_.errors.size() < kMaxErrorsKept) result_.errors.push_back(std::move(line.text));
  }
}

// Returns 0 for the cheapest gun, and no two guns share a rank. With prices 0, 500, 300, 500, 900,
// 900 the ranks are 0, 2, 1, 3, 4, 5: guns 2 and 4 cost the same, and the later one ranks higher.
int CampaignPlayer::RankOf(int gun) const {
  // Guns rank by price; ties keep the shop's order.
  int rank = 0;
  const std::int32_t price = result_.gunPrices[static_cast<std::size_t>(gun - 1)];
  for (int other = 1; other <= kGuns; ++other) {
    const std::int32_t p = result_.gunPrices[static_cast<std::size_t>(other - 1)];
    if (p < price || (p == price && other < gun)) ++rank;
  }
  return rank;
}

// Returns 0 when no gun is owned. If no price could be read, all are 0 and the highest numbered
// gun owned wins.
int CampaignPlayer::BestGun() const {
  int best = 0;
  for (int gun = 1; gun <= kGuns; ++gun)
    if (GunOwned(gun) && (best == 0 || RankOf(gun) > RankOf(best))) best = gun;
  return best;
}

int CampaignPlayer::GunWorthBuying() const {
  if (!pricesKnown_) return 0;
  const int best = BestGun();
  int choice = 0;
  for (int gun = 1; gun <= kGuns; ++gun) {
    const std::int32_t price = result_.gunPrices[static_cast<std::size_t>(gun - 1)];
    if (price <= 0 || GunOwned(gun) || (best != 0 && RankOf(gun) <= RankOf(best))) continue;
    // A gun at 500 is passed over with 649 in hand and considered from 650 on.
    if (Money() < price + kGunReserve) continue;
    if (choice == 0 || RankOf(gun) > RankOf(choice)) choice = gun;
  }
  return choice;
}

// Records the first mission after which the money reached each gun's price. It compares the bare
// price, without the reserve and whether or not the gun is owned, so a free gun gets the value of
// the first check.
void CampaignPlayer::CheckAffordable(int afterMission) {
  if (!pricesKnown_) return;
  const std::int32_t money = Money();
  for (int gun = 0; gun < kGuns; ++gun) {
    if (result_.gunAffordableAt[static_cast<std::size_t>(gun)] >= 0) continue;
    const std::int32_t price = result_.gunPrices[static_cast<std::size_t>(gun)];
    if (money >= price) result_.gunAffordableAt[static_cast<std::size_t>(gun)] = afterMission;
  }
}

// --- the main menu ---------------------------------------------------------------

bool CampaignPlayer::MainMenuVisit() {
  if (!ReachScene("MainMenu", 10.0)) return false;
  RunFor(0.6);  // the menu starts; the ads service gets its videos ready
  if (!pricesKnown_) {
    // Assumed true and cleared by any price that is missing. The loop still runs to its end, so
    // the prices that can be read are kept and the others become 0.
    pricesKnown_ = true;
    for (int gun = 1; gun <= kGuns; ++gun) {
      const auto price = controls_.ReadInt("BuyGun" + std::to_string(gun), "WeaponPrice");
      if (!price) pricesKnown_ = false;
      result_.gunPrices[static_cast<std::size_t>(gun - 1)] = price.value_or(0);
    }
    if (!pricesKnown_) Note("the main menu has no shop item for every gun; the bot buys no guns");
  }
  // A rewarded video for money, when one is offered.
  const std::int32_t before = Money();
  if (controls_.PressBound("RewardedVideoAds", "ShowRewardedAd")) {
    // The gain is measured after these frames, so money that arrives shortly after the press is
    // still counted as the video's.
    RunFor(3 * world_.dt());
    ++result_.rewardedVideos;
    result_.videoMoney += static_cast<std::int64_t>(Money()) - before;
  }
  CheckAffordable(missionsDone_);  // before the shop spends anything
  Shop();
  return true;
}

void CampaignPlayer::Shop() {
  if (!options_.shopping) return;
  if (!controls_.PressBound("MainMenuManager", "ShopButtonPressed")) {
    Note("the shop button could not be pressed");
    return;
  }
  RunFor(0.05);
  // The first call keeps gun 0, meaning none, from reaching BuyGun. No frame runs between the two
  // calls, so both give the same gun.
  const bool boughtGun = GunWorthBuying() != 0 && BuyGun(GunWorthBuying());
  // Gear: armour once a gun is bought, then top up health packs and grenades.
  if (controls_.PressBound("MainMenuManager", "GearsPanalbuttonPressed")) {
    RunFor(0.05);
    // Armour waits for a visit that bought no gun, and BuyArmour also requires that a gun with a
    // price is owned.
    if (!boughtGun) BuyArmour();
    // Health packs come before grenades, so when money is short the packs get it.
    BuyGear(3, kWantedPacks, "totalHealthPacks");
    BuyGear(2, kWantedGrenades, "totalGernades");
  }
  controls_.PressBound("MainMenuManager", "BackButtonPressed");
  RunFor(0.2);
}

bool CampaignPlayer::BuyGun(int gun) {
  const std::string item = "BuyGun" + std::to_string(gun);
  controls_.PressBound("WeaponsMenu", "Gun" + std::to_string(gun) + "ButtonPressed");
  RunFor(2 * world_.dt());
  const std::int32_t before = Money();
  if (!controls_.PressBound(item, "buyGun")) {
    Note("the buy button of gun " + std::to_string(gun) + " could not be pressed");
    return false;
  }
  RunFor(0.2);
  // The press alone proves nothing; the sale counts once the store has the gun as sold.
  if (!GunOwned(gun)) return false;
  result_.spent += static_cast<std::int64_t>(before) - Money();
  // Booked twice on purpose: spent is the total of the campaign, pendingSpent_ goes to one
  // mission's record.
  pendingSpent_ += static_cast<std::int64_t>(before) - Money();
  pendingPurchases_.push_back("gun " + std::to_string(gun));
  return true;
}

void CampaignPlayer::BuyArmour() {
  if (runtime_.store().GetInt("IsGearSold1", 0) == 1 || BestGun() == 0) return;
  const std::int32_t price =
      controls_.ReadInt("BuyGear1", "WeaponPrice").value_or(std::numeric_limits<std::int32_t>::max());
  // After the first gun bought, and with something left for the next one.
  const bool ownsBoughtGun = [&] {
    for (int gun = 1; gun <= kGuns; ++gun)
      if (GunOwned(gun) && result_.gunPrices[static_cast<std::size_t>(gun - 1)] > 0) return true;
    return false;
  }();
  if (!ownsBoughtGun || Money() < price + kGunReserve) return;
  controls_.PressBound("WeaponsMenu", "Gear1ButtonPressed");
  RunFor(2 * world_.dt());
  const std::int32_t before = Money();
  if (!controls_.PressBound("BuyGear1", "buyGear")) return;
  RunFor(0.2);
  // Unchanged money means that nothing was sold, so nothing is booked.
  if (Money() >= before) return;
  result_.spent += static_cast<std::int64_t>(before) - Money();
  pendingSpent_ += static_cast<std::int64_t>(before) - Money();
  pendingPurchases_.emplace_back(kArmour);
}

// With no gun owned there is nothing to choose. For gun 3 the button looked up is kWeaponScreen
// followed by "3/GunButton".
void CampaignPlayer::ChooseBestGun() {
  const int best = BestGun();
  if (best == 0) return;
  auto* button =
      static_cast<rt::Object*>(world_.FindObject(kWeaponScreen + std::to_string(best) + "/GunButton"));
  if (!button || !SceneControls::Press(button))
    Note("the weapon screen's button of gun " + std::to_string(best) + " could not be pressed");
}

// Buys one at a time until the variable reaches wanted, the money falls short or a press sells
// nothing. With 3 packs held, 5 wanted and money enough, it buys two and notes "2 health packs".
// Returns how many were bought.
int CampaignPlayer::BuyGear(int item, int wanted, const char* variable) {
  const std::string cls = "BuyGear" + std::to_string(item);
  controls_.PressBound("WeaponsMenu", "Gear" + std::to_string(item) + "ButtonPressed");
  RunFor(2 * world_.dt());
  // A price that cannot be read becomes the largest int, which ordinary balances do not reach, so
  // the loop does not start.
  const std::int32_t price =
      controls_.ReadInt(cls, "WeaponPrice").value_or(std::numeric_limits<std::int32_t>::max());
  int count = 0;
  while (Var(variable) < wanted && Money() >= price) {
    const std::int32_t before = Money();
    if (!controls_.PressBound(cls, "buyGear")) break;
    RunFor(2 * world_.dt());
    if (Money() >= before) break;  // nothing was sold
    result_.spent += static_cast<std::int64_t>(before) - Money();
    pendingSpent_ += static_cast<std::int64_t>(before) - Money();
    ++count;
  }
  if (count > 0)
    pendingPurchases_.push_back(std::to_string(count) + (item == 3 ? " health pack" : " grenade") +
                                (count > 1 ? "s" : ""));
  return count;
}

bool CampaignPlayer::OpenLevelMenu() {
  controls_.PressBound("MainMenuManager", "PlayButtonPressed");
  RunFor(2 * world_.dt());
  // The choice belongs between the two presses, after the play button has had its frames and
  // before the level menu replaces this scene.
  ChooseBestGun();
  RunFor(world_.dt());
  if (!controls_.PressBound("MainMenuManager", "LevelMenu")) {
    Note("the button to the level menu could not be pressed; loading it directly");
    runtime_.levels().LoadLevel("LevelMenu");
  }
  // Button or direct load, success is judged the same way: the scene has to become active.
  return ReachScene("LevelMenu", 10.0);
}

bool CampaignPlayer::BackToMainMenuFromLevelMenu() {
  if (!controls_.PressBound("LevelMenu", "BackButtonPressed1")) {
    Note("the level menu's back button could not be pressed; loading the main menu directly");
    runtime_.levels().LoadLevel("MainMenu");
  }
  return ReachScene("MainMenu", 10.0);
}

bool CampaignPlayer::StartMission(int number) {
  const std::string level = MissionName(number);
  // The button is tried only while the level menu is the active scene. From anywhere else the
  // mission is loaded directly, and directLoads counts that too.
  if (world_.ActiveSceneName() != "LevelMenu" || !PressMissionButton(number)) {
    // A locked mission (an earlier one was never won): the bot goes on through
    // the level service, as the continue button would.
    ++result_.directLoads;
    runtime_.levels().LoadLevel(level);
  }
  return ReachScene(level, 10.0);
}

// The mission's button sits in one world's panel of the level menu: the bot opens
// that world with its button and presses the mission's, as a player would.
bool CampaignPlayer::PressMissionButton(int number) {
  const std::string level = MissionName(number);
  rt::Object* button = nullptr;
  for (Component* c : world_.ComponentsOfClass("MissionButton")) {
    const Value name = controls_.Read("MissionButton", "levelName", c);
    const auto* text = std::get_if<std::string>(&name);
    // Two spellings are accepted, such as "Mission12" and "Mission 12".
    if (text && (*text == level || *text == "Mission " + std::to_string(number))) {
      button = static_cast<rt::Object*>(&c->gameObject());
      break;
    }
  }
  if (!button) {
    Note("the level menu has no button for " + level);
    return false;
  }
  for (int worldNumber = 1; worldNumber <= kMaxWorlds; ++worldNumber) {
    const std::string n = std::to_string(worldNumber);
    const GameObject* panel = controls_.ReadObject("LevelMenu", "World" + n + "Panal");
    // Panels are numbered without gaps, so the first one missing ends the search.
    if (!panel) break;
    bool inPanel = false;
    // Climbs from the button through its parents until it meets this world's panel or runs out of
    // parents.
    for (const GameObject* o = button; o && !inPanel; o = o->parent()) inPanel = o == panel;
    if (!inPanel) continue;
    controls_.PressBound("LevelMenu", "World" + n + "buttonPressed");
    // The button may only be pressed in an opened world, so this waits until it is active. The
    // outcome of the wait is not used; the press decides.
    RunUntil([&] { return button->activeInHierarchy(); }, kWorldOpenSeconds);
    return SceneControls::Press(button);
  }
  Note("the button for " + level + " is in no world's panel");
  return false;
}

// --- one mission ------------------------------------------------------------------

std::int32_t IntOf(const FieldInfo* field, const Component* instance) {
  // A static field needs no instance. Any other field read without one gives 0, as does a missing
  // field or, further down, a value of another type.
  if (!field || !field->get || (!field->isStatic && !instance)) return 0;
  const Value v = field->get(instance);
  const auto* i = std::get_if<std::int32_t>(&v);
  return i ? *i : 0;
}

float FloatOf(const FieldInfo* field, const Component* instance) {
  if (!field || !field->get || (!field->isStatic && !instance)) return 0.f;
  const Value v = field->get(instance);
  const auto* f = std::get_if<float>(&v);
  return f ? *f : 0.f;
}

// Runs one try until a result menu shows or the frame limit is reached. won and died are both
// false when it ends as Stuck, and also when time ran out; record.outcome tells those two apart.
void CampaignPlayer::PlayAttempt(int number, MissionRecord& record, bool& won, bool& died) {
  won = died = false;
  controls_.Sync();
  stars_.Reset();
  bot_.BeginAttempt();
  // Counted before the checks below, so a mission that started but lacks its menus has tries at 1.
  // Play stops the campaign only for a stuck mission with 0 tries.
  ++record.tries;
  const long limit = static_cast<long>(std::ceil(options_.attemptTimeLimit / world_.dt()));
  bool reached = false;
  GameObject* wonMenu = controls_.ReadObject("LevelManager", "WonMenu");
  GameObject* loseMenu = controls_.ReadObject("LevelManager", "LoseMenu");
  GameObject* outOfTime = controls_.ReadObject("LevelManager", "OutOfTime");
  if (!wonMenu || !loseMenu || !runtime_.fps().MainPlayer()) {
    const std::string lacks = !wonMenu || !loseMenu ? " has no won or lose menu" : " has no player";
    Note(MissionName(number) + lacks);
    unplayable_.push_back(MissionName(number) + lacks);
    record.outcome = MissionOutcome::Stuck;
    return;
  }
  // Looked up once: the frame loop below reads them on every frame.
  Component* manager = controls_.Only("LevelManager");
  const ClassInfo* managerClass = world_.registry().Find("LevelManager");
  const FieldInfo* killsField = managerClass ? managerClass->FindField("EnimesToKill") : nullptr;
  const FieldInfo* targetField = managerClass ? managerClass->FindField("randomEnimes") : nullptr;
  const FieldInfo* timeField = managerClass ? managerClass->FindField("time") : nullptr;
  for (long frame = 0; frame < limit; ++frame) {
    Step(true);
    // Read without an instance, which works because IntOf asks for none when the field is static.
    const std::int32_t kills = IntOf(killsField, nullptr);
    const std::int32_t target = IntOf(targetField, manager);
    const float time = FloatOf(timeField, manager);
    // Catches the first frame on which the kills meet the target. The test target > 0 is needed
    // because 0 kills would otherwise meet a target not yet set. With 12 of 12 reached at 31.5
    // left, timeLeft stays 31.5 on a win, whatever the clock does until the menu shows.
    if (!reached && target > 0 && kills >= target && time >= 0.f) {
      reached = true;
      record.timeLeft = time;
    }
    if (wonMenu->activeInHierarchy() || loseMenu->activeInHierarchy()) {
      record.kills = kills;
      record.killTarget = target;
      record.headShots = controls_.ReadInt("LevelManager", "HeadShots").value_or(0);
      won = wonMenu->activeInHierarchy();
      if (!won) {
        // A loss counts as a death unless the out-of-time notice is on. activeSelf reads the
        // notice's own switch, not that of its parents.
        died = !(outOfTime && outOfTime->activeSelf());
        // On a loss the time at the end replaces whatever was recorded when the target was met.
        record.timeLeft = time;
      }
      record.outcome = won ? MissionOutcome::Won : MissionOutcome::Lost;
      if (won) record.stars = stars_.stars();
      return;
    }
  }
  record.outcome = MissionOutcome::Stuck;
  Note(MissionName(number) + " did not end within " +
       std::to_string(static_cast<int>(options_.attemptTimeLimit)) + " s of game time");
}

bool CampaignPlayer::Begin() {
  std::string error;
  if (!world_.LoadSceneNow("Splash", &error)) {
    result_.failure = "cannot load the splash screen: " + error;
    return false;
  }
  if (!ReachScene("MainMenu", 30.0)) {
    result_.failure = "the splash screen did not lead to the main menu";
    // Play returns without Finish when Begin fails, so the log lines that may explain the failure
    // are collected here.
    DrainLog();
    return false;
  }
  // Taken before the first menu visit, so that visit's video money and purchases fall within the
  // campaign's start and end balance.
  result_.startMoney = Money();
  if (!MainMenuVisit()) {
    result_.failure = "the main menu did not start";
    return false;
  }
  // Not a failure: StartMission loads the mission directly when the level menu is not active.
  if (!OpenLevelMenu()) Note("the level menu did not open");
  return true;
}

// From the level menu (or the previous mission's result screen, which loaded this
// one) to this mission's result and away from it.
MissionRecord CampaignPlayer::PlayMission(int number) {
  MissionRecord record;
  record.number = number;
  record.level = MissionName(number);
  record.bought = std::move(pendingPurchases_);
  // A moved-from vector has no promised content; clearing it makes sure that the next mission
  // starts with an empty list.
  pendingPurchases_.clear();
  record.spentBefore = std::exchange(pendingSpent_, 0);
  // After the continue button this mission is already the active scene and needs no start.
  if (world_.ActiveSceneName() != record.level && !StartMission(number)) {
    record.outcome = MissionOutcome::Stuck;
    Note("could not start " + record.level);
    unplayable_.push_back(record.level + " could not be started");
    return record;
  }
  const std::int32_t moneyAtStart = Money();
  menuMoney_ = 0;
  PlayTries(record);
  ++sinceMenu_;
  // Decided on the result screen, with the money and packs the mission left, before leaving
  // changes the scene.
  const bool viaMenu = WantsMenuAfter(record);
  // Takes the menu balance out again. Starting with 500, spending 100 in the shop between two
  // tries and ending with 900 gives 900 - 500 + 100 = 500 earned.
  record.moneyEarned = static_cast<std::int64_t>(Money()) - moneyAtStart - menuMoney_;
  LeaveResultScreen(record, viaMenu);
  record.moneyAfter = Money();
  result_.killMoney += record.moneyEarned;
  missionsDone_ = number;
  CheckAffordable(number);
  // After the last mission there is nothing left to shop for, so the player stays in the level
  // menu.
  if (viaMenu && number != options_.lastMission) {
    sinceMenu_ = 0;
    if (BackToMainMenuFromLevelMenu() && MainMenuVisit()) OpenLevelMenu();
  }
  return record;
}

void CampaignPlayer::PlayTries(MissionRecord& record) {
  while (true) {
    bool won = false;
    bool died = false;
    PlayAttempt(record.number, record, won, died);
    record.deaths += died;
    if (record.outcome == MissionOutcome::Stuck) return;
    if (won) {
      // Double the mission's money now and then, when a video is offered.
      if (bot_.Uniform() < 0.5 && controls_.PressBound("DoubleRewardVideoAds", "Show2xRewardedAd")) {
        // These frames run before PlayMission works out moneyEarned, so the doubled part counts as
        // the mission's money.
        RunFor(3 * world_.dt());
        record.doubled = true;
        ++result_.doubleRewards;
      }
      return;
    }
    // The count is tested first, so no retry is pressed and no shop visited after the last try
    // allowed. If the retry itself fails, the mission simply stays lost.
    if (record.tries >= options_.maxTries || !RetryAfterLoss(record)) return;
  }
}

// Another try: with the retry button, or, when the health packs are used up, by
// the main menu's shop first, as a player would before facing the mission again.
bool CampaignPlayer::RetryAfterLoss(MissionRecord& record) {
  if (Var("totalHealthPacks") < 1 && pricesKnown_) {
    // The menu's videos and purchases are not the mission's money.
    const std::int32_t before = Money();
    // Each step runs only if the one before it succeeded.
    const bool back = BackToMainMenuFromMission() && MainMenuVisit() && OpenLevelMenu();
    // Negative when the shop took more than the video gave: from 400 down to 250 adds -150.
    menuMoney_ += static_cast<std::int64_t>(Money()) - before;
    // The record took the earlier purchases when the mission began, so those made between tries
    // are added to it here.
    record.bought.insert(record.bought.end(), pendingPurchases_.begin(), pendingPurchases_.end());
    pendingPurchases_.clear();
    record.spentBefore += std::exchange(pendingSpent_, 0);
    sinceMenu_ = 0;
    return back && StartMission(record.number);
  }
  // A retry loads the same scene again, so its name cannot show that anything happened. The number
  // of scene loads can, and it must be read before the press.
  const std::uint64_t loads = controls_.sceneLoads();
  if (!controls_.PressBound("LevelManager", "RetryButtonPressed")) {
    Note("the retry button could not be pressed");
    return false;
  }
  if (!RunUntil([&] { return controls_.sceneLoads() != loads; }, 1.0)) {
    Note("retry did not reload " + record.level);
    return false;
  }
  return true;
}

// Leave by the menu when the shop has something the bot wants, a reward video is
// due, or the mission was not won; else go on to the next mission.
bool CampaignPlayer::WantsMenuAfter(const MissionRecord& record) const {
  if (record.outcome != MissionOutcome::Won || record.number == options_.lastMission) return true;
  // PlayMission has already counted the mission just played, so with kMenuEvery at 10 the tenth
  // mission since the last visit leads to the menu.
  return sinceMenu_ >= kMenuEvery || GunWorthBuying() != 0 || Var("totalHealthPacks") < 1;
}

bool CampaignPlayer::BackToMainMenuFromMission() {
  if (!controls_.PressBound("LevelManager", "menuButtonPressed")) {
    Note("the menu button could not be pressed; loading the level menu directly");
    runtime_.levels().LoadLevel("LevelMenu");
  }
  // The way back has two stages, first the level menu and then the main menu.
  return ReachScene("LevelMenu", 10.0) && BackToMainMenuFromLevelMenu();
}

bool CampaignPlayer::LeaveResultScreen(const MissionRecord& record, bool viaMenu) {
  if (viaMenu) {
    if (!controls_.PressBound("LevelManager", "menuButtonPressed")) {
      Note("the menu button could not be pressed; loading the level menu directly");
      runtime_.levels().LoadLevel("LevelMenu");
    }
    return ReachScene("LevelMenu", 10.0);
  }
  const std::string next = MissionName(record.number + 1);
  if (!controls_.PressBound("LevelManager", "ContinueButtonPressed")) {
    Note("the continue button could not be pressed");
    runtime_.levels().LoadLevel(next);
  }
  // PlayMission does not use this result. If the next mission did not appear, its own turn starts
  // it through StartMission.
  return ReachScene(next, 10.0);
}

void CampaignPlayer::Finish() {
  // A campaign that could not play a mission it was asked for did not do its work.
  if (!unplayable_.empty() && result_.failure.empty()) {
    std::string missions;
    for (const std::string& m : unplayable_) missions += (missions.empty() ? "" : "; ") + m;
    const int played = static_cast<int>(result_.missions.size());
    // Play keeps a record of the mission it stops at. Stopping at the third of five gives 3 < 5
    // and adds the remark; stopping at the last one gives 5 < 5 and does not.
    const bool stopped = played < options_.lastMission - options_.firstMission + 1;
    result_.failure = missions + (stopped ? ", and the missions after it were not played" : "");
  }
  result_.endMoney = Money();
  for (const auto& [placement, count] : runtime_.ads().shows())
    if (placement == "video") result_.interstitials = count;
  // Picks up the lines logged since the last 64th frame.
  DrainLog();
  runtime_.store().Flush();
}

CampaignResult CampaignPlayer::Play(const ProgressFn& progress) {
  if (!Begin()) return result_;
  const int total = options_.lastMission - options_.firstMission + 1;
  for (int number = options_.firstMission; number <= options_.lastMission; ++number) {
    result_.missions.push_back(PlayMission(number));
    // Only a mission that never started ends the campaign, and progress is not called for it. One
    // that got stuck during a try is reported, and the next mission follows.
    if (result_.missions.back().outcome == MissionOutcome::Stuck && result_.missions.back().tries == 0) break;
    if (progress) progress(result_.missions.back(), static_cast<int>(result_.missions.size()), total);
  }
  Finish();
  return result_;
}

}  // namespace

CampaignResult PlayCampaign(rt::Runtime& runtime, const CampaignOptions& options,
                            const ProgressFn& progress) {
  CampaignPlayer player(runtime, options);
  return player.Play(progress);
}

}  // namespace centurion::sim
