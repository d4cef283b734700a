// The save-system sample screens: their immediate-mode layouts, the experience
// gain of Kill Monster (saturating), and the slot screen's whole-number slots.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/state/MultiIndexSaving.h"
#include "game/state/PlayerScript.h"
#include "game/state/ProfileScreen.h"
#include "game/state/SavedVariables.h"
#include "game/state/Variables.h"
#include "game/state/WholeNumber.h"
#include "platform/Services.h"
#include "tests/support/GameFixture.h"

namespace centurion::test {
namespace {

// Runs the two sample screens without real input: a test queues a field text, a button press or a
// random draw, runs a frame, and then reads the last drawn pass, the static Variables and the
// preference store. Both screens change the same Variables, but PlayerScript saves under the plain
// names while MultiIndexSaving adds its slot number to each key. Some tests call KillMonster
// directly, which needs no frame. The static values outlive a scene load, so a test that loops
// over cases has to reset them itself. Number parsing and float formatting are tested without a
// scene.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// The warning a load logs when the saved flag it reads is not 1.
constexpr const char* kNoSavedData =
    "NO SAVED DATA, PLEASE SAVE YOUR DATA BEFORE YOU TRY AND LOAD ANY INFORMATION";

class SampleScreensTest : public GameFixture {
 protected:
  // Runs one frame in which the button with this text is pressed, with the next draw queued.
  void PressInGui(const std::string& text, std::optional<int> draw = std::nullopt) {
    // Queued before the frame because the button's code draws its number while the frame runs.
    if (draw) world().gameRandom().QueueInt(*draw);
    runtime().gui().QueuePress(text);
    Frames(1);
  }
  // Joins kind and text, so an entry without text still shows, as in "endRow:" or "label:". A
  // press changes values during a pass, so tests run one more frame before they read the new ones
  // here.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& e : runtime().gui().lastPass()) out.push_back(e.kind + ":" + e.text);
    return out;
  }
  // The slot text is pasted unescaped into a JSON string, so it must not contain quotes or
  // backslashes. It stays text even for "0", which lets tests pass slots that are not numbers.
  void LoadSlotScreen(const std::string& slot) {
    LoadJson("Slots", R"({"objects": [{"name": "Screen", "components": [
      {"class": "MultiIndexSaving", "fields": {"indexSaveSlot": ")" +
                          slot + R"("}}]}]})");
    screen = Get<MultiIndexSaving>("Screen");
    ASSERT_NE(screen, nullptr);
  }
  // Null until LoadSlotScreen has run; tests that load a scene by name must not use it.
  MultiIndexSaving* screen = nullptr;
};

TEST(WholeNumberTest, SignDigitsAndBlanksWithinThe32BitRange) {
  // Spaces and tabs may surround the number, but a newline may not. One sign is allowed and must
  // touch the digits, and leading zeros stay decimal, so "007" is 7. A value outside the range
  // gives no result instead of being clamped: 2147483647 is accepted and 2147483648 is not.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"0", 0},
      {"3", 3},
      {"  12 ", 12},
      {"\t-7\t", -7},
      {"+5", 5},
      {"007", 7},
      {"2147483647", kMax},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"abc", std::nullopt},
      {"4a", std::nullopt},
      {"- 4", std::nullopt},
      {"\n4", std::nullopt},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ParseWholeNumber(text), expected) << '"' << text << '"';
}

TEST(ProfileFormatTest, FloatsUseAtMostSevenSignificantDigits) {
  // Seven digits hide float rounding, so 3 + 0.3 prints the same as 3.3. 1234567 just fits and
  // stays plain, while 12345678 needs eight digits and turns into an exponent with its last digits
  // rounded.
  const std::pair<float, const char*> cases[] = {
      {1.f, "1"},          {3.3f, "3.3"},   {3.f + 0.3f, "3.3"},    {1.f + 0.1f, "1.1"},
      {0.f, "0"},          {-2.5f, "-2.5"}, {1234567.f, "1234567"}, {12345678.f, "1.234568e+07"},
      {0.0001f, "0.0001"}, {0.1f, "0.1"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(profile_screen::FormatFloat(value), text) << value;
}

TEST_F(SampleScreensTest, PlayerScriptLaysOutTheProfileAndItsThreeButtons) {
  Load("SaveDemo");
  Frames(1);
  // Other tests index into this order: 2 is the name field, 4 the level, 9 the move speed and 10
  // the attack speed.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "beginRow:", "label:Player Name: ", "field:", "endRow:", "label:Player Level: 1",
                         "label:Player Experience: 0 / 100", "label:", "label:Stats", "label:-------",
                         "label:Move Speed: 1", "label:Attack Speed: 3", "button:Kill Monster", "button:Load",
                         "button:Save"}));
}

