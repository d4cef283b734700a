// The campaign bot and `centurion sim`: a campaign is the same for the same seed,
// its money adds up, and a later campaign goes on from a saved store.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/common/GameRegistry.h"
#include "apps/sim/Campaign.h"
#include "apps/sim/SimReport.h"
#include "game/RegisterGame.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

// Plays the missions first to last on a new runtime over the given store. Static fields live as
// long as the process, so they are reset first; otherwise a second call would start from what the
// first one left. The runtime and the backend are gone by the time the caller uses the result, so
// the next call can open the same store file.
sim::CampaignResult Play(int first, int last, std::uint64_t seed, std::unique_ptr<rt::StoreBackend> backend,
                         double skill = 0.6) {
  ResetGameStatics();
  rt::WorldOptions world;
  world.seed = seed;
  rt::Runtime runtime(world, FullGameRegistry(), std::move(backend));
  sim::CampaignOptions options;
  options.firstMission = first;
  options.lastMission = last;
  // The same number seeds the world and the player bot, so one seed fixes the whole campaign.
  options.seed = seed;
  options.skill = sim::Skill::FromLevel(skill);
  return sim::PlayCampaign(runtime, options, nullptr);
}

// Turns a result into JSON that can be compared between runs. The elapsed time differs from run to
// run, so its field is removed, and the second argument is the same set of zeros for each result.
nlohmann::json Comparable(const sim::CampaignResult& r) {
  nlohmann::json j = sim::ToJson(r, {0.0, 0, 0.0});
  j.erase("wallSeconds");
  return j;
}

TEST(CampaignTest, TheSameSeedPlaysTheSameCampaign) {
  const auto a = Play(1, 4, 11, std::make_unique<rt::MemoryBackend>());
  const auto b = Play(1, 4, 11, std::make_unique<rt::MemoryBackend>());
  ASSERT_TRUE(a.failure.empty()) << a.failure;
  ASSERT_EQ(a.missions.size(), 4u);
  EXPECT_EQ(Comparable(a), Comparable(b));
}

TEST(CampaignTest, MoneyAddsUpAndResultsFollowTheRules) {
  for (const double skill : {0.1, 0.9}) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    const auto r = Play(1, 6, 3, std::make_unique<rt::MemoryBackend>(), skill);
    ASSERT_TRUE(r.failure.empty()) << r.failure;
    EXPECT_EQ(r.errorLines, 0) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_EQ(r.startMoney, 10000);
    // Each change of money must be accounted for: 10000 at the start with 900 from kills, 0 from
    // videos and 2500 spent has to end at 8400.
    EXPECT_EQ(static_cast<std::int64_t>(r.endMoney), r.startMoney + r.killMoney + r.videoMoney - r.spent);
    ASSERT_EQ(r.missions.size(), 6u);
    for (const sim::MissionRecord& m : r.missions) {
      SCOPED_TRACE(m.level);
      EXPECT_NE(m.outcome, sim::MissionOutcome::Stuck);
      EXPECT_GE(m.tries, 1);
      if (m.outcome == sim::MissionOutcome::Won) {
        EXPECT_GE(m.kills, m.killTarget);
        // The stars follow from the seconds left: 80 or more give three, 40 up to just below 80
        // give two, less gives one. 79.9 seconds is therefore still two stars.
        EXPECT_EQ(m.stars, m.timeLeft >= 80.f ? 3 : m.timeLeft >= 40.f ? 2 : 1);
        // Every kill pays 30 to 70; a doubled mission may show more.
        if (!m.doubled) {
          // This is only a lower bound: 8 kills must show at least 240.
          EXPECT_GE(m.moneyEarned, 30 * m.kills);
        }
      } else {
        EXPECT_EQ(m.stars, 0);
      }
    }
  }
}

TEST(CampaignTest, ACampaignGoesOnFromASavedStore) {
  TempDir dir;
  const std::string file = dir / "prefs.db";
  // Both campaigns open the same file one after the other; the second has another seed and starts
  // at mission 3.
  const auto first = Play(1, 2, 5, std::make_unique<rt::SqliteBackend>(file));
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  const auto second = Play(3, 4, 6, std::make_unique<rt::SqliteBackend>(file));
  ASSERT_TRUE(second.failure.empty()) << second.failure;
  // No second first run: the money is what the first campaign left.
  EXPECT_EQ(second.startMoney, first.endMoney);
  std::string error;
  // Reads the file itself, not the game's view of it, to show that progress really reached the
  // disk.
  const auto entries = rt::ReadStoreFile(file, &error);
  ASSERT_TRUE(entries) << error;
  bool completed = false;
  for (const rt::Entry& e : *entries)
    completed |= e.key.find("/Mission1/") != std::string::npos &&
                 e.key.find("completed") != std::string::npos && e.intValue == 1;
  // The completed flag is demanded only if the first campaign won Mission1; after any other
  // outcome the check passes either way.
  EXPECT_TRUE(completed || first.missions[0].outcome != sim::MissionOutcome::Won);
}

TEST(CampaignTest, TheProgramPrintsJsonAndRejectsBadArguments) {
  TempDir dir;
  const ProgramRun run = RunProgram(dir, "sim --missions 1-2 --seed 4 --json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The whole report has to be a single line, so that a reader can take one line as one document.
  ASSERT_EQ(run.lines.size(), 1u);
  const auto j = nlohmann::json::parse(run.lines[0], nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["missions"].size(), 2u);
  EXPECT_EQ(j["missions"][0]["mission"], "Mission1");

  // Besides values out of range, the list has a reversed mission range, two kinds of store at
  // once, and several runs on one store file.
  for (const char* bad :
       {"sim --missions 0-3", "sim --missions 9-2", "sim --skill 1.5", "sim --seed -1", "sim --runs 0",
        "sim --dt 0", "sim --store x.db --memory", "sim --runs 2 --store x.db", "sim --jobs 0",
        "sim --jobs many", "sim --jobs 1025"}) {
    SCOPED_TRACE(bad);
    const ProgramRun r = RunProgram(dir, bad);
    // Exit code 2 stands for a bad command line. The fault takes exactly one line on the error
    // stream, and standard output stays empty so that a reader of results sees nothing.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(CampaignTest, TheBalanceReportCountsEveryRun) {
  std::vector<sim::CampaignResult> results;
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    results.push_back(Play(1, 3, seed, std::make_unique<rt::MemoryBackend>(), 0.3));
  const sim::BalanceReport report = sim::Balance(results);
  EXPECT_EQ(report.runs, 3);
  ASSERT_EQ(report.missions.size(), 3u);
  for (const sim::MissionBalance& m : report.missions) {
    EXPECT_EQ(m.runs, 3);
    // The index is the number of stars and index 0 holds the runs without a win, so the four
    // counts add up to the 3 runs and the last three to the wins.
    EXPECT_EQ(m.stars[0] + m.stars[1] + m.stars[2] + m.stars[3], 3);
    EXPECT_EQ(m.won, m.stars[1] + m.stars[2] + m.stars[3]);
  }
  const std::string text = sim::FormatBalance(report);
  EXPECT_NE(text.find("No run won these with three stars"), std::string::npos);
}

}  // namespace
}  // namespace centurion::test
