/*
 * Turns campaign results into text or JSON, for one campaign or for many. A single CampaignResult
 * goes straight to FormatTable or ToJson. Several go through Balance first, which gathers them per
 * mission, per gun and per item into a BalanceReport; FormatBalance and the other ToJson then read
 * that report and both call Blocks for the difficulty curve, so text and JSON show the same
 * figures. Nothing here keeps state between calls.
 */
#include "apps/sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace centurion::sim {
namespace {

// The arguments go to snprintf unchanged, so each must match its conversion exactly: strings as
// c_str(), 64-bit counts cast to long long for %lld. The buffer holds 255 characters and the
// terminator.
std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// Always three characters, which keeps the column even: 2 gives "**." and 0 gives "...".
std::string Stars(int stars) {
  std::string text;
  for (int i = 0; i < 3; ++i) text += i < stars ? '*' : '.';
  return text;
}

// 250 reads "+250" and -40 reads "-40"; zero gets no sign.
std::string Signed(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : separator) + p;
  return text;
}

}  // namespace

std::string MinutesSeconds(float seconds) {
  // The test is written so that NaN also becomes 0, since converting it to int is undefined. 125.9
  // becomes 125 and prints as 2:05; there is no hour field, so an hour prints as 60:00.
  const int whole = seconds > 0.f ? static_cast<int>(std::floor(seconds)) : 0;
  return Format("%d:%02d", whole / 60, whole % 60);
}

// Writes one row per mission and adds up the totals in the same loop, then prints the summary from
// them. Money and frame totals come ready from the result.
std::string FormatTable(const CampaignResult& result, const RunFigures& figures) {
  std::ostringstream out;
  // The failure goes first, but the table still follows with whatever missions were recorded.
  if (!result.failure.empty()) out << "The campaign could not be played: " << result.failure << "\n";
  out << Format("%-11s %-6s %5s %5s %9s %7s %10s %7s  %s\n", "mission", "result", "tries", "stars",
                "time left", "kills", "head shots", "money", "shop before the mission");
  int won = 0, stars = 0, three = 0, deaths = 0, tries = 0, doubled = 0;
  std::int64_t kills = 0, heads = 0;
  for (const MissionRecord& m : result.missions) {
    out << Format("%-11s %-6s %5d %5s %9s %7s %10d %7s  %s\n", m.level.c_str(), OutcomeName(m.outcome),
                  m.tries, Stars(m.stars).c_str(), MinutesSeconds(m.timeLeft).c_str(),
                  (std::to_string(m.kills) + "/" + std::to_string(m.killTarget)).c_str(), m.headShots,
                  Signed(m.moneyEarned).c_str(), Join(m.bought, ", ").c_str());
    // A comparison adds 1 when true, so this counts the wins.
    won += m.outcome == MissionOutcome::Won;
    stars += m.stars;
    three += m.stars == 3;
    deaths += m.deaths;
    tries += m.tries;
    doubled += m.doubled;
    kills += m.kills;
    heads += m.headShots;
  }
  const std::size_t played = result.missions.size();
  out << "\nSummary\n";
  // Three stars per mission is the most possible: 10 missions played reads "of 30".
  out << Format("  missions won      %d of %zu (%d with three stars), %d stars of %zu\n", won, played, three,
                stars, played * 3);
  out << Format("  tries             %d (%d deaths)\n", tries, deaths);
  out << Format("  kills             %lld (%lld head shots)\n", static_cast<long long>(kills),
                static_cast<long long>(heads));
  // The minus before the shop's sum is part of the text, so spent is taken as a positive amount.
  // The strings from Signed live until the whole statement ends, which keeps their c_str() valid
  // during the call.
  out << Format(
      "  money             %d at the start, %d at the end: %s earned in missions (%d doubled by video), "
      "%s from %d rewarded videos, -%lld spent in the shop\n",
      result.startMoney, result.endMoney, Signed(result.killMoney).c_str(), doubled,
      Signed(result.videoMoney).c_str(), result.rewardedVideos, static_cast<long long>(result.spent));
  out << Format("  interstitials     %d shown\n", result.interstitials);
  if (result.directLoads > 0)
    out << Format(
        "  direct loads      %d missions started through the level service (button locked or missing)\n",
        result.directLoads);
  std::vector<std::string> guns;
  for (std::size_t g = 0; g < result.gunPrices.size(); ++g) {
    // Negative means the price was never reached, 0 that the starting money was enough, and 12
    // reads "after mission 12". The index is shared with gunPrices, so both lists must have the
    // same length.
    const int at = result.gunAffordableAt[g];
    guns.push_back("gun " + std::to_string(g + 1) + " (" + std::to_string(result.gunPrices[g]) + "): " +
                   (at < 0    ? std::string("never")
                    : at == 0 ? std::string("at the start")
                              : "after mission " + std::to_string(at)));
  }
  if (!guns.empty()) out << "  guns affordable   " << Join(guns, "; ") << "\n";
  // Guards against dividing by a zero duration.
  const double fps = figures.wallSeconds > 0 ? static_cast<double>(result.frames) / figures.wallSeconds : 0.0;
  out << Format(
      "  simulated         %lld frames, %.0f s of game time, in %.2f s (%.0f frames/s); seed %llu, skill "
      "%.2f\n",
      static_cast<long long>(result.frames), result.gameSeconds, figures.wallSeconds, fps,
      static_cast<unsigned long long>(figures.seed), figures.skill);
  // The count and the list are separate fields, so either one is enough to show the section.
  if (result.errorLines > 0 || !result.errors.empty()) {
    out << Format("  problems          %d error lines in the game's log", result.errorLines) << "\n";
    for (const std::string& e : result.errors) out << "    " << e << "\n";
  }
  return out.str();
}

