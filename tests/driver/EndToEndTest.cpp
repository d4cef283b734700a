// The built `centurion drive` program on scripts: answers on stdout, exit codes, the
// SQLite store kept between runs.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace centurion::drive {
namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. The exit code stays -1 if the program could not be
// started or did not exit by itself, for example when a signal ended it.
struct ProgramRun {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string error;
};

// Goes through a real process and a shell, so it covers what in-process tests cannot: argument
// parsing, the two output streams and the exit code.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("centurion-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the program once with script as its standard input and waits for it to end. The arguments
  // are pasted into a shell command as they are, so callers must quote paths themselves. A second
  // run in the same test overwrites the script and error files of the first.
  ProgramRun Drive(const std::string& arguments, const std::string& script) {
    const fs::path input = dir_ / "script.drive";
    const fs::path errors = dir_ / "stderr.txt";
    // The stream is a temporary, so it is closed and its text written out before the program opens
    // the file.
    std::ofstream(input) << script;
    const std::string command = std::string("'") + CENTURION_BINARY + "' " + arguments + " < '" +
                                input.string() + "' 2> '" + errors.string() + "'";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // Called only after the output has been read to its end. Waiting first could hang, as a
    // program that fills the pipe cannot exit.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream err(errors);
    // With a zero byte as delimiter this reads the whole file, newlines included, which the
    // one-line check on errors needs.
    std::getline(err, run.error, '\0');
    return run;
  }

  fs::path dir_;
};

TEST_F(EndToEndTest, AnswersEveryCommandLineAndExitsZero) {
  const ProgramRun run = Drive("drive",
                               "# comment\n"
                               "\n"
                               "load MainMenu\n"
                               "get Variables.playerMoney\n"
                               "bogus command\n"
                               "frames 2\n"
                               "quit\n"
                               "platform\n");
  EXPECT_EQ(run.exitCode, 0) << run.error;
  // Eight script lines give five answers: the comment and the blank line are passed over, and
  // platform comes after quit.
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0], R"({"ok":true,"scene":"MainMenu"})");
  // Only the kind of value is checked, so the game's starting money can change without breaking
  // this.
  EXPECT_TRUE(nlohmann::json::parse(run.lines[1]).at("value").is_number_integer()) << run.lines[1];
  // An unknown command gets an error answer but does not end the script or change the exit code.
  EXPECT_EQ(nlohmann::json::parse(run.lines[2]).at("ok"), false);
  EXPECT_EQ(run.lines[3], R"({"ok":true,"frames":2,"time":0.033333335})");
  EXPECT_EQ(run.lines[4], R"({"ok":true})");
}

TEST_F(EndToEndTest, TheStoreFileKeepsEntriesBetweenRuns) {
  const std::string store = "--store '" + (dir_ / "prefs.db").string() + "'";
  const ProgramRun first = Drive("drive " + store, "pref set money int 1234\npref set name string \"A B\"\n");
  EXPECT_EQ(first.exitCode, 0) << first.error;
  // A new process with the same store file, so the values can only have come from disk.
  const ProgramRun second = Drive("drive " + store, "pref get money\npref get name\n");
  EXPECT_EQ(second.exitCode, 0) << second.error;
  ASSERT_EQ(second.lines.size(), 2u);
  EXPECT_EQ(second.lines[0], R"({"ok":true,"type":"int","value":1234})");
  EXPECT_EQ(second.lines[1], R"({"ok":true,"type":"string","value":"A B"})");
  // The in-memory store starts empty.
  const ProgramRun memory = Drive("drive --memory", "pref get money\n");
  ASSERT_EQ(memory.lines.size(), 1u);
  EXPECT_EQ(memory.lines[0], R"({"ok":true,"type":null,"value":null})");
}

TEST_F(EndToEndTest, TheFrameStepAndSeedAreOptions) {
  const ProgramRun run = Drive("drive --dt 0.5 --seed 99", "load MainMenu\nadvance 1\n");
  EXPECT_EQ(run.exitCode, 0) << run.error;
  ASSERT_EQ(run.lines.size(), 2u);
  // With a step of 0.5 s, one second is 2 frames and not the 60 of the default step. The seed is
  // only shown to be accepted.
  EXPECT_EQ(run.lines[1], R"({"ok":true,"frames":2,"time":1.0})");
}

TEST_F(EndToEndTest, BadArgumentsGiveOneErrorLineAndExitTwo) {
  // Covers steps that are zero, negative or not finite, unreadable and unknown options, a store
  // and a data folder that do not exist, two stores asked for at once, and a missing or unknown
  // subcommand.
  for (const std::string& arguments : std::vector<std::string>{
           "drive --dt 0", "drive --dt -1", "drive --dt nan", "drive --dt inf", "drive --seed x",
           "drive --bogus", "drive --store '" + (dir_ / "missing" / "prefs.db").string() + "'",
           "drive --memory --store x.db", "drive --data '" + (dir_ / "missing").string() + "'", "",
           "nosuchcommand"}) {
    const ProgramRun run = Drive(arguments, "platform\n");
    EXPECT_EQ(run.exitCode, 2) << arguments;
    // The script holds a valid command, so empty output shows that the program stopped before
    // answering any.
    EXPECT_TRUE(run.lines.empty()) << arguments;
    ASSERT_FALSE(run.error.empty()) << arguments;
    // The first newline is also the last character, so the message is exactly one line. The assert
    // above keeps size() - 1 from wrapping around on an empty text.
    EXPECT_EQ(run.error.find('\n'), run.error.size() - 1) << arguments << ": " << run.error;
  }
  // Help is a success: exit code 0, with its text on standard output and not among the errors.
  const ProgramRun help = Drive("drive --help", "");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(help.lines.empty());
}

}  // namespace
}  // namespace centurion::drive
