// What the program says about itself and about words it does not know.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

TEST(CommandLineWordsTest, HelpSaysWhatTheProgramAndEachSubcommandIs) {
  const TempDir dir;
  const ProgramRun help = RunProgram(dir, "--help");
  EXPECT_EQ(help.exitCode, 0);
  // The window is one of its subcommands, so the program is not only headless.
  EXPECT_EQ(help.out.find("the game, headless"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("`play` opens the game in a window"), std::string::npos) << help.out;
  for (const char* line : {"drive ", "sim ", "prefs ", "play "}) {
    SCOPED_TRACE(line);
    const auto at = help.out.find(std::string("\n  ") + line);
    ASSERT_NE(at, std::string::npos) << help.out;
    const std::string rest = help.out.substr(at + 3, help.out.find('\n', at + 1) - at - 3);
    EXPECT_GT(rest.size(), 30u) << "no description: " << rest;
  }
}

TEST(CommandLineWordsTest, AnUnknownOrMissingSubcommandIsNamedWithTheChoices) {
  struct Case {
    const char* args;
    const char* error;  // then "(one of: ...)"
    const char* someChoices;
  };
  const Case cases[] = {
      {"prefs frob", "centurion: prefs: unknown subcommand 'frob' ", "show, export"},
      {"prefs --store x.db frob", "centurion: prefs: unknown subcommand 'frob' ", "show, export"},
      {"frob", "centurion: unknown subcommand 'frob' ", "drive, sim, prefs, play"},
      {"prefs", "centurion: prefs: a subcommand is required ", "show, export"},
      {"", "centurion: a subcommand is required ", "drive, sim, prefs, play"},
  };
  const TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ProgramRun run = RunProgram(dir, c.args);
    EXPECT_EQ(run.exitCode, 2);
    const std::string start = std::string(c.error) + "(one of: ";
    EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
    EXPECT_NE(run.err.find(c.someChoices), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

// --seed, --dt, --data, --store and --memory are one set of options: every subcommand
// that runs the game accepts the same words and refuses the same ones with the same line.
TEST(CommandLineWordsTest, TheRunOptionsReadTheSameInDriveSimAndPlay) {
  const TempDir dir;
  const std::string missing = dir / "missing";
  // A step finer than a millisecond would make a campaign last for hours.
  const std::vector<std::string> bad = {"--dt 2",
                                        "--dt 0",
                                        "--dt 1e-9",
                                        "--dt 1e-300",
                                        "--dt nan",
                                        "--dt 1e999",
                                        "--seed -1",
                                        "--seed x",
                                        "--seed 1.5",
                                        "--data " + missing,
                                        "--store " + missing + "/prefs.db",
                                        "--store ''",
                                        "--store /dev/null",
                                        "--memory --store x.db"};
  for (const std::string& options : bad) {
    SCOPED_TRACE(options);
    std::string firstLine;
    for (const char* command : {"drive", "sim --missions 1", "play --drive -"}) {
      SCOPED_TRACE(command);
      const ProgramRun run = RunProgram(dir, std::string(command) + " " + options);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
      if (firstLine.empty()) firstLine = run.err;
      EXPECT_EQ(run.err, firstLine) << "the same words for the same fault";
    }
  }
  const std::string good = "--dt 0.05 --seed 7 --data " + Quote(CENTURION_DATA_DIR) + " --memory";
  EXPECT_EQ(RunProgram(dir, "drive " + good, "load MainMenu\nframes 2\n").exitCode, 0);
  const ProgramRun sim = RunProgram(dir, "sim --missions 1 " + good);
  EXPECT_EQ(sim.exitCode, 0) << sim.err;
}

// Where no window opens (no display here, or a build without the window), `play` says
// so and plays the headless campaign on its own run options: the same campaign as
// `sim` with those options, on the store it names, else on the player's default store,
// which is checked first, as before a window opens: an unsafe folder is refused. A
// clean exit leaves the save and no lock file beside it.
TEST(CommandLineWordsTest, WithoutAWindowPlayRunsTheCampaignOnItsRunOptions) {
  const TempDir dir;
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const std::string options = "--seed 7 --dt 0.05 --data " + Quote(CENTURION_DATA_DIR);
  const ProgramRun play = RunProgram(dir, "play " + options + " --store " + Quote(dir / "play.db"));
  ASSERT_EQ(play.exitCode, 0) << play.err;
  EXPECT_NE(play.err.find("running the headless campaign simulator instead"), std::string::npos) << play.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "play.db")) << "the campaign did not play on --store";
  const ProgramRun sim = RunProgram(dir, "sim " + options + " --store " + Quote(dir / "sim.db"));
  ASSERT_EQ(sim.exitCode, 0) << sim.err;
  // The last line says how fast the run was; the rest is the campaign.
  auto campaign = [](const std::string& out) { return out.substr(0, out.find("  simulated")); };
  EXPECT_EQ(campaign(play.out), campaign(sim.out)) << "play's fallback ignored its run options";
  EXPECT_NE(play.out.find("seed 7"), std::string::npos);

  const std::filesystem::path folder = dir.path() / "home" / ".local" / "share" / "centurion";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  ::setenv("HOME", (dir.path() / "home").c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  const ProgramRun unsafe = RunProgram(dir, "play");
  EXPECT_EQ(unsafe.exitCode, 1);
  EXPECT_NE(unsafe.err.find("writable by everyone"), std::string::npos) << unsafe.err;
  EXPECT_EQ(unsafe.err.find('\n'), unsafe.err.size() - 1) << "one line: " << unsafe.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db"));

  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  const ProgramRun saved = RunProgram(dir, "play " + options);
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(campaign(saved.out), campaign(sim.out));
  const ProgramRun kept = RunProgram(dir, "prefs show");
  EXPECT_NE(kept.out.find("playerMoney"), std::string::npos)
      << "the default store kept nothing: " << kept.out;
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.lock"));
  EXPECT_FALSE(std::filesystem::exists(dir / "play.db.lock"));
}

// The headless program alone, as the package `centurion` installs it without
// `centurion-play`: play says what to install and plays the campaign instead.
TEST(CommandLineWordsTest, WithoutTheWindowProgramPlaySaysHowToInstallIt) {
  const TempDir dir;
  std::filesystem::create_directory(dir.path() / "bin");
  const std::string alone = dir / "bin/centurion";
  std::filesystem::copy_file(CENTURION_BINARY, alone);
  const ProgramRun play =
      RunProgramAt(alone, dir, "play --memory --seed 3 --data " + Quote(CENTURION_DATA_DIR));
  ASSERT_EQ(play.exitCode, 0) << play.err;
  EXPECT_NE(play.err.find("`apt install centurion-play`"), std::string::npos) << play.err;
  EXPECT_NE(play.err.find("running the headless campaign simulator instead"), std::string::npos) << play.err;
  EXPECT_NE(play.out.find("seed 3"), std::string::npos) << play.out;
}

}  // namespace
}  // namespace centurion::test
