// `centurion sim`: plays a campaign headless with a bot and prints what happened.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/Subcommands.h"
#include "apps/common/Numbers.h"
#include "apps/common/RunOptions.h"
#include "apps/common/StopSignals.h"
#include "apps/sim/Campaign.h"
#include "apps/sim/CampaignRunner.h"
#include "apps/sim/ProgressBar.h"
#include "apps/sim/SimReport.h"

namespace centurion::app {
namespace {

// Numbers stay text until Check parses them, so a bad one ends in a UsageError that names the
// accepted range. An empty jobs means the option was not given.
struct SimArgs {
  std::string missions = "1-100";
  RunOptions run;
  std::string skill = "0.6";
  bool json = false;
  bool noShopping = false;
  std::string runs = "1";
  std::string tries = "3";
  std::string jobs;
};

struct Parsed {
  sim::CampaignOptions campaign;
  rt::WorldOptions world;
  int runs = 1;
  int jobs = 1;
};

// Turns the raw options into checked values and throws UsageError at the first bad one, before a
// store is opened or a run starts.
Parsed Check(const SimArgs& a) {
  Parsed p;
  // "5-20" splits into 5 and 20. "7" has no dash, so substr takes the whole text and the last
  // mission equals the first.
  const auto dash = a.missions.find('-');
  const auto first = ParseInt32(a.missions.substr(0, dash));
  const auto last = dash == std::string::npos ? first : ParseInt32(a.missions.substr(dash + 1));
  if (!first || !last || *first < 1 || *last > 100 || *first > *last)
    throw UsageError("--missions takes A-B with 1 <= A <= B <= 100 (or one number), not '" + a.missions +
                     "'");
  p.campaign.firstMission = *first;
  p.campaign.lastMission = *last;
  p.world = WorldOptionsFrom(a.run);
  // The campaign takes its seed and time step from the world options, so the two agree.
  p.campaign.seed = p.world.seed;
  p.campaign.dt = p.world.dt;
  const auto skill = ParseDouble(a.skill);
  // The finite test is needed for NaN, which would pass both range comparisons because each of
  // them is false.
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
  p.campaign.shopping = !a.noShopping;
  p.jobs = sim::DefaultJobs();
  if (!a.jobs.empty()) {
    const auto jobs = ParseInt32(a.jobs);
    if (!jobs || *jobs < 1 || *jobs > 1024)
      throw UsageError("--jobs takes a whole number from 1 to 1024, not '" + a.jobs + "'");
    p.jobs = *jobs;
  }
  // Several runs cannot share one store file: PlanOf opens it once and can hand it over once.
  if (p.runs > 1 && UsesStoreFile(a.run, {}))
    throw UsageError("--runs plays fresh campaigns in memory; it cannot be combined with --store");
  return p;
}

// Builds what PlayCampaigns needs. Without a store file makeStore keeps its default.
sim::RunPlan PlanOf(const Parsed& p, const SimArgs& a) {
  sim::RunPlan plan;
  plan.campaign = p.campaign;
  plan.world = p.world;
  plan.runs = p.runs;
  plan.jobs = p.jobs;
  plan.storeOptions = StoreOptionsPrintingProblems();
  plan.prepare = [](rt::Runtime& runtime) { return StopAtFrameEndOnSignal(runtime); };
  if (UsesStoreFile(a.run, {})) {
    // The file is opened and locked here, so a bad name or a held file stops the
    // command before any run starts; only one run ever plays on it.
    auto opened = std::make_shared<std::unique_ptr<rt::StoreBackend>>(OpenGameStore(a.run));
    // The shared_ptr makes the lambda copyable, which a captured unique_ptr would not allow. The
    // first call moves the store out and a later one would return null, so this relies on Check
    // limiting a store file to one run.
    plan.makeStore = [opened] { return std::move(*opened); };
  }
  return plan;
}

// Prints the result even when the campaign failed, so the missions played up to then are still
// shown, and only then ends with exit code 1.
void PrintOneRun(const sim::CampaignResult& result, const sim::RunFigures& figures, bool json) {
  if (json)
    std::cout << sim::ToJson(result, figures).dump() << '\n';
  else
    std::cout << sim::FormatTable(result, figures);
  if (!result.failure.empty()) throw ExitCode{1};
}

void RunSim(const SimArgs& a) {
  const Parsed p = Check(a);
  InstallStopSignals();  // before the store opens, so a stop during the start waits for a frame's end
  const sim::RunPlan plan = PlanOf(p, a);
  // Taken after the plan is built, so the time to open the store is not counted in the frames per
  // second.
  const auto start = std::chrono::steady_clock::now();
  std::vector<sim::CampaignResult> results;
  {
    // The inner scope ends the bar before any result is printed. The callback holds a reference to
    // it, so it must outlive PlayCampaigns.
    sim::ProgressBar bar(std::cerr, ::isatty(STDERR_FILENO) == 1, p.runs);
    results = sim::PlayCampaigns(plan, [&bar](int runsDone, int missionsDone, int missionsTotal) {
      bar.Update(runsDone, missionsDone, missionsTotal);
    });
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (p.runs == 1)
    return PrintOneRun(results.front(), {seconds, p.campaign.seed, p.campaign.skill.level}, a.json);
  // One failed run stops the command without a balance report, since averages over the rest would
  // mislead. The message goes to standard error, so standard output stays empty. Runs are counted
  // from 1 here: results[0] is run 1.
  for (std::size_t run = 0; run < results.size(); ++run) {
    if (results[run].failure.empty()) continue;
    std::cerr << "centurion: run " << run + 1 << " could not be played: " << results[run].failure << '\n';
    throw ExitCode{1};
  }
  sim::BalanceReport report = sim::Balance(results);
  // Balance sees only the results, so the elapsed time is filled in here.
  report.wallSeconds = seconds;
  if (a.json)
    std::cout << sim::ToJson(report).dump() << '\n';
  else
    std::cout << sim::FormatBalance(report);
}

}  // namespace

void AddSimCommand(CLI::App& app) {
  // The options are bound to these fields by reference and filled in when the command line is
  // parsed, after this function has returned. The callback's copy of the shared_ptr keeps them
  // alive until then.
  auto args = std::make_shared<SimArgs>();
  CLI::App* sim =
      app.add_subcommand("sim", "Play a campaign headless with a bot and print a table per mission.");
  sim->add_option("--missions", args->missions, "missions to play, A-B (default 1-100)");
  AddRunOptions(*sim, args->run, "the default");
  sim->add_option("--skill", args->skill, "the bot's skill from 0 to 1 (default 0.6)");
  sim->add_flag("--json", args->json, "print JSON instead of the table");
  sim->add_flag("--no-shopping", args->noShopping,
                "the bot never buys anything and fights with what every player owns");
  sim->add_option("--runs", args->runs, "play N campaigns (seeds in a row) and print a balance report");
  sim->add_option("--tries", args->tries, "tries of a mission before the bot moves on (default 3)");
  sim->add_option("--jobs", args->jobs,
                  "campaigns played at once on threads (default: the number of cores); the report is the "
                  "same for any number");
  sim->callback([args] { RunSim(*args); });
}

}  // namespace centurion::app