TEST_F(SampleScreensTest, MultiIndexSavingPutsTheSlotRowFirstAndSaveBeforeLoad) {
  Load("SaveSlotDemo");
  Frames(1);
  const std::vector<std::string> texts = Texts();
  // The 14 entries of the profile plus the 4 of the slot row. As that row comes first, field 0 is
  // the slot on this screen, whereas on the PlayerScript screen it is the name.
  ASSERT_EQ(texts.size(), 18u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{"beginRow:", "label:Load From Index: ", "field:0", "endRow:"}));
  EXPECT_EQ(texts[5], "label:Player Name: ");
  EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
            (std::vector<std::string>{"button:Kill Monster", "button:Save", "button:Load"}));
}

TEST_F(SampleScreensTest, KillMonsterLevelsUpOnceAtTheThresholdAndSavesOnlyThen) {
  struct Case {
    std::int32_t experience, threshold, draw;
    std::int32_t level, experienceAfter, thresholdAfter;
    const char* attack;
    const char* move;
    bool saved;
  };
  // The first case reaches 0 + 150 = 150, which passes 100, so level 2 starts with 50 and the
  // threshold doubles to 200. The second stops at 60, so nothing changes but the experience, and
  // nothing is saved.
  const Case cases[] = {
      {0, 100, 150, 2, 50, 200, "3.3", "1.1", true},
      {0, 100, 60, 1, 60, 100, "3", "1", false},
      {99, 100, 199, 2, 198, 200, "3.3", "1.1", true},  // one level per press, even past the next threshold
      {95, 100, 5, 2, 0, 200, "3.3", "1.1", true},      // exactly at the threshold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("experience " + std::to_string(c.experience) + " draw " + std::to_string(c.draw));
    // Both resets must precede the load. The screen loads the store when it starts, and would
    // otherwise bring back the level saved by the case before.
    prefs().DeleteAll();
    Variables::ResetToDefaults();
    Load("SaveDemo");
    Log();
    Variables::playerExpereience = c.experience;
    Variables::playerExpereinceTillNextLevel = c.threshold;
    PressInGui("Kill Monster", c.draw);
    EXPECT_EQ(Variables::playerLevel, c.level);
    EXPECT_EQ(Variables::playerExpereience, c.experienceAfter);
    EXPECT_EQ(Variables::playerExpereinceTillNextLevel, c.thresholdAfter);
    EXPECT_EQ(prefs().HasKey("savedVariable"), c.saved);
    // The default of -1 tells a missing entry from a stored one.
    EXPECT_EQ(prefs().GetInt("playerLevel", -1), c.saved ? c.level : -1);
    Frames(1);  // the next pass shows the new values
    const auto texts = Texts();
    EXPECT_EQ(texts[4], "label:Player Level: " + std::to_string(c.level));
    EXPECT_EQ(texts[9], std::string("label:Move Speed: ") + c.move);
    EXPECT_EQ(texts[10], std::string("label:Attack Speed: ") + c.attack);
  }
}

TEST_F(SampleScreensTest, KillMonsterDrawsFromFiveToOneHundredNinetyNine) {
  Load("SaveDemo");
  // Queued draws are used in order, one for each kill.
  world().gameRandom().QueueInt(1);    // below the range: clamped to 5
  world().gameRandom().QueueInt(500);  // above: clamped to 199
  auto* player = Get<PlayerScript>("SaveDemo");
  player->KillMonster();
  EXPECT_EQ(Variables::playerExpereience, 5);
  player->KillMonster();
  EXPECT_EQ(Variables::playerLevel, 2);
  // 5 + 199 = 204 passes the threshold of 100 and leaves 104.
  EXPECT_EQ(Variables::playerExpereience, 5 + 199 - 100);
}

