// Bad input, table by table: malformed driver lines, broken scene files, damaged or odd
// store files, extreme values, links and scene names that try to be something else.
// Every entry gets one clear line (an answer or a log line) and loses nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/GameRegistry.h"
#include "apps/drive/Session.h"
#include "game/RegisterGame.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "platform/Services.h"
#include "runtime/DataFile.h"
#include "runtime/Runtime.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

using rt::testing::LogCapture;
using rt::testing::ReadBytes;
using rt::testing::ScratchDir;
using rt::testing::WriteBytes;

// An empty text fails as well, so a check with OneLine also demands that something was said. A
// trailing newline counts as a second line.
bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == std::string::npos; }

// --- driver lines -----------------------------------------------------------------

class DriverLines : public ::testing::Test {
 protected:
  // The game keeps its state in statics such as Variables::playerMoney, which outlive a runtime.
  // They are reset before the new runtime is built, so values from an earlier test do not leak in.
  void SetUp() override {
    ResetGameStatics();
    runtime_ = std::make_unique<rt::Runtime>(rt::WorldOptions{}, FullGameRegistry(),
                                             std::make_unique<rt::MemoryBackend>());
    session_ = std::make_unique<drive::Session>(*runtime_);
    // The opening lines go through the same Answer() as the bad ones. Each must succeed, because a
    // mission that failed to load would leave State() with little to compare and the test would
    // prove nothing.
    for (const char* line :
         {"mission \"Mission 4\"", "frames 2", "pref set playerMoney int 500", "frames 1"}) {
      ASSERT_NE(Answer(line).find("\"ok\":true"), std::string::npos) << line;
    }
  }
  void TearDown() override {
    // The session was built on a reference to the runtime, so it has to go first.
    session_.reset();
    runtime_.reset();
  }
  std::string Answer(std::string_view line) { return drive::AnswerLine(*session_, line); }
  // What a bad line must leave as it was.
  std::string State() {
    // Joins the answers to a set of queries into one text, so a single string comparison covers
    // the store, the object tree, the money, the mission clock, the player and the enemies. The
    // queries themselves must change nothing, or two calls in a row would differ.
    std::string state;
    for (const char* line : {"platform", "pref dump", "tree", "get Variables.playerMoney",
                             "get LevelManager.time", "player", "enemies"}) {
      state += Answer(line) + "\n";
    }
    return state;
  }

  // Declared before session_, so that even without TearDown() the members are destroyed in the
  // right order: session first, runtime second.
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<drive::Session> session_;
};

TEST_F(DriverLines, AMalformedLineGetsOneErrorAnswerAndChangesNothing) {
  const std::string longName(100000, 'x');
  // The entries are std::string and not char pointers because one holds a zero byte in the middle.
  // Its length is given by hand: "get Variables.player" is 20 characters, the zero byte is the
  // 21st and "Money" brings it to 26. Without the length the text would end at "player". Among the
  // numbers, 99999999999 is beyond 32 bits, and -1e-400 is too small even for a double.
  const std::string lines[] = {
      "frobnicate",
      "frames",
      "frames -1",
      "frames 1.5",
      "frames abc",
      "frames 1 2",
      "frames 99999999999999999999999",
      "advance NaN",
      "advance -1",
      "advance Infinity",
      "until Variables.playerMoney 5 within -1",
      "until Nope.field 1",
      "mission \"unterminated",
      "get \"bad \\q escape\"",
      "get a\"b",
      "get",
      "get Nope.field",
      "get Variables.noSuchField",
      "get " + longName,
      "set Variables.playerMoney abc",
      "set Variables.playerMoney 99999999999",
      "set Variables.playerMoney 1.5",
      "set Variables.playerName",
      "call Nope.op",
      "call LevelManager.NoSuchOperation",
      "call SavedVariables.SaveVariables 1 2",
      "pref set k int 1.5",
      "pref set k float 1e-50",  // too small for a float: it would be kept as 0
      "pref set k float -1e-400",
      "pref set k bogus 1",
      "pref set k int",
      "pref get",
      "pref frobnicate",
      "press No/Such/Object",
      "object No/Such/Object",
      "load ../x",
      "load /etc/passwd",
      "load \"\"",
      "level Mission101",
      "hit 999 head 10",
      "damage 999 10",
      "hit 1 head ten",
      "random int x",
      "random float",
      "ads ready nowhere true",
      "ads result maybe",
      "gui field -1 x",
      std::string("get Variables.player\0Money", 26),
      "describe NoSuchClass",
  };
  // Taken once, before the loop. Every line is compared with this same state, so small changes
  // cannot add up unnoticed from one line to the next.
  const std::string before = State();
  for (const std::string& line : lines) {
    // One of the lines is over 100,000 characters long, so the trace shows just the first 60.
    SCOPED_TRACE(line.substr(0, 60));
    const std::string answer = Answer(line);
    ASSERT_TRUE(OneLine(answer)) << answer;
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test: 0 when the answer begins with the error form, npos otherwise.
    EXPECT_EQ(answer.rfind("{\"ok\":false,\"error\":\"", 0), 0u) << answer;
    // The longest line, "get " plus 100,000 letters, would break this bound at once if the error
    // repeated it whole.
    EXPECT_LT(answer.size(), 400u) << "the error quotes at most a short part of the line";
    EXPECT_EQ(State(), before);
  }
}