// Holds the same data as the table with raw numbers, plus fields the table leaves out, such as the
// balance after each mission.
nlohmann::json ToJson(const CampaignResult& result, const RunFigures& figures) {
  nlohmann::json missions = nlohmann::json::array();
  for (const MissionRecord& m : result.missions) {
    // The time left is widened to double and then rounded to hundredths, so 12.3f is written as
    // 12.3 and not with the long tail of its float value.
    missions.push_back({{"mission", m.level},
                        {"result", OutcomeName(m.outcome)},
                        {"tries", m.tries},
                        {"deaths", m.deaths},
                        {"stars", m.stars},
                        {"timeLeft", std::round(static_cast<double>(m.timeLeft) * 100.0) / 100.0},
                        {"kills", m.kills},
                        {"killTarget", m.killTarget},
                        {"headShots", m.headShots},
                        {"moneyEarned", m.moneyEarned},
                        {"doubled", m.doubled},
                        {"moneyAfter", m.moneyAfter},
                        {"bought", m.bought},
                        {"spentBefore", m.spentBefore}});
  }
  nlohmann::json guns = nlohmann::json::array();
  // A gun that was never affordable gets null instead of -1, so a reader cannot take it for a
  // mission number; 0 still means at the start.
  for (std::size_t g = 0; g < result.gunPrices.size(); ++g)
    guns.push_back({{"gun", g + 1},
                    {"price", result.gunPrices[g]},
                    {"affordableAfterMission", result.gunAffordableAt[g] < 0
                                                   ? nlohmann::json(nullptr)
                                                   : nlohmann::json(result.gunAffordableAt[g])}});
  nlohmann::json out = {{"seed", figures.seed},
                        {"skill", figures.skill},
                        {"missions", missions},
                        {"startMoney", result.startMoney},
                        {"endMoney", result.endMoney},
                        {"moneyEarned", result.killMoney},
                        {"videoMoney", result.videoMoney},
                        {"spent", result.spent},
                        {"rewardedVideos", result.rewardedVideos},
                        {"doubleRewards", result.doubleRewards},
                        {"interstitials", result.interstitials},
                        {"directLoads", result.directLoads},
                        {"guns", guns},
                        {"frames", result.frames},
                        {"gameSeconds", result.gameSeconds},
                        {"wallSeconds", figures.wallSeconds},
                        {"errorLines", result.errorLines},
                        {"errors", result.errors}};
  // The key exists only for a failed campaign, so its presence is the test.
  if (!result.failure.empty()) out["failure"] = result.failure;
  return out;
}

// Merges the campaigns one at a time. Missions are matched by number rather than by position, so
// campaigns with different mission lists still add up correctly.
BalanceReport Balance(const std::vector<CampaignResult>& results) {
  BalanceReport report;
  report.runs = static_cast<int>(results.size());
  for (const CampaignResult& r : results) {
    report.frames += r.frames;
    for (const MissionRecord& m : r.missions) {
      auto it = std::find_if(report.missions.begin(), report.missions.end(),
                             [&](const MissionBalance& b) { return b.number == m.number; });
      if (it == report.missions.end()) {
        report.missions.push_back({});
        // push_back may move the elements, so the iterator is taken again.
        it = report.missions.end() - 1;
        it->number = m.number;
      }
      // Counts the records of this mission, not the campaigns, so the rates are shares of the
      // times it was really played.
      ++it->runs;
      it->won += m.outcome == MissionOutcome::Won;
      it->tries += m.tries;
      // The clamp keeps the index inside the four counters, 0 to 3.
      ++it->stars[static_cast<std::size_t>(std::clamp(m.stars, 0, 3))];
      report.money.push_back({m.number, m.moneyAfter, m.moneyEarned, m.spentBefore});
    }
    // emplace keeps the existing entry, so an item bought before missions 4 and 9 counts as 4.
    // This needs the missions in playing order. Only names starting with "gun " and the body
    // armour are kept; other purchases are left out.
    std::map<std::string, int> first;
    for (const MissionRecord& m : r.missions)
      for (const std::string& item : m.bought)
        if (item.starts_with("gun ") || item == "body armour") first.emplace(item, m.number);
    // Adds at most one entry per campaign and item, so the length of a list is the number of runs
    // that bought it.
    for (const auto& [item, mission] : first) report.firstBoughtBefore[item].push_back(mission);
    // The prices come from the first campaign that has any and stand for all of them. Campaigns
    // without prices before it are passed over.
    if (report.gunPrices.empty()) {
      report.gunPrices = r.gunPrices;
      report.gunAffordableAt.resize(r.gunPrices.size());
    }
    // Both lengths are checked because a campaign may list fewer guns or none. The -1 of a gun
    // never affordable is kept, so that FormatBalance can count those runs.
    for (std::size_t g = 0; g < r.gunAffordableAt.size() && g < report.gunAffordableAt.size(); ++g)
      report.gunAffordableAt[g].push_back(r.gunAffordableAt[g]);
  }
  // Blocks relies on this order, since it compares a mission only with the last block it opened.
  std::sort(report.missions.begin(), report.missions.end(),
            [](const MissionBalance& a, const MissionBalance& b) { return a.number < b.number; });
  return report;
}

