// `centurion sim`: plays a campaign headless with a bot and prints what happened.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/common/GameRegistry.h"
#include "apps/common/Numbers.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/sim/Campaign.h"
#include "apps/sim/SimReport.h"
#include "game/RegisterGame.h"

namespace centurion::app {
namespace {

struct SimArgs {
  std::string missions = "1-100";
  RunOptions run;
  std::string skill = "0.6";
  bool json = false;
  std::string runs = "1";
  std::string tries = "3";
};

struct Parsed {
  sim::CampaignOptions campaign;
  rt::WorldOptions world;
  int runs = 1;
};

Parsed Check(const SimArgs& a) {
  Parsed p;
  const auto dash = a.missions.find('-');
  const auto first = ParseInt32(a.missions.substr(0, dash));
  const auto last = dash == std::string::npos ? first : ParseInt32(a.missions.substr(dash + 1));
  if (!first || !last || *first < 1 || *last > 100 || *first > *last)
    throw UsageError("--missions takes A-B with 1 <= A <= B <= 100 (or one number), not '" + a.missions +
                     "'");
  p.campaign.firstMission = *first;
  p.campaign.lastMission = *last;
  p.world = WorldOptionsFrom(a.run);
  p.campaign.seed = p.world.seed;
  p.campaign.dt = p.world.dt;
  const auto skill = ParseDouble(a.skill);
  if (!skill || !std::isfinite(*skill) || *skill < 0 || *skill > 1)
    throw UsageError("--skill takes a number from 0 to 1, not '" + a.skill + "'");
  p.campaign.skill = sim::Skill::FromLevel(*skill);
  const auto runs = ParseInt32(a.runs);
  if (!runs || *runs < 1 || *runs > 10000)
    throw UsageError("--runs takes a whole number from 1 to 10000, not '" + a.runs + "'");
  p.runs = *runs;
  const auto tries = ParseInt32(a.tries);
  if (!tries || *tries < 1 || *tries > 100)
    throw UsageError("--tries takes a whole number from 1 to 100, not '" + a.tries + "'");
  p.campaign.maxTries = *tries;
  if (p.runs > 1 && UsesStoreFile(a.run, {}))
    throw UsageError("--runs plays fresh campaigns in memory; it cannot be combined with --store");
  return p;
}

class ProgressBar {
 public:
  explicit ProgressBar(bool shown) : shown_(shown) {}
  ~ProgressBar() { Clear(); }
  void Show(const sim::MissionRecord& m, int done, int total, int run, int runs) {
    if (!shown_) return;
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::cerr << "\r\033[K[" << bar << "] " << done << "/" << total;
    if (runs > 1) std::cerr << " (run " << run << "/" << runs << ")";
    std::cerr << " " << m.level << " " << sim::OutcomeName(m.outcome) << std::flush;
    dirty_ = true;
  }
  void Clear() {
    if (dirty_) std::cerr << "\r\033[K" << std::flush;
    dirty_ = false;
  }

 private:
  bool shown_;
  bool dirty_ = false;
};

sim::CampaignResult PlayOne(const Parsed& p, const SimArgs& a, std::uint64_t seed, ProgressBar& bar,
                            int run) {
  ResetGameStatics();
  rt::WorldOptions world = p.world;
  world.seed = seed;
  rt::Runtime runtime(world, FullGameRegistry(), OpenGameStore(a.run), StoreOptionsPrintingProblems());
  StopAtFrameEndOnSignal(runtime);
  sim::CampaignOptions options = p.campaign;
  options.seed = seed;
  sim::CampaignResult result = sim::PlayCampaign(
      runtime, options,
      [&](const sim::MissionRecord& m, int done, int total) { bar.Show(m, done, total, run, p.runs); });
  // A campaign whose save could not be kept did not do its work.
  if (!runtime.store().Flush() && result.failure.empty())
    result.failure = "the saved state could not be kept";
  return result;
}

void RunSim(const SimArgs& a) {
  const Parsed p = Check(a);
  ProgressBar bar(::isatty(STDERR_FILENO) == 1);
  const auto start = std::chrono::steady_clock::now();
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  if (p.runs == 1) {
    const sim::CampaignResult result = PlayOne(p, a, p.campaign.seed, bar, 1);
    bar.Clear();
    const sim::RunFigures figures{seconds(), p.campaign.seed, p.campaign.skill.level};
    if (a.json)
      std::cout << sim::ToJson(result, figures).dump() << '\n';
    else
      std::cout << sim::FormatTable(result, figures);
    if (!result.failure.empty()) throw ExitCode{1};
    return;
  }
  std::vector<sim::CampaignResult> results;
  for (int run = 0; run < p.runs; ++run) {
    results.push_back(PlayOne(p, a, p.campaign.seed + static_cast<std::uint64_t>(run), bar, run + 1));
    if (!results.back().failure.empty()) {
      bar.Clear();
      std::cerr << "centurion: run " << run + 1 << " could not be played: " << results.back().failure << '\n';
      throw ExitCode{1};
    }
  }
  bar.Clear();
  sim::BalanceReport report = sim::Balance(results);
  report.wallSeconds = seconds();
  if (a.json)
    std::cout << sim::ToJson(report).dump() << '\n';
  else
    std::cout << sim::FormatBalance(report);
}

}  // namespace

void AddSimCommand(CLI::App& app) {
  auto args = std::make_shared<SimArgs>();
  CLI::App* sim =
      app.add_subcommand("sim", "Play a campaign headless with a bot and print a table per mission.");
  sim->add_option("--missions", args->missions, "missions to play, A-B (default 1-100)");
  AddRunOptions(*sim, args->run, "the default");
  sim->add_option("--skill", args->skill, "the bot's skill from 0 to 1 (default 0.6)");
  sim->add_flag("--json", args->json, "print JSON instead of the table");
  sim->add_option("--runs", args->runs, "play N campaigns (seeds in a row) and print a balance report");
  sim->add_option("--tries", args->tries, "tries of a mission before the bot moves on (default 3)");
  sim->callback([args] { RunSim(*args); });
}

}  // namespace centurion::app
