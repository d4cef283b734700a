#pragma once
// What `centurion sim` prints: the table per mission with its summary, the same as
// JSON, and the balance report over several campaigns.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/sim/Campaign.h"

namespace centurion::sim {

struct RunFigures {
  double wallSeconds = 0.0;
  std::uint64_t seed = 1;
  double skill = 0.0;
};

// Seconds as m:ss (whole seconds, rounded down; below 0 reads 0:00).
std::string MinutesSeconds(float seconds);

std::string FormatTable(const CampaignResult& result, const RunFigures& figures);
nlohmann::json ToJson(const CampaignResult& result, const RunFigures& figures);

// Over several campaigns: per mission the win rate and the star distribution, the
// missions that no run won with three stars, and the mission at which each gun
// first became affordable.
struct MissionBalance {
  int number = 0;
  int runs = 0;
  int won = 0;
  int tries = 0;
  std::vector<int> stars = std::vector<int>(4, 0);  // runs that ended with 0..3 stars
};
struct BalanceReport {
  int runs = 0;
  std::vector<MissionBalance> missions;
  std::vector<std::int32_t> gunPrices;
  // Per gun, the mission after which the balance first reached the price in each run
  // (-1: never).
  std::vector<std::vector<int>> gunAffordableAt;
  // Per item bought (a gun, the armour), the mission before which each run first
  // bought it; runs that never did are missing.
  std::map<std::string, std::vector<int>> firstBoughtBefore;
  // Per run, per mission: the balance after it and what it earned and cost.
  struct MoneyPoint {
    int mission = 0;
    std::int64_t after = 0, earned = 0, spent = 0;
  };
  std::vector<MoneyPoint> money;
  double wallSeconds = 0.0;
  std::int64_t frames = 0;
};

// The difficulty curve: per block of ten missions (1-10, 11-20, ...; the blocks the
// report's missions fall in), the share of runs won with three stars and the share
// of runs won at all, over every mission of the block.
struct BlockBalance {
  int firstMission = 0;
  int lastMission = 0;
  int runs = 0;  // mission plays counted (missions x runs)
  int threeStars = 0;
  int won = 0;
  // The money per run: averages of the balance after the block's last mission, of
  // what the block's missions earned and of what the shop took before them.
  double moneyAtEnd = 0.0, earned = 0.0, spent = 0.0;
  double threeStarShare() const { return runs ? static_cast<double>(threeStars) / runs : 0.0; }
  double winShare() const { return runs ? static_cast<double>(won) / runs : 0.0; }
};
std::vector<BlockBalance> Blocks(const BalanceReport& report);

BalanceReport Balance(const std::vector<CampaignResult>& results);
std::string FormatBalance(const BalanceReport& report);
nlohmann::json ToJson(const BalanceReport& report);

}  // namespace centurion::sim