// Works in two passes: the first opens the blocks and counts plays and wins, the second spreads
// the money over them. Expects report.missions sorted by number.
std::vector<BlockBalance> Blocks(const BalanceReport& report) {
  constexpr int kBlock = 10;
  std::vector<BlockBalance> blocks;
  for (const MissionBalance& m : report.missions) {
    // Integer division finds the start of the block: mission 10 gives 9 / 10 * 10 + 1 = 1, and
    // mission 11 gives 10 / 10 * 10 + 1 = 11.
    const int first = (m.number - 1) / kBlock * kBlock + 1;
    // A block is opened only when a mission falls in it, so missions 35 to 42 give just 31-40 and
    // 41-50.
    if (blocks.empty() || blocks.back().firstMission != first)
      blocks.push_back({.firstMission = first, .lastMission = first + kBlock - 1});
    BlockBalance& b = blocks.back();
    b.runs += m.runs;
    b.threeStars += m.stars[3];
    b.won += m.won;
  }
  // The averages below divide by the number of runs.
  if (report.runs == 0) return blocks;
  for (BlockBalance& b : blocks) {
    for (const BalanceReport::MoneyPoint& p : report.money) {
      if (p.mission < b.firstMission || p.mission > b.lastMission) continue;
      // Each run adds its share of the average: 300 and 500 earned in two runs add 150 and 250,
      // which makes 400.
      b.earned += static_cast<double>(p.earned) / report.runs;
      b.spent += static_cast<double>(p.spent) / report.runs;
      // A balance is a level and not a sum, so only the one after the block's last mission counts.
      // A block whose last mission was not played keeps 0.
      if (p.mission == b.lastMission) b.moneyAtEnd += static_cast<double>(p.after) / report.runs;
    }
  }
  return blocks;
}