// --- scene files --------------------------------------------------------------------

struct BadSceneFile {
  const char* what;
  const char* json;
  const char* entry;  // what the error must name besides the file
};

// Each text becomes the whole content of SaveDemo.json. Apart from the first, they are well-formed
// JSON and fail on their meaning, so the error has to name the culprit, such as the misspelt key
// "tiem". The malformed text has no such entry, so its row asks for the file name again.
const BadSceneFile kBadSceneFiles[] = {
    {"malformed JSON", R"({"objects": [{"name": "A")", "SaveDemo.json"},
    {"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "NoSuchComponent"}]}]})",
     "NoSuchComponent"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"class": "LevelManager", "fields": {"tiem": 1}}]}]})",
     "tiem"},
    {"wrong type",
     R"({"objects": [{"name": "A", "components": [{"class": "LevelManager", "fields": {"time": "soon"}}]}]})",
     "time"},
    {"missing reference",
     R"({"objects": [{"name": "A", "components": [{"class": "LevelManager", "fields": {"PauseMenu": "Canvas/Gone"}}]}]})",
     "Canvas/Gone"},
    {"unknown operation",
     R"({"objects": [{"name": "M", "components": [{"class": "LevelManager"}]},
                     {"name": "B", "button": {"onClick": ["LevelManager.NoSuchOperation"]}}]})",
     "NoSuchOperation"},
    {"two siblings of one name",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "Twin"}, {"name": "Twin"}]}]})", "Twin"},
};

class SceneFiles : public test::GameFixture {
 protected:
  void SetUp() override {
    // The tests overwrite and delete data files, so they work on a private copy of the data
    // folder. The recursive copy creates the target folder itself.
    std::filesystem::copy(CENTURION_DATA_DIR, data_.path() + "/data",
                          std::filesystem::copy_options::recursive);
    // Set before the base SetUp() runs, so that the fixture starts on the copy and not on the
    // original data.
    options_.dataDir = data_.path() + "/data";
    GameFixture::SetUp();
  }
  ScratchDir data_;
};

TEST_F(SceneFiles, ABrokenSceneFileIsRejectedWithOneLineAndTheRunningSceneStays) {
  for (const BadSceneFile& bad : kBadSceneFiles) {
    SCOPED_TRACE(bad.what);
    WriteBytes(data_.path() + "/data/scenes/SaveDemo.json", bad.json);
    Restart();  // a fresh catalog reads the file again
    // A good scene and a stored value are put in place first. They are what a failed load must
    // leave standing, and both are checked after it.
    Load("SaveSlotDemo");
    store().SetInt("playerMoney", 77);
    Frames(1);
    // Log() hands over the lines gathered so far and empties the list. The call drops what loading
    // the good scene may have logged, so the count further down starts from zero.
    Log();

    std::string error;
    // The direct load reports through the error text. It must not log as well, since the single
    // line counted below has to come from the later LoadScene call.
    EXPECT_FALSE(world().LoadSceneNow("SaveDemo", &error));
    EXPECT_TRUE(OneLine(error)) << error;
    EXPECT_NE(error.find("SaveDemo.json"), std::string::npos) << error;
    EXPECT_NE(error.find(bad.entry), std::string::npos) << error;
    EXPECT_EQ(world().ActiveSceneName(), "SaveSlotDemo");
    EXPECT_NE(Find("SaveSlotDemo"), nullptr);
    EXPECT_EQ(store().GetInt("playerMoney"), 77);

    // Asked for by game code: one error line in the log, and the scene stays too.
    engine().LoadScene("SaveDemo");
    // Two frames give a load that is put off to a later frame time to run, fail and write its
    // line.
    Frames(2);
    const auto lines = Log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_TRUE(OneLine(lines[0].text));
    EXPECT_EQ(world().ActiveSceneName(), "SaveSlotDemo");
  }
}

