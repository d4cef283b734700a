// `centurion sim` with several campaigns: threads change nothing in the results,
// the progress line says what is done and what is left, and the report shows the
// curve per block of ten missions.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/sim/CampaignRunner.h"
#include "apps/sim/ProgressBar.h"
#include "apps/sim/SimReport.h"
#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

// Checks the campaign simulator by calling PlayCampaigns directly, by running the whole program,
// and by giving made-up figures to the progress line and the report. The thread tests play one
// plan with different job counts and compare the results as JSON. Wall time differs between runs
// of the same plan, so it is erased before comparing, by Comparable here and by hand in the
// program test.
nlohmann::json Comparable(const sim::CampaignResult& r) {
  nlohmann::json j = sim::ToJson(r, {0.0, 0, 0.0});
  j.erase("wallSeconds");
  return j;
}

TEST(SimRunner, ThreadsPlayTheSameCampaignsInTheSameOrder) {
  sim::RunPlan plan;
  plan.campaign.firstMission = 1;
  plan.campaign.lastMission = 2;
  plan.campaign.seed = 40;
  plan.runs = 3;
  std::vector<std::vector<int>> progress(2);
  std::vector<std::vector<sim::CampaignResult>> results;
  for (const int jobs : {1, 3}) {
    plan.jobs = jobs;
    // The result is pushed after the campaigns end, so the size is still this pass's index: 0 for
    // one job, 1 for three.
    auto& seen = progress[results.size()];
    results.push_back(sim::PlayCampaigns(plan, [&seen](int, int missionsDone, int missionsTotal) {
      // Three runs of two missions each make 6.
      EXPECT_EQ(missionsTotal, 6);
      // The push takes no lock, so it counts on the callbacks coming one at a time.
      seen.push_back(missionsDone);
    }));
  }
  ASSERT_EQ(results[0].size(), 3u);
  ASSERT_EQ(results[1].size(), 3u);
  for (std::size_t run = 0; run < 3; ++run) {
    ASSERT_TRUE(results[0][run].failure.empty()) << results[0][run].failure;
    // Results are matched by index, so they must come back in run order and not in the order the
    // threads finish.
    EXPECT_EQ(Comparable(results[0][run]), Comparable(results[1][run])) << "run " << run;
  }
  // Without this, results that ignored the seed would pass the comparison above.
  EXPECT_NE(Comparable(results[0][0]), Comparable(results[0][1])) << "each run plays its own seed";
  for (const auto& seen : progress) {
    ASSERT_FALSE(seen.empty());
    // Equal neighbours pass, so a count may be reported twice, but it may not go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 6);
  }
}

// The whole report, through the program: the same for any number of threads, and
// with standard error not a terminal, no progress line.
TEST(SimRunner, TheBalanceReportIsTheSameForAnyNumberOfThreads) {
  TempDir dir;
  std::vector<nlohmann::json> reports;
  // Five runs do not divide evenly among 2 jobs, and 16 jobs are more than there are runs.
  for (const char* jobs : {"1", "2", "5", "16"}) {
    SCOPED_TRACE(jobs);
    const ProgramRun run =
        RunProgram(dir, std::string("sim --missions 1-4 --runs 5 --seed 11 --json --jobs ") + jobs);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 1u);
    nlohmann::json report = nlohmann::json::parse(run.lines[0], nullptr, false);
    ASSERT_FALSE(report.is_discarded());
    report.erase("wallSeconds");
    reports.push_back(std::move(report));
  }
  ASSERT_EQ(reports[0]["runs"], 5);
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(reports[i], reports[0]) << "report " << i;
}

TEST(SimRunner, TheProgressLineShowsWhatIsDoneAndAnEstimateOfWhatIsLeft) {
  struct Case {
    int runs, runsDone, missionsDone, missionsTotal;
    double elapsed;
    std::string line;
  };
  // The time left is the elapsed time times missions left over missions done: 10 s * 75 / 25 is
  // 0:30, and 400 s * 5400 / 600 is an hour. The bar follows missions too and rounds down, 30 * 25
  // / 100 giving 7 marks. A single run is counted in missions, several in runs, and there is no
  // estimate before the first mission is done or after the last.
  for (const Case& c : {
           Case{1, 0, 0, 100, 0.0, "[..............................] 0/100 missions"},
           Case{1, 0, 25, 100, 10.0, "[#######.......................] 25/100 missions, about 0:30 left"},
           Case{60, 30, 3000, 6000, 90.0, "[###############...............] 30/60 runs, about 1:30 left"},
           Case{60, 3, 600, 6000, 400.0, "[###...........................] 3/60 runs, about 1:00:00 left"},
           Case{4, 4, 400, 400, 12.0, "[##############################] 4/4 runs"},
       })
    EXPECT_EQ(sim::ProgressBar::Line(c.runs, c.runsDone, c.missionsDone, c.missionsTotal, c.elapsed), c.line);
}

TEST(SimRunner, TheCurveAddsUpEachBlockOfTenMissions) {
  sim::BalanceReport report;
  report.runs = 2;
  for (int number : {1, 2, 10, 11, 95}) {
    sim::MissionBalance m;
    m.number = number;
    m.runs = 2;
    m.won = number == 95 ? 1 : 2;
    // Entry i counts the runs that ended with i stars. Mission 95 has one run with none and one
    // with two, mission 10 has one with two and one with three, and the others have two with
    // three.
    m.stars = number == 95 ? std::vector<int>{1, 0, 1, 0}
                           : std::vector<int>{0, 0, number == 10, 2 - (number == 10)};
    report.missions.push_back(m);
  }
  const std::vector<sim::BlockBalance> blocks = sim::Blocks(report);
  // Blocks without a mission are left out, so 11-20 is followed directly by 91-100.
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].firstMission, 1);
  EXPECT_EQ(blocks[0].lastMission, 10);
  // Missions 1, 2 and 10 with two runs each give 6 runs, of which 2 + 2 + 1 = 5 have three stars.
  EXPECT_EQ(blocks[0].runs, 6);
  EXPECT_EQ(blocks[0].threeStars, 5);
  EXPECT_EQ(blocks[1].firstMission, 11);
  EXPECT_DOUBLE_EQ(blocks[1].threeStarShare(), 1.0);
  EXPECT_EQ(blocks[2].firstMission, 91);
  EXPECT_DOUBLE_EQ(blocks[2].threeStarShare(), 0.0);
  EXPECT_DOUBLE_EQ(blocks[2].winShare(), 0.5);
  const std::string text = sim::FormatBalance(report);
  EXPECT_NE(text.find("91-100              0%       50%"), std::string::npos) << text;
  EXPECT_EQ(sim::ToJson(report)["curve"][0]["threeStarShare"], 5.0 / 6.0);
}

}  // namespace
}  // namespace centurion::test