// Prints the curve, the purchases, the mission table and the guns in turn. Medians here take the
// element at size / 2 of a sorted list, the upper of the two middle ones when the count is even.
std::string FormatBalance(const BalanceReport& report) {
  std::ostringstream out;
  out << Format("Balance over %d campaigns\n\n", report.runs);
  out << "The curve: share of runs per block of ten missions, and the money of a run\n";
  out << Format("  %-9s %12s %9s %10s %10s %12s\n", "missions", "three stars", "won", "earned", "spent",
                "balance after");
  for (const BlockBalance& b : Blocks(report))
    out << Format("  %-9s %11.0f%% %8.0f%% %10.0f %10.0f %12.0f\n",
                  (std::to_string(b.firstMission) + "-" + std::to_string(b.lastMission)).c_str(),
                  100.0 * b.threeStarShare(), 100.0 * b.winShare(), b.earned, b.spent, b.moneyAtEnd);
  out << "\nBought: the mission before which a run first bought each item\n";
  if (report.firstBoughtBefore.empty()) out << "  nothing\n";
  // Taken by value, because the list is sorted here and the report is const.
  for (auto [item, before] : report.firstBoughtBefore) {
    std::sort(before.begin(), before.end());
    // Balance creates an entry only together with its first mission, so the list is not empty and
    // front() is valid. For 3, 5, 8, 9 the median is the element at index 2, which is 8.
    out << Format("  %-12s in %d of %d runs, median before mission %d (earliest %d)\n", item.c_str(),
                  static_cast<int>(before.size()), report.runs, before[before.size() / 2], before.front());
  }
  out << "\n";
  out << Format("%-11s %8s %11s %6s %6s %6s %6s  %s\n", "mission", "win rate", "tries/run", "0*", "1*", "2*",
                "3*", "");
  std::vector<std::string> neverThree;
  for (const MissionBalance& m : report.missions) {
    // Flagged when no play of the mission ended with three stars. The names are collected now for
    // the line below the table.
    const bool flagged = m.stars[3] == 0;
    if (flagged) neverThree.push_back("Mission" + std::to_string(m.number));
    // 3 wins in 4 plays print as 75%; a mission without plays shows 0 instead of dividing by zero.
    out << Format("%-11s %7.0f%% %11.2f %6d %6d %6d %6d  %s\n",
                  ("Mission" + std::to_string(m.number)).c_str(), m.runs ? 100.0 * m.won / m.runs : 0.0,
                  m.runs ? static_cast<double>(m.tries) / m.runs : 0.0, m.stars[0], m.stars[1], m.stars[2],
                  m.stars[3], flagged ? "<- never three stars" : "");
  }
  out << "\nNo run won these with three stars: " << (neverThree.empty() ? "none" : Join(neverThree, ", "))
      << "\n";
  out << "\nGuns: the mission after which the balance first reached the price (per run)\n";
  for (std::size_t g = 0; g < report.gunPrices.size(); ++g) {
    std::vector<int> at = report.gunAffordableAt[g];
    // Leaves out the runs that never reached the price, so the earliest and the median describe
    // only those that did. With -1, 4, 0, 12 it holds 0, 4, 12: at the start at the earliest,
    // median after mission 4, never in 1 runs.
    std::vector<int> reached;
    for (int a : at)
      if (a >= 0) reached.push_back(a);
    std::sort(reached.begin(), reached.end());
    std::string when;
    // Needed before front() and the median, which an empty list does not have.
    if (reached.empty()) {
      when = "never";
    } else {
      const int median = reached[reached.size() / 2];
      when = (reached.front() == 0 ? std::string("at the start")
                                   : "after mission " + std::to_string(reached.front())) +
             " at the earliest, median " +
             (median == 0 ? std::string("at the start") : "after mission " + std::to_string(median));
      if (reached.size() < at.size())
        when += ", never in " + std::to_string(at.size() - reached.size()) + " runs";
    }
    out << Format("  gun %zu (price %d): %s\n", g + 1, report.gunPrices[g], when.c_str());
  }
  out << Format("\n%lld frames simulated in %.2f s\n", static_cast<long long>(report.frames),
                report.wallSeconds);
  return out.str();
}

// Shares are written as fractions from 0 to 1, not as the percentages of the text, and are not
// rounded.
nlohmann::json ToJson(const BalanceReport& report) {
  nlohmann::json missions = nlohmann::json::array();
  // The position in the stars array is the number of stars: the entry at index 3 counts the plays
  // with all three.
  for (const MissionBalance& m : report.missions)
    missions.push_back({{"mission", "Mission" + std::to_string(m.number)},
                        {"runs", m.runs},
                        {"won", m.won},
                        {"winRate", m.runs ? static_cast<double>(m.won) / m.runs : 0.0},
                        {"stars", m.stars},
                        {"neverThreeStars", m.stars[3] == 0}});
  nlohmann::json guns = nlohmann::json::array();
  for (std::size_t g = 0; g < report.gunPrices.size(); ++g) {
    nlohmann::json at = nlohmann::json::array();
    // Keeps one entry per run in the order of the campaigns, with null for never, where the text
    // shows only the earliest and the median.
    for (int a : report.gunAffordableAt[g]) at.push_back(a < 0 ? nlohmann::json(nullptr) : nlohmann::json(a));
    guns.push_back({{"gun", g + 1}, {"price", report.gunPrices[g]}, {"affordableAfterMission", at}});
  }
  nlohmann::json blocks = nlohmann::json::array();
  for (const BlockBalance& b : Blocks(report))
    blocks.push_back({{"firstMission", b.firstMission},
                      {"lastMission", b.lastMission},
                      {"plays", b.runs},
                      {"threeStars", b.threeStars},
                      {"won", b.won},
                      {"threeStarShare", b.threeStarShare()},
                      {"winShare", b.winShare()},
                      {"earned", b.earned},
                      {"spent", b.spent},
                      {"moneyAtEnd", b.moneyAtEnd}});
  // Starts as an object so that no purchases give {}; a default json value would be written as
  // null.
  nlohmann::json bought = nlohmann::json::object();
  for (const auto& [item, before] : report.firstBoughtBefore) bought[item] = before;
  // A list of pairs that each begin with a string becomes a JSON object.
  return {{"runs", report.runs},
          {"curve", blocks},
          {"missions", missions},
          {"guns", guns},
          {"firstBoughtBefore", bought},
          {"frames", report.frames},
          {"wallSeconds", report.wallSeconds}};
}

}  // namespace centurion::sim
