// The golden campaign: the simulator's result of one seeded 100-mission campaign,
// checked in, so that any change of outcomes (balance, rules, the bot) shows in
// review. scripts/regen-golden.sh writes it anew.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

TEST(GoldenCampaign, TheSeededCampaignPlaysAsCheckedIn) {
  const std::filesystem::path golden =
      std::filesystem::path(CENTURION_DATA_DIR).parent_path() / "tests" / "golden" / "campaign.json";
  const auto expected = nlohmann::json::parse(FileBytes(golden.string()), nullptr, false);
  ASSERT_FALSE(expected.is_discarded()) << golden << " is not JSON";
  TempDir dir;
  const ProgramRun run = RunProgram(dir, "sim --missions 1-100 --seed 7 --skill 0.6 --json --jobs 1");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 1u);
  auto actual = nlohmann::json::parse(run.lines[0], nullptr, false);
  ASSERT_FALSE(actual.is_discarded());
  actual.erase("wallSeconds");
  if (actual == expected) return;
  // Name the first mission that went another way, then the other fields.
  const auto& a = actual["missions"];
  const auto& e = expected["missions"];
  for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i)
    if (a[i] != e[i]) {
      ADD_FAILURE() << "the first mission that differs:\n  now:    " << a[i].dump()
                    << "\n  golden: " << e[i].dump()
                    << "\n(scripts/regen-golden.sh rewrites the file once the change is meant)";
      return;
    }
  ADD_FAILURE() << "the campaign differs outside the missions:\n  now:    " << actual.dump()
                << "\n  golden: " << expected.dump();
}

}  // namespace
}  // namespace centurion::test