// Data files that are no files or far too big: refused at once (a FIFO never blocks the
// loader, a link to /dev/zero is never read), with one line that names the file.
TEST_F(SceneFiles, ASceneFileThatIsNoFileOrTooBigIsRefusedAtOnce) {
  const std::string scene = data_.path() + "/data/scenes/SaveDemo.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  // The middle part of each row puts the odd object at the scene's path, and the last part is the
  // reason the error must give. The first three rows are different kinds of non-file with one
  // shared reason; the last is a regular file that fails on size alone.
  const Case cases[] = {
      {"a FIFO", [&] { ::mkfifo(scene.c_str(), 0600); }, "not a regular file"},
      {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", scene.c_str()), 0); },
       "not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(scene); }, "not a regular file"},
      {"9 MB",
       [&] {
         // resize_file needs an existing file, hence the empty write. It then grows the file to
         // the limit plus 1 MB (1u << 20 is 1,048,576 bytes), so 8 MB becomes 9 MB without
         // building that much text in memory.
         WriteBytes(scene, "");
         std::filesystem::resize_file(scene, rt::kMaxDataFileBytes + (1u << 20));
       },
       "larger than 8 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the round before left: the copied scene, a FIFO, a link or a folder. mkfifo
    // and symlink fail on a path that exists. remove_all deletes a link itself and does not follow
    // it, so /dev/zero is not touched.
    std::filesystem::remove_all(scene);
    c.make();
    Restart();
    Load("SaveSlotDemo");
    std::string error;
    EXPECT_FALSE(world().LoadSceneNow("SaveDemo", &error));
    EXPECT_TRUE(OneLine(error)) << error;
    EXPECT_NE(error.find("SaveDemo.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(world().ActiveSceneName(), "SaveSlotDemo");
  }
}

TEST_F(SceneFiles, ADamagedTemplatesFileIsNamedWithItsReason) {
  const std::string templates = data_.path() + "/data/templates.json";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* says;
  };
  // The second row is valid JSON of the wrong shape, which separates a parse failure from a file
  // that parses but lacks the templates object.
  const Case cases[] = {
      {"not JSON", [&] { WriteBytes(templates, "{\"templates\": {"); }, "not valid JSON"},
      {"no templates object", [&] { WriteBytes(templates, "[]"); }, "'templates' object is expected"},
      {"a FIFO", [&] { ::mkfifo(templates.c_str(), 0600); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(templates);
    c.make();
    Restart();
    Load("Mission 1");
    Frames(2);
    // A running mission may log other things, so just the lines that name the templates file are
    // collected. Exactly one is expected, even though the file stays damaged while the mission
    // loads and runs two frames.
    std::vector<std::string> named;
    for (const auto& line : Log())
      if (line.text.find("templates.json") != std::string::npos) named.push_back(line.text);
    ASSERT_EQ(named.size(), 1u) << "the file is named once";
    EXPECT_NE(named[0].find(c.says), std::string::npos) << named[0];
    EXPECT_TRUE(OneLine(named[0])) << named[0];
  }
}

// --- store files ----------------------------------------------------------------------

std::string ValidStore(const ScratchDir& dir) {
  // Returns the bytes of a sound store file. The inner block ends the store before the file is
  // read, so the bytes are those of a closed database.
  const std::string path = dir / "valid.db";
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(path), nullptr);
    // 60 values of 200 characters make 12,000 bytes of text. The file therefore spans several
    // database pages, and cutting it in half loses real content.
    for (int i = 0; i < 60; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.SetInt("playerMoney", 1250);
  }
  return ReadBytes(path);
}

// Writes with SQLite directly, since the setters of PrefStore would not produce such rows. The
// second column is the type code: the rows claim 1 for an int and 2 for a float while holding
// words, and 9 is unknown to the store.
void AddOddRows(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // An int that holds text, a type this store never writes, a float that holds text.
  EXPECT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES('oddInt', 1, 'twelve'), ('oddType', 9, 3), "
                         "('SensitivityValue', 2, 'fast')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Opens a store on the file that make(path, validBytes) leaves in dir, hands it and its
// log lines to check, then writes a key and flushes: the store works on, and the file
// it leaves is sound.
void OpenOddStore(
    const ScratchDir& dir, const std::function<void(const std::string&, const std::string&)>& make,
    const std::function<void(rt::PrefStore&, const std::vector<rt::testing::LogLine>&)>& check) {
  const std::string path = dir / "prefs.db";
  make(path, ValidStore(dir));
  // Declared outside the inner block so that it outlives the store, which holds its sink.
  LogCapture log;
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(path), log.Sink());
    for (const auto& line : log.Lines()) EXPECT_TRUE(OneLine(line.text)) << line.text;
    check(store, log.Lines());
    store.SetInt("afterwards", 1);
    EXPECT_TRUE(store.Flush());
  }
  // Runs after the block has closed the store, so it judges the finished file.
  EXPECT_EQ(rt::testing::IntegrityOf(path), "ok");
}

// The damaged copy kept beside the fresh store, or "" when there is none.
std::string MovedAsideCopy(const ScratchDir& dir) {
  // Comparing find with 0 makes it a prefix test. The -wal and -shm names are SQLite's side files
  // and do not hold the database itself, so they are passed over.
  for (const std::string& name : dir.Names())
    if (name.find("prefs.db.corrupt-") == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      return dir / name;
  return "";
}

TEST(StoreFiles, ADamagedStoreFileIsMovedAsideWithOneLineAndItsBytesAreKept) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path, const std::string& valid)> make;
  };
  const Case cases[] = {
      {"truncated",
       [](const std::string& p, const std::string& v) { WriteBytes(p, v.substr(0, v.size() / 2)); }},
      {"not a database",
       [](const std::string& p, const std::string&) { WriteBytes(p, std::string(3000, 'z')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    std::string damaged;
    OpenOddStore(
        dir,
        [&](const std::string& p, const std::string& v) {
          c.make(p, v);
          // Remembers the damaged bytes before the store opens the file; afterwards a fresh store
          // stands at this path. The copy moved aside must match them byte for byte.
          damaged = ReadBytes(p);
        },
        [](rt::PrefStore& store, const std::vector<rt::testing::LogLine>& lines) {
          ASSERT_EQ(lines.size(), 1u);
          EXPECT_NE(lines[0].text.find("moved it aside"), std::string::npos);
          EXPECT_EQ(store.GetInt("playerMoney", -1), -1);  // the fresh store starts empty
        });
    const std::string copy = MovedAsideCopy(dir);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(ReadBytes(copy), damaged);
  }
}

// SQLite takes an empty file for a new, empty database. Nothing is damaged, so there is neither a
// log line nor a copy moved aside.
TEST(StoreFiles, AZeroLengthStoreFileIsAnEmptyStoreWithoutALine) {
  ScratchDir dir;
  OpenOddStore(
      dir, [](const std::string& p, const std::string&) { WriteBytes(p, ""); },
      [](rt::PrefStore& store, const std::vector<rt::testing::LogLine>& lines) {
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(store.HasKey("playerMoney"));
      });
  EXPECT_TRUE(MovedAsideCopy(dir).empty());
}

TEST(StoreFiles, KeysOfUnexpectedTypesReadAsTheDefaultWithOneLineAndStayInTheFile) {
  ScratchDir dir;
  OpenOddStore(
      dir,
      [](const std::string& p, const std::string& v) {
        WriteBytes(p, v);
        AddOddRows(p);
      },
      [](rt::PrefStore& store, const std::vector<rt::testing::LogLine>& lines) {
        // One line in total for three odd rows, not one line per row.
        EXPECT_EQ(lines.size(), 1u);
        // The default is -1 and not 0, so falling back to it can be told from 'twelve' having been
        // turned into 0.
        EXPECT_EQ(store.GetInt("oddInt", -1), -1);
        EXPECT_EQ(store.GetFloat("SensitivityValue", 0.f), 0.f);
        EXPECT_EQ(store.GetInt("playerMoney"), 1250);  // the rest as stored
      });
  EXPECT_TRUE(MovedAsideCopy(dir).empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
  {
    // The inner block finalizes the statement before sqlite3_close, which refuses to close a
    // connection that still has one open. The count of 3 shows that the odd rows survived the
    // store's own write and flush.
    rt::SqliteStatement count(
        db, "SELECT count(*) FROM prefs WHERE key IN ('oddInt', 'oddType', 'SensitivityValue')");
    EXPECT_EQ(count.Step(), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count.get(), 0), 3);
  }
  sqlite3_close(db);
}

// --- values ---------------------------------------------------------------------------

TEST(StoredValues, AVeryLongPlayerNameIsSavedWholeAndReadBack) {
  ScratchDir dir;
  const std::string path = dir / "prefs.db";
  // 4 << 20 is 4,194,304 letters, followed by a euro sign of three UTF-8 bytes, a newline, a tab,
  // both kinds of quote and a piece of SQL. A length limit, or a statement built by pasting the
  // name into it, would show up as a different name.
  const std::string name = std::string(4 << 20, 'N') + "\xE2\x82\xAC\n\t\"'; DROP TABLE prefs; --";
  ResetGameStatics();
  {
    rt::Runtime runtime(rt::WorldOptions{}, test::GameRegistry(), std::make_unique<rt::SqliteBackend>(path));
    Variables::playerName = name;
    Variables::playerMoney = 300;
    SavedVariables::SaveVariables();
    runtime.world().RunFrame();
    EXPECT_TRUE(runtime.store().Flush());
    EXPECT_TRUE(runtime.world().TakeLog().empty());
  }
  // Clears the name and money from memory, so that what Load() brings back can have come from the
  // file alone. The first runtime is already gone by then and has closed the file.
  ResetGameStatics();
  rt::Runtime runtime(rt::WorldOptions{}, test::GameRegistry(), std::make_unique<rt::SqliteBackend>(path));
  SavedVariables::Load();
  EXPECT_EQ(Variables::playerName, name);
  EXPECT_EQ(Variables::playerMoney, 300);
}

class SettingsSliders : public test::GameFixture {
 protected:
  // Both sliders report to Setting_script through onValueChanged. Their ranges are 0 to 10 and 0
  // to 1, so the values 4 and 0.25 set by the test lie inside and are not clamped.
  void LoadSettings() {
    LoadJson("Settings",
             R"({"objects": [{"name": "Settings", "components": [{"class": "Setting_script", "fields": {
        "SensitivitySliderValue": "Settings/Sensitivity", "SmoothnessSliderValue": "Settings/Smoothness"}}],
      "children": [
        {"name": "Sensitivity", "slider": {"min": 0, "max": 10, "value": 0,
          "onValueChanged": ["Setting_script.AdjustSliderSensitivity"]}},
        {"name": "Smoothness", "slider": {"min": 0, "max": 1, "value": 0,
          "onValueChanged": ["Setting_script.AdjustSliderSmoothness"]}}]}]})");
  }
};

