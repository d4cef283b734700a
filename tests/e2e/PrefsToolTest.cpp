// `centurion prefs`: show and export read without changing the file; reset asks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/prefs/PrefsView.h"
#include "runtime/LevelServiceImpl.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

TEST(PrefsViewTest, ProgressKeysReadAsLevelAndFlag) {
  struct Case {
    std::string level, flag, shown;
  };
  for (const Case& c : {Case{"Mission1", "star_1", "star_1"}, Case{"Mission 7", "@completed", "completed"},
                        Case{"a/b", "c", "c"}, Case{"", "star_2", "star_2"}}) {
    const auto parsed = prefs::ParseProgressKey(rt::LevelServiceImpl::FlagKey(c.level, c.flag));
    ASSERT_TRUE(parsed) << c.level;
    EXPECT_EQ(parsed->level, c.level);
    EXPECT_EQ(parsed->flag, c.shown);
  }
  for (const char* other :
       {"playerMoney", "@progress/", "@progress/x/Mission1/star_1", "@progress/99/ab/c", "@progress/2/abc"})
    EXPECT_FALSE(prefs::ParseProgressKey(other)) << other;
}

class PrefsToolTest : public ::testing::Test {
 protected:
  void Fill() {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(file_), [](LogLevel, std::string) {});
    store.SetInt("playerMoney", 4200);
    store.SetFloat("SensitivityValue", 2.5f);
    store.SetString("playerName", "Ann \"the\" Brave");
    store.SetInt(rt::LevelServiceImpl::FlagKey("Mission2", "star_1"), 1);
    store.SetInt(rt::LevelServiceImpl::FlagKey("Mission2", "@completed"), 1);
    store.CommitPoint();
    ASSERT_TRUE(store.Flush());
  }
  TempDir dir_;
  std::string file_ = dir_ / "prefs.db";
};

TEST_F(PrefsToolTest, ShowAndExportReadWithoutTouchingTheFile) {
  Fill();
  const std::string bytes = FileBytes(file_);
  const ProgramRun show = RunProgram(dir_, "prefs show --store prefs.db");
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.out.find("playerMoney"), std::string::npos);
  EXPECT_NE(show.out.find("4200"), std::string::npos);
  EXPECT_NE(show.out.find("float"), std::string::npos);
  EXPECT_NE(show.out.find("\"Ann \\\"the\\\" Brave\""), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("progress Mission2 completed"), std::string::npos) << show.out;
  EXPECT_EQ(show.out.find("@progress"), std::string::npos);

  const ProgramRun exported = RunProgram(dir_, "prefs export --store prefs.db");
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  const auto j = nlohmann::json::parse(exported.out, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << exported.out;
  EXPECT_EQ(j["entries"]["playerMoney"]["type"], "int");
  EXPECT_EQ(j["entries"]["playerMoney"]["value"], 4200);
  EXPECT_EQ(j["entries"]["SensitivityValue"]["value"], 2.5);
  EXPECT_EQ(j["progress"]["Mission2"]["completed"], 1);

  EXPECT_EQ(FileBytes(file_), bytes);
  EXPECT_FALSE(std::filesystem::exists(file_ + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(file_ + "-shm"));
}

TEST_F(PrefsToolTest, LookingAtAMissingOrDamagedFileChangesNothing) {
  const ProgramRun missing = RunProgram(dir_, "prefs show --store prefs.db");
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(file_));

  std::ofstream(file_) << "this is not a database, but it is somebody's file";
  const std::string bytes = FileBytes(file_);
  const ProgramRun damaged = RunProgram(dir_, "prefs show --store prefs.db");
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_EQ(std::count(damaged.err.begin(), damaged.err.end(), '\n'), 1) << damaged.err;
  EXPECT_EQ(FileBytes(file_), bytes);  // never moved aside by a look
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++files;
  EXPECT_EQ(files, 3u);  // the file and the two captured streams of the runs
}

TEST_F(PrefsToolTest, ResetAsksOrNeedsYes) {
  Fill();
  const std::string bytes = FileBytes(file_);
  // No terminal to ask on: refused.
  const ProgramRun refused = RunProgram(dir_, "prefs reset --store prefs.db", "y\n");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(FileBytes(file_), bytes);

  const ProgramRun reset = RunProgram(dir_, "prefs reset --store prefs.db --yes");
  ASSERT_EQ(reset.exitCode, 0) << reset.err;
  std::string error;
  const auto entries = rt::ReadStoreFile(file_, &error);
  ASSERT_TRUE(entries) << error;
  EXPECT_TRUE(entries->empty());
}

TEST_F(PrefsToolTest, BadArgumentsAreOneLineAndExitTwo) {
  for (const char* bad : {"prefs", "prefs frobnicate", "prefs show --store", "prefs show --bogus"}) {
    SCOPED_TRACE(bad);
    const ProgramRun r = RunProgram(dir_, bad);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace centurion::test
