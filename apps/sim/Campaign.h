#pragma once
// A campaign played headless by a bot, as a player would: the splash, the main
// menu (first run), the shop, the level menu and the missions in order through the
// level service, with the result screens' buttons, retries after a loss and
// rewarded videos on the main menu.
//
// The bot only presses the buttons a player could press (through the scene data's
// bindings) and fights through the FPS framework's own operations (the fire
// operation, LocationDamage.ApplyDamage, the HUD's health pack button). Every
// choice it makes draws from the simulation's random stream, never the game's, so
// a campaign is the same for the same seed, skill and store.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Runtime.h"

namespace centurion::sim {

struct Skill {
  // 0..1; the figures below follow from it unless set explicitly.
  double level = 0.6;
  double hitChance = 0.0;       // chance that a shot hits its target
  double headShotChance = 0.0;  // chance that a hit lands on the head
  double reactionTime = 0.0;    // seconds from seeing a new target to the first shot
  double fireInterval = 0.0;    // seconds between two shots
  static Skill FromLevel(double level);
};

struct CampaignOptions {
  int firstMission = 1;
  int lastMission = 100;
  std::uint64_t seed = 1;
  Skill skill = Skill::FromLevel(0.6);
  double dt = 1.0 / 60.0;
  // Tries of one mission before the bot moves on (the first try included).
  int maxTries = 3;
  // Game time after which a mission attempt is given up as stuck.
  double attemptTimeLimit = 900.0;
  // Off: the bot never buys anything and fights with what every player owns.
  bool shopping = true;
};

enum class MissionOutcome { Won, Lost, Stuck };

struct MissionRecord {
  int number = 0;
  std::string level;
  MissionOutcome outcome = MissionOutcome::Lost;
  int tries = 0;
  int deaths = 0;
  int stars = 0;         // of the winning try; 0 when not won
  float timeLeft = 0.f;  // seconds on the clock when the target was reached (or when lost)
  std::int32_t kills = 0;
  std::int32_t headShots = 0;
  std::int32_t killTarget = 0;
  std::int64_t moneyEarned = 0;  // balance change over the mission's tries, doubling included
  bool doubled = false;
  std::int32_t moneyAfter = 0;
  std::vector<std::string> bought;  // shop purchases made before this mission
  std::int64_t spentBefore = 0;     // money those purchases cost
};

struct CampaignResult {
  std::vector<MissionRecord> missions;
  std::int32_t startMoney = 0;
  std::int32_t endMoney = 0;
  std::int64_t spent = 0;
  std::int64_t killMoney = 0;
  std::int64_t videoMoney = 0;
  int rewardedVideos = 0;
  int doubleRewards = 0;
  int interstitials = 0;
  // Missions loaded through the level service because their button was locked.
  int directLoads = 0;
  std::int64_t frames = 0;
  double gameSeconds = 0.0;
  // Gun number (1..6) -> its price, and the first mission before which the balance
  // reached it (0: at the start; -1: never).
  std::vector<std::int32_t> gunPrices;
  std::vector<int> gunAffordableAt;
  std::vector<std::string> errors;  // error lines of the game's log (first few)
  int errorLines = 0;
  std::string failure;  // set when the campaign could not be played at all
};

// Called after each mission.
using ProgressFn = std::function<void(const MissionRecord&, int done, int total)>;

// Plays the campaign on runtime (which must be fresh: no scene loaded).
CampaignResult PlayCampaign(rt::Runtime& runtime, const CampaignOptions& options, const ProgressFn& progress);

const char* OutcomeName(MissionOutcome outcome);

}  // namespace centurion::sim