TEST_F(SettingsSliders, NonFiniteStoredSensitivityAndSmoothingReadAsZeroAndTheSlidersStayUsable) {
  const float kInf = std::numeric_limits<float>::infinity();
  // The pairs are shifted against each other, so in three rounds both settings meet NaN, plus
  // infinity and minus infinity once.
  const float cases[][2] = {{std::numeric_limits<float>::quiet_NaN(), kInf},
                            {kInf, -kInf},
                            {-kInf, std::numeric_limits<float>::quiet_NaN()}};
  for (const auto& stored : cases) {
    SCOPED_TRACE(std::to_string(stored[0]) + " / " + std::to_string(stored[1]));
    store().SetFloat("SensitivityValue", stored[0]);
    store().SetFloat("SmoothnessValue", stored[1]);
    // The order matters: store the odd values, restart, reset the statics, and then load the
    // scene. The settings then have to be read from the store and cannot be left over in memory
    // from the round before.
    Restart();
    ResetGameStatics();
    LoadSettings();
    Frames(2);
    // NaN equals nothing, not even itself, so a NaN that slipped through would fail this
    // comparison.
    EXPECT_EQ(Variables::SensitivityValue, 0.f);
    EXPECT_EQ(Variables::SmoothnessValue, 0.f);
    Slider* sensitivity = Find("Settings/Sensitivity")->slider();
    Slider* smoothness = Find("Settings/Smoothness")->slider();
    EXPECT_EQ(sensitivity->value(), 0.f);
    EXPECT_EQ(smoothness->value(), 0.f);
    // Moving the sliders shows that they still work after the bad values. The change has to travel
    // through onValueChanged into the static and the store. 4 and 0.25 are exact as floats, so
    // plain equality will do.
    sensitivity->SetValue(4.f);
    smoothness->SetValue(0.25f);
    Frames(1);
    EXPECT_EQ(Variables::SensitivityValue, 4.f);
    EXPECT_EQ(store().GetFloat("SensitivityValue"), 4.f);
    EXPECT_EQ(store().GetFloat("SmoothnessValue"), 0.25f);
  }
}

