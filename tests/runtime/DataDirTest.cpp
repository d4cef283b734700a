// Where a program finds its scene data with no --data: the installed copy beside it,
// from bin/ and from libexec/centurion/, else the source tree's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/DataDir.h"

namespace centurion::rt {
namespace {

namespace fs = std::filesystem;

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix_ = fs::temp_directory_path() / ("centurion-datadir-" + std::to_string(::getpid()));
    fs::create_directories(prefix_ / "bin");
    fs::create_directories(prefix_ / "libexec" / "centurion");
  }
  void TearDown() override { fs::remove_all(prefix_); }
  void InstallData() { fs::create_directories(prefix_ / "share" / "centurion" / "scenes"); }

  fs::path prefix_;
};

TEST_F(DataDirTest, InstalledDataBesideTheProgramWins) {
  InstallData();
  const fs::path installed = prefix_ / "share" / "centurion";
  EXPECT_EQ(DataDirFor(prefix_ / "bin" / "centurion"), installed);
  EXPECT_EQ(DataDirFor(prefix_ / "libexec" / "centurion" / "centurion-play"), installed);
}

TEST_F(DataDirTest, WithoutInstalledScenesTheSourceTreeIsUsed) {
  // A share/centurion without scenes is not the game's data (another program's, or a
  // half-removed install).
  fs::create_directories(prefix_ / "share" / "centurion");
  EXPECT_EQ(DataDirFor(prefix_ / "bin" / "centurion"), fs::path(CENTURION_DATA_DIR));
  EXPECT_EQ(DataDirFor(fs::path()), fs::path(CENTURION_DATA_DIR));
}

TEST(DefaultDataDir, TheBuildTreeUsesTheSourceData) {
  EXPECT_EQ(DefaultDataDir(), fs::path(CENTURION_DATA_DIR));
  EXPECT_TRUE(fs::is_directory(DefaultDataDir() / "scenes"));
}

}  // namespace
}  // namespace centurion::rt