TEST_F(SampleScreensTest, ExperienceLevelAndThresholdSaturateInsteadOfOverflowing) {
  Load("SaveDemo");
  auto* player = Get<PlayerScript>("SaveDemo");

  // A sum past the limit still levels up and keeps its remainder: the arithmetic is
  // done in 64 bits and only the result is clamped.
  struct Case {
    std::int32_t experience, draw, experienceAfter;
  };
  // The remainder is the sum less the threshold, here kMax: (kMax - 10) + 150 - kMax = 140, and
  // 2147483600 + 199 - 2147483647 = 152.
  const Case cases[] = {{kMax - 10, 150, 140}, {2147483600, 199, 152}, {kMax, 199, 199}};
  std::int32_t level = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE("experience " + std::to_string(c.experience));
    Variables::playerExpereience = c.experience;
    Variables::playerExpereinceTillNextLevel = kMax;
    world().gameRandom().QueueInt(c.draw);
    player->KillMonster();
    // The level carries over from case to case, so it reaches 2, 3 and 4.
    EXPECT_EQ(Variables::playerLevel, ++level);
    EXPECT_EQ(Variables::playerExpereience, c.experienceAfter);
    EXPECT_EQ(Variables::playerExpereinceTillNextLevel, kMax);
  }
  // A remainder that is itself past the limit stops there.
  Variables::playerExpereience = kMax;
  // With this low threshold the remainder is kMax + 199 - 100, which is 99 past the limit.
  Variables::playerExpereinceTillNextLevel = 100;
  world().gameRandom().QueueInt(199);
  player->KillMonster();
  EXPECT_EQ(Variables::playerExpereience, kMax);

  Variables::playerLevel = kMax;
  Variables::playerExpereience = 1999999990;
  // The level is already at its limit and must stay there while the rest goes on: 1999999990 + 150
  // leaves 140, and twice this threshold is 4000000000, which is clamped.
  Variables::playerExpereinceTillNextLevel = 2000000000;
  world().gameRandom().QueueInt(150);
  player->KillMonster();
  EXPECT_EQ(Variables::playerLevel, kMax);
  EXPECT_EQ(Variables::playerExpereience, 140);
  EXPECT_EQ(Variables::playerExpereinceTillNextLevel, kMax);

  // A threshold doubling from 100 reaches the limit and stays there.
  Variables::playerExpereinceTillNextLevel = 100;
  // 24 doublings give 1677721600 and the 25th would give 3355443200, so the limit is reached there
  // and the remaining 15 rounds check that it holds.
  for (int level = 0; level < 40; ++level) {
    // Starting at the threshold makes even the smallest draw, 5, level up in each round.
    Variables::playerExpereience = Variables::playerExpereinceTillNextLevel;
    world().gameRandom().QueueInt(5);
    player->KillMonster();
    // A doubling that wrapped round would turn negative and be caught in the round where it
    // happened.
    ASSERT_GT(Variables::playerExpereinceTillNextLevel, 0) << level;
  }
  EXPECT_EQ(Variables::playerExpereinceTillNextLevel, kMax);
}

TEST_F(SampleScreensTest, PlayerScriptLoadsAtStartAndItsButtonsSaveAndLoadTheWholeSet) {
  Variables::playerName = "Stored";
  SavedVariables::SaveVariables();
  Variables::playerName = "Changed";
  Load("SaveDemo");
  // The load at the screen's start replaces the later, unsaved name.
  EXPECT_EQ(Variables::playerName, "Stored");
  Variables::attackSpeed = 9.5f;
  PressInGui("Save");
  EXPECT_EQ(prefs().GetFloat("attackSpeed"), 9.5f);
  Variables::attackSpeed = 1.f;
  PressInGui("Load");
  EXPECT_EQ(Variables::attackSpeed, 9.5f);
}