// --- links and scene names --------------------------------------------------------------

class LinksAndNames : public test::GameFixture {};

TEST_F(LinksAndNames, PlainWebLinksAreRecordedAsTheyStandWithoutALine) {
  // The temporary ScratchDir lends nothing but a unique path. The test does not create the canary
  // file, so if it exists at the end, a shell has run one of the links. In those links ${IFS}
  // stands for a blank, which keeps each one free of real blanks.
  const std::string canary = ScratchDir().path() + "-canary";
  const std::vector<std::string> links = {
      "https://example.com/centurion",
      "HTTP://Example.com",
      // Recorded as text: no shell ever sees a link.
      "https://example.com/$(touch${IFS}" + canary + ")",
      "https://example.com/`touch${IFS}" + canary + "`;id|sh&>x",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    Log();
    engine().OpenURL(link);
    EXPECT_TRUE(Log().empty());
  }
  EXPECT_EQ(world().openedUrls(), links);
  EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST_F(LinksAndNames, EveryOtherLinkIsRefusedWithOneErrorLineAndNothingIsOpened) {
  const std::string canary = ScratchDir().path() + "-canary";
  // Next to other schemes, the table has near misses of a web link: a blank or newline inside, a
  // blank or dash in front, a scheme with no host, and an empty text.
  const std::string links[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "ftp://example.com",
      "mailto:someone@example.com",
      "market://details?id=x",
      "http://example.com; touch " + canary,  // a blank: not one link
      "http://a.example\nrm -rf ~",
      " https://example.com",
      "-https://example.com",
      "http://",
      "",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    Log();
    engine().OpenURL(link);
    const auto lines = Log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_TRUE(OneLine(lines[0].text));
  }
  EXPECT_TRUE(world().openedUrls().empty());
  EXPECT_FALSE(std::filesystem::exists(canary));
}

TEST_F(LinksAndNames, SceneNamesThatLookLikePathsAreUnknownScenes) {
  Load("SaveSlotDemo");
  // The names try folders, a file ending, parent steps, a trailing newline and a data file that is
  // not a scene. "mainmenu" differs from MainMenu in case alone, so scene names are matched
  // exactly.
  const std::string names[] = {"../x",
                               "../../etc/passwd",
                               "/etc/passwd",
                               "scenes/MainMenu",
                               "MainMenu.json",
                               "MainMenu/../MainMenu",
                               "./MainMenu",
                               "~/MainMenu",
                               "",
                               "Mission1/../Mission2",
                               "Mission 1\n",
                               "templates",
                               "_shop_panels",
                               "mainmenu",
                               std::string(100000, 'm')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(world().LoadSceneNow(name, &error));
    EXPECT_TRUE(OneLine(error)) << error;
    EXPECT_LT(error.size(), 200u);
    EXPECT_EQ(world().ActiveSceneName(), "SaveSlotDemo");
    // Drops anything the direct load logged, so the one line counted below belongs to LoadLevel,
    // the second way to ask for a scene.
    Log();
    levels().LoadLevel(name);
    Frames(2);
    EXPECT_EQ(world().ActiveSceneName(), "SaveSlotDemo");
    EXPECT_EQ(Log().size(), 1u);
  }
}

}  // namespace
}  // namespace centurion

namespace centurion::rt {
namespace {

// A save file created with another text encoding still reads back its keys and texts.
TEST(StoreFiles, AFileInUtf16ReadsBackItsKeysAndTexts) {
  // The process id in the folder name keeps test runs at the same time from sharing a file.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("centurion-utf16-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite fixes the encoding when the database is first written, so this has to come before the
    // table is created. Later it would have no effect.
    sqlite3_exec(db, "PRAGMA encoding='UTF-16le'", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    // Type 3 marks a text and type 1 an int, matching the getters used below.
    sqlite3_exec(db, "INSERT INTO prefs VALUES('playerName', 3, 'Ana'), ('playerMoney', 1, 500)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
    EXPECT_EQ(store.GetString("playerName"), "Ana");
    EXPECT_EQ(store.GetInt("playerMoney"), 500);
    store.SetInt("fuzz.int", 7);
    ASSERT_TRUE(store.Flush());
  }
  // A second store on the same path shows that the new key reached the UTF-16 file and was not
  // just held in memory by the first store.
  PrefStore reopened(std::make_unique<SqliteBackend>(path), nullptr);
  EXPECT_EQ(reopened.GetInt("fuzz.int"), 7);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace centurion::rt
