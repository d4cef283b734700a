// `centurion prefs`: show and export read without changing the file, also beside a
// running game; reset and import ask, and are refused while a game holds the file;
// import reads back exactly what export wrote, and refuses a bad file whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "apps/prefs/PrefsView.h"
#include "runtime/LevelServiceImpl.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/e2e/ProgramRun.h"

namespace centurion::test {
namespace {

// Builds keys with the game's own FlagKey and takes them apart again, so the two formats cannot
// drift apart unnoticed. The level a/b contains the separator, so a split at the first slash would
// cut it short. Among the refused keys are a 99 before a name of two characters and a 2 before a
// name with no slash after it.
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

// Fill writes the store in this process, and the tests then run the built program on the same
// file, which their command lines call prefs.db.
class PrefsToolTest : public ::testing::Test {
 protected:
  void Fill() {
    // The store is local to Fill, so it is closed before a test starts the program on the file.
    // Its log messages are dropped.
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(file_), [](LogLevel, std::string) {});
    store.SetInt("playerMoney", 4200);
    store.SetFloat("SensitivityValue", 2.5f);
    store.SetString("playerName", "Ann \"the\" Brave");
    store.SetInt(rt::LevelServiceImpl::FlagKey("Mission2", "star_1"), 1);
    store.SetInt(rt::LevelServiceImpl::FlagKey("Mission2", "@completed"), 1);
    store.CommitPoint();
    // A fatal failure here leaves Fill but not the test that called it.
    ASSERT_TRUE(store.Flush());
  }
  TempDir dir_;
  // Initialised from dir_, so it has to stay declared after it.
  std::string file_ = dir_ / "prefs.db";
};

TEST_F(PrefsToolTest, ShowAndExportReadWithoutTouchingTheFile) {
  Fill();
  // The bytes are compared again at the end, which catches even a rewrite that leaves all entries
  // the same.
  const std::string bytes = FileBytes(file_);
  const ProgramRun show = RunProgram(dir_, "prefs show --store prefs.db");
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_NE(show.out.find("playerMoney"), std::string::npos);
  EXPECT_NE(show.out.find("4200"), std::string::npos);
  EXPECT_NE(show.out.find("float"), std::string::npos);
  EXPECT_NE(show.out.find("\"Ann \\\"the\\\" Brave\""), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("progress Mission2 completed"), std::string::npos) << show.out;
  // Progress entries are shown by level and flag, so the raw key must not appear anywhere in the
  // output.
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
  // SQLite can create these companion files even for a reader when a database is in write-ahead
  // mode, so a look that leaves the main file alone could still leave traces.
  EXPECT_FALSE(std::filesystem::exists(file_ + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(file_ + "-shm"));
}

TEST_F(PrefsToolTest, LookingAtAMissingOrDamagedFileChangesNothing) {
  // Opening a SQLite database creates it by default; a look at a missing one must succeed without
  // doing so.
  const ProgramRun missing = RunProgram(dir_, "prefs show --store prefs.db");
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(file_));

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is read back.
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
  // Read in this process and not through the tool, so that the check of reset does not depend on
  // show or export.
  const auto entries = rt::ReadStoreFile(file_, &error);
  ASSERT_TRUE(entries) << error;
  EXPECT_TRUE(entries->empty());
}

TEST_F(PrefsToolTest, BadArgumentsAreOneLineAndExitTwo) {
  // Covers a missing subcommand, an unknown one, an option without its value and an unknown
  // option.
  for (const char* bad : {"prefs", "prefs frobnicate", "prefs show --store", "prefs show --bogus"}) {
    SCOPED_TRACE(bad);
    const ProgramRun r = RunProgram(dir_, bad);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Counts line ends, so a last line still being written is not counted. RunningGame::Answer relies
// on this to wait for a whole answer.
std::size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A `centurion drive` game on the store, fed through a pipe that stays open until the
// game is ended.
class RunningGame {
 public:
  RunningGame(const TempDir& dir, const std::string& store)
      : log_(dir / "commits.log"), out_(dir / "game.out") {
    // The shell changes into the directory first, so a relative store name means the same file as
    // in the other runs. Output goes to files, because popen gives a pipe in one direction only.
    const std::string command = "cd " + Quote(dir.path().string()) + " && " + Quote(CENTURION_BINARY) +
                                " drive --store " + Quote(store) + " --commit-log " + Quote(log_) + " > " +
                                Quote(out_) + " 2> " + Quote(dir / "game.err");
    pipe_ = ::popen(command.c_str(), "w");
  }
  ~RunningGame() { End(); }
  // Plays `lines` and waits until their saves are durable (the commit log says so).
  bool Play(const std::string& lines) {
    if (!pipe_) return false;
    // Counted before anything is sent; a commit that came in ahead of the count would be missed
    // and the wait would run out.
    const std::size_t before = DoneLines();
    std::fputs(lines.c_str(), pipe_);
    // Without the flush the lines could stay in this process's buffer and the game would never see
    // them.
    std::fflush(pipe_);
    // Waits up to 3000 times 10 ms, about 30 seconds. The lines have to change a saved value and
    // reach a commit, or Play returns false after that time. It returns at the first new commit,
    // so several commits in one call are not all waited for.
    for (int i = 0; i < 3000 && DoneLines() == before; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return DoneLines() > before;
  }
  // Sends `line` and waits for its answer: the game is running and holds its store.
  bool Answer(const std::string& line) {
    if (!pipe_) return false;
    // Watches the output instead of the commit log, so it also works for a line that saves
    // nothing.
    const std::size_t before = Lines(FileBytes(out_));
    std::fputs((line + "\n").c_str(), pipe_);
    std::fflush(pipe_);
    for (int i = 0; i < 3000 && Lines(FileBytes(out_)) == before; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Lines(FileBytes(out_)) > before;
  }
  int End() {
    if (!pipe_) return exit_;
    // Closing the pipe ends the game's input, and pclose waits for it to exit. The pointer is
    // cleared in the same step, so a second call, such as the destructor's after an explicit End,
    // returns the kept code and closes nothing twice.
    const int status = ::pclose(std::exchange(pipe_, nullptr));
    // A game ended by a signal has no exit code and gives -1.
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exit_;
  }

 private:
  std::size_t DoneLines() const {
    const std::string text = FileBytes(log_);
    std::size_t count = 0;
    // The search moves on by one character after each hit, so each mark is counted once.
    for (std::size_t at = text.find("done "); at != std::string::npos; at = text.find("done ", at + 1))
      ++count;
    return count;
  }
  std::string log_;
  std::string out_;
  FILE* pipe_ = nullptr;
  int exit_ = -1;
};

TEST_F(PrefsToolTest, WhileAGameHoldsTheFileResetImportAndASecondGameAreRefusedAndLookingWorks) {
  Fill();
  // A valid import, so the game holding the store is what is left to refuse it.
  std::ofstream(dir_ / "import.json") << R"({"entries": {"playerMoney": {"type": "int", "value": 1}}})";
  RunningGame game(dir_, "prefs.db");
  // Once this commit is logged the game has the store open, and the runs below meet a held file
  // and not one about to be taken.
  ASSERT_TRUE(game.Play("pref set playerMoney int 777\nframes 1\n"));
  struct Case {
    const char* args;
    const char* input;
  };
  for (const Case& c : {Case{"prefs reset --yes --store prefs.db", ""},
                        Case{"prefs import --yes import.json --store prefs.db", ""},
                        Case{"drive --store prefs.db", "pref set playerMoney int 5\nframes 1\n"},
                        Case{"sim --missions 1 --store prefs.db", ""}}) {
    SCOPED_TRACE(c.args);
    const ProgramRun refused = RunProgram(dir_, c.args, c.input);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(Lines(refused.err), 1u) << refused.err;
    EXPECT_NE(refused.err.find("prefs.db is in use by another running game"), std::string::npos)
        << refused.err;
    // The second drive is given commands, but must stop before it answers any of them.
    EXPECT_TRUE(refused.out.empty()) << refused.out;
  }
  const ProgramRun shown = RunProgram(dir_, "prefs show --store prefs.db");
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("777"), std::string::npos) << "the last committed state: " << shown.out;
  const ProgramRun exported = RunProgram(dir_, "prefs export --store prefs.db");
  EXPECT_EQ(nlohmann::json::parse(exported.out, nullptr, false)["entries"]["playerMoney"]["value"], 777);
  ASSERT_TRUE(game.Play("pref set playerName string Zed\nframes 1\n")) << "the game still saves";
  // The game has to be gone before its file is read, so that its last save is complete and its
  // exit code known.
  EXPECT_EQ(game.End(), 0);
  std::string error;
  const auto entries = rt::ReadStoreFile(file_, &error);
  ASSERT_TRUE(entries) << error;
  // A key missing from the file reads as a default entry here, which then fails the comparison
  // with 777 or Zed.
  std::map<std::string, rt::Entry> byKey;
  for (const rt::Entry& e : *entries) byKey[e.key] = e;
  EXPECT_EQ(byKey["playerMoney"].intValue, 777) << "no refused tool or game wrote";
  EXPECT_EQ(byKey["playerName"].stringValue, "Zed");
  // The same reset that was refused above now works, which ties the refusal to the running game.
  EXPECT_EQ(RunProgram(dir_, "prefs reset --yes --store prefs.db").exitCode, 0) << "the game is gone";
}

TEST_F(PrefsToolTest, ResetOfAStoreAGameHasNotWrittenYetIsRefusedToo) {
  RunningGame game(dir_, "prefs.db");
  // Play would wait in vain here, as nothing is changed and so no commit is logged. An answer is
  // enough to show that the game is up.
  ASSERT_TRUE(game.Answer("frames 1"));
  // With no database file on disk, the refusal that follows cannot come from a lock on that file.
  ASSERT_FALSE(std::filesystem::exists(file_)) << "nothing changed, nothing saved";
  const ProgramRun refused = RunProgram(dir_, "prefs reset --yes --store prefs.db");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("in use by another running game"), std::string::npos) << refused.err;
  EXPECT_EQ(game.End(), 0);
}

TEST_F(PrefsToolTest, ExportResetImportGivesTheSameStore) {
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(file_), [](LogLevel, std::string) {});
    store.SetInt("intMin", std::numeric_limits<std::int32_t>::min());
    store.SetInt("intMax", std::numeric_limits<std::int32_t>::max());
    // The bit pattern goes into the key, so each float has its own entry and a failure can be
    // traced to the exact value, including -0 and NaN.
    for (const float f : {3.3f, 0.1f, -0.f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
      store.SetFloat("float " + std::to_string(std::bit_cast<std::uint32_t>(f)), f);
    // Quotes, a tab and a control character need escapes in JSON, while the two-byte letter must
    // pass through as it is.
    store.SetString("name", "Ann \"the\" Brave \xc3\xa9\t\x01");
    store.SetString("", "an empty key");
    store.SetInt(rt::LevelServiceImpl::FlagKey("Mission2", "star_1"), 1);
    ASSERT_TRUE(store.Flush());
  }
  const auto digest = rt::DigestOfStoreFile(file_);
  const ProgramRun exported = RunProgram(dir_, "prefs export --store prefs.db");
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  std::ofstream(dir_ / "saved.json") << exported.out;
  ASSERT_EQ(RunProgram(dir_, "prefs reset --yes --store prefs.db").exitCode, 0);
  // Shows that the reset really changed the store; otherwise the equal digest after the import
  // would prove nothing.
  ASSERT_NE(rt::DigestOfStoreFile(file_), digest);
  const ProgramRun imported = RunProgram(dir_, "prefs import saved.json --store prefs.db");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;  // an empty store needs no --yes
  EXPECT_EQ(rt::DigestOfStoreFile(file_), digest);
  // The digest compares the stores, this the text: a second export must match the first byte for
  // byte.
  EXPECT_EQ(RunProgram(dir_, "prefs export --store prefs.db").out, exported.out);
}

TEST_F(PrefsToolTest, ABadImportNamesTheFirstBadEntryAndWritesNothing) {
  Fill();
  const std::string bytes = FileBytes(file_);
  struct Case {
    const char* document;
    const char* says;
  };
  // The numbers sit just past the limits: 2147483648 is one above the highest 32-bit int and
  // -2147483649 one below the lowest. 18446744073709551615 is 2^64 - 1, which a careless cast
  // would turn into -1. In the case that names b, the good entry a comes first, so an import that
  // wrote as it read would leave a behind.
  const Case cases[] = {
      {"not json", "not valid JSON"},
      {R"([1, 2])", "\"entries\" object is expected"},
      {R"({"entries": {}, "extra": 1})", "unknown member \"extra\""},
      {R"({"entries": {"a": {"type": "int", "value": 1}, "b": {"type": "int", "value": 1.5}}})",
       "entry \"b\": an int entry takes a whole number"},
      {R"({"entries": {"a": {"type": "int", "value": 2147483648}}})", "does not fit in 32 bits"},
      {R"({"entries": {"a": {"type": "int", "value": -2147483649}}})", "does not fit in 32 bits"},
      {R"({"entries": {"a": {"type": "int", "value": 18446744073709551615}}})", "does not fit in 32 bits"},
      {R"({"entries": {"a": {"type": "float", "value": 1e39}}})", "beyond the float range"},
      {R"({"entries": {"a": {"type": "float", "value": "3.3"}}})", "takes a number, NaN or Infinity"},
      {R"({"entries": {"a": {"type": "string", "value": 3}}})", "a string entry takes a string"},
      {R"({"entries": {"a": {"type": "bool", "value": true}}})", "int, float or string, not \"bool\""},
      {R"({"entries": {"a": {"type": "int"}}})", "an entry is {\"type\""},
      {R"({"entries": {"a": {"type": "int", "value": 1, "more": 2}}})", "an entry is {\"type\""},
      // The last of two would win in silence; 1e-50 would be kept as 0.
      {R"({"entries": {"a": {"type": "int", "value": 1}, "a": {"type": "int", "value": 2}}})",
       "entry \"a\" appears twice"},
      {R"({"entries": {"a": {"type": "int", "value": 1, "value": 2}}})", "its value appears twice"},
      {R"({"entries": {}, "entries": {}})", "the member \"entries\" appears twice"},
      {R"({"entries": {"a": {"type": "float", "value": 1e-50}}})", "too small to be kept"},
      {R"({"entries": {"a": {"type": "int", "value": [1]}}})", "its value is a number or a string"},
      {R"({"entries": {}, "progress": [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]})",
       "nested deeper than 16 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    std::ofstream(dir_ / "bad.json", std::ios::trunc) << c.document;
    // The --yes takes the question out of the way, so the document itself is what gets refused.
    const ProgramRun r = RunProgram(dir_, "prefs import --yes bad.json --store prefs.db");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("bad.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
    // The store is the same for all cases, so checking it each time points at the case that wrote.
    EXPECT_EQ(FileBytes(file_), bytes);
  }
}

// What once crashed the reader or filled the screen: nesting too deep for a stack, and
// values too long to quote. One short line, nothing written.
TEST_F(PrefsToolTest, AHugeOrDeeplyNestedImportGetsOneShortLine) {
  Fill();
  const std::string bytes = FileBytes(file_);
  // The brackets are balanced, so the value is well-formed JSON and its depth alone is the
  // trouble.
  const std::string deep = std::string(80000, '[') + std::string(80000, ']');
  // Two documents nest deeply, one in an entry and one beside the entries; the other two carry 5
  // MiB, once as a value and once as a key, since an error line could quote either.
  const std::string documents[] = {
      R"({"entries": {"a": {"type": "int", "value": )" + deep + "}}}",
      R"({"entries": {}, "progress": )" + deep + "}",
      R"({"entries": {"a": {"type": "int", "value": ")" + std::string(5 << 20, 'v') + "\"}}}",
      R"({"entries": {")" + std::string(5 << 20, 'k') + R"(": {"type": "bool", "value": 1}}})",
  };
  for (const std::string& document : documents) {
    std::ofstream(dir_ / "bad.json", std::ios::trunc) << document;
    const ProgramRun r = RunProgram(dir_, "prefs import --yes bad.json --store prefs.db");
    EXPECT_EQ(r.exitCode, 1);
    // The message is cut as well, so that a failing test does not itself print megabytes.
    EXPECT_EQ(Lines(r.err), 1u) << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 300u) << r.err.substr(0, 300);
    EXPECT_EQ(FileBytes(file_), bytes);
  }
}

// Whatever export writes, import takes: here an export of over 8 MB, the size at which
// data files stop being read.
TEST_F(PrefsToolTest, AnExportOfAnySizeImportsBack) {
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(file_), [](LogLevel, std::string) {});
    // Ten strings of 1 MiB, from a to j, give 10485760 characters, past the 8388608 the test
    // needs. The 2000 small entries below add number to size.
    for (int i = 0; i < 10; ++i) store.SetString("long " + std::to_string(i), std::string(1 << 20, 'a' + i));
    for (int i = 0; i < 2000; ++i) store.SetInt("key " + std::to_string(i), i);
    ASSERT_TRUE(store.Flush());
  }
  const auto digest = rt::DigestOfStoreFile(file_);
  const ProgramRun exported = RunProgram(dir_, "prefs export --store prefs.db");
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  // Guards the test itself: with a smaller export the round trip would pass without reaching the
  // size in question.
  ASSERT_GT(exported.out.size(), 8u << 20);
  std::ofstream(dir_ / "saved.json") << exported.out;
  ASSERT_EQ(RunProgram(dir_, "prefs reset --yes --store prefs.db").exitCode, 0);
  const ProgramRun imported = RunProgram(dir_, "prefs import saved.json --store prefs.db");
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(rt::DigestOfStoreFile(file_), digest);
}

// One text for a float everywhere: the shortest that reads back as the same 32-bit float.
TEST_F(PrefsToolTest, AFloatReadsTheSameInTheDriverShowAndExport) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{3.3f, "3.3"},
                        {0.1f, "0.1"},
                        {2.5f, "2.5"},
                        {1e-45f, "1e-45"},
                        {std::numeric_limits<float>::max(), "3.4028235e+38"},
                        {16777216.f, "16777216.0"}};
  std::string script;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "f" + std::to_string(i);
    script += "pref set " + key + " float " + cases[i].text + "\npref get " + key + "\n";
  }
  const ProgramRun driven = RunProgram(dir_, "drive --store prefs.db", script + "frames 1\n");
  ASSERT_EQ(driven.exitCode, 0) << driven.err;
  const ProgramRun shown = RunProgram(dir_, "prefs show --store prefs.db");
  const ProgramRun exported = RunProgram(dir_, "prefs export --store prefs.db");
  const auto j = nlohmann::json::parse(exported.out, nullptr, false);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    const std::string key = "f" + std::to_string(i);
    ASSERT_LT(2 * i + 1, driven.lines.size());
    // The raw text is searched, because a parsed number would no longer show how it was spelled.
    EXPECT_NE(driven.lines[2 * i + 1].find(std::string("\"value\":") + cases[i].text), std::string::npos)
        << driven.lines[2 * i + 1];
    const std::string row = key + " ";
    const auto at = shown.out.find(row);
    ASSERT_NE(at, std::string::npos) << shown.out;
    const std::string line = shown.out.substr(at, shown.out.find('\n', at) - at);
    // The value is the last word of its row, so the text after the last space is compared whole:
    // 3.3 may not be the start of a longer number.
    EXPECT_EQ(line.substr(line.rfind(' ') + 1), cases[i].text) << line;
    // The parser holds the number as a double and prints the shortest text for it. A float widened
    // before export would come out as 3.299999952316284 and not as 3.3.
    const std::string entry = j["entries"][key].dump();
    EXPECT_NE(entry.find(std::string("\"value\":") + cases[i].text), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace centurion::test