TEST_F(SampleScreensTest, TypingANameChangesItAtOnceButStoresItOnlyWithTheNextSave) {
  Load("SaveDemo");
  runtime().gui().QueueField(0, "Marcus");
  Frames(1);
  EXPECT_EQ(Variables::playerName, "Marcus");
  EXPECT_FALSE(prefs().HasKey("playerName"));
  Frames(1);
  EXPECT_EQ(Texts()[2], "field:Marcus");
  PressInGui("Save");
  EXPECT_EQ(prefs().GetString("playerName"), "Marcus");
}

TEST_F(SampleScreensTest, SlotThreeSavesItsOwnKeysAndUnsavedSlotFourLoadsNothing) {
  LoadSlotScreen("0");
  Variables::playerMoney = 321;
  // The slot row is drawn before the buttons, so the typed slot already counts for a press in the
  // same frame.
  runtime().gui().QueueField(0, "3");
  PressInGui("Save");
  EXPECT_EQ(screen->indexSaveSlot, "3");
  EXPECT_EQ(prefs().GetInt("playerMoney3"), 321);
  EXPECT_EQ(prefs().GetInt("savedVariable3"), 1);
  EXPECT_FALSE(prefs().HasKey("savedVariable"));
  EXPECT_FALSE(prefs().HasKey("playerMoney"));

  Variables::playerMoney = 99;
  runtime().gui().QueueField(0, "4");
  Log();
  PressInGui("Load");
  // A slot load logs the flag it read; slot 4 was never saved, so that is 0.
  EXPECT_TRUE(Logged(LogLevel::Info, "0"));
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
  EXPECT_EQ(Variables::playerMoney, 99);

  runtime().gui().QueueField(0, " 3 ");  // blanks around a whole number are fine
  PressInGui("Load");
  EXPECT_EQ(Variables::playerMoney, 321);
}

TEST_F(SampleScreensTest, ASlotTextThatIsNotAWholeNumberSavesAndLoadsNothingWithAnErrorLine) {
  LoadSlotScreen("0");
  for (const char* text : {"abc", "", "1.5", "2147483648"}) {
    SCOPED_TRACE(text);
    prefs().DeleteAll();
    Log();
    runtime().gui().QueueField(0, text);
    // The text is queued only once: the screen keeps it, so the Load in the next frame meets the
    // same bad slot. Each press adds one error, which makes two.
    PressInGui("Save");
    PressInGui("Load");
    int errors = 0;
    for (const auto& line : Log()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(store().GetInt("savedVariable"), 0);
    EXPECT_FALSE(prefs().HasKey("playerMoney"));
  }
}

TEST_F(SampleScreensTest, ALevelUpWithABadSlotStaysInMemoryAndLogsTheError) {
  LoadSlotScreen("slot");
  bool startError = false;
  for (const auto& line : Log()) startError = startError || line.level == LogLevel::Error;
  EXPECT_TRUE(startError) << "the start's load converts the slot too";
  runtime().gui().QueueField(0, "two");
  // The level-up is applied before the save fails and is not undone: 150 less 100 leaves 50.
  PressInGui("Kill Monster", 150);
  EXPECT_EQ(Variables::playerLevel, 2);
  EXPECT_EQ(Variables::playerExpereience, 50);
  bool error = false;
  for (const auto& line : Log()) error = error || line.level == LogLevel::Error;
  EXPECT_TRUE(error);
  EXPECT_FALSE(prefs().HasKey("playerLevel"));
}

TEST_F(SampleScreensTest, ALevelUpOnTheSlotScreenSavesIntoTheSlot) {
  LoadSlotScreen("-1");
  screen->indexSaveSlot = "-1";
  world().gameRandom().QueueInt(150);
  screen->KillMonster();
  // A negative slot is valid, and its sign becomes part of the key.
  EXPECT_EQ(prefs().GetInt("playerLevel-1"), 2);
  EXPECT_EQ(prefs().GetInt("savedVariable-1"), 1);
  EXPECT_FALSE(prefs().HasKey("playerLevel"));
}

}  // namespace
}  // namespace centurion::test
