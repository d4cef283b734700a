// The player variables and their whole-set and slot saves, checked through the
// preference store as the next run of the game would see it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/state/SavedVariables.h"
#include "game/state/VariableRegistry.h"
#include "game/state/Variables.h"
#include "runtime/LevelServiceImpl.h"
#include "tests/support/GameFixture.h"

namespace centurion {
namespace {

// Follows the player variables through a full round trip: the statics get known values, are saved,
// the store is read entry by entry, the statics are overwritten and then loaded back. A whole-set
// save uses the plain variable names as keys, a slot save adds the slot number to each, and both
// write a flag that decides whether a later load reads anything. The statics keep their values
// across a simulated restart, so a test has to scramble them before a load proves anything. A
// refused load is recognised by the warning text below.
constexpr const char* kNoSavedData =
    "NO SAVED DATA, PLEASE SAVE YOUR DATA BEFORE YOU TRY AND LOAD ANY INFORMATION";

class SavedVariablesTest : public test::GameFixture {
 protected:
  // One distinct, non-default value in every variable.
  static void SetDistinctValues() {
    // Because the values differ within each type, two swapped keys cannot go unnoticed. A new
    // saved variable needs a value here and a line in Scramble, ExpectDistinctValues and
    // ExpectStored.
    Variables::volumeMusic = 0.25f;
    Variables::volumeSFX = 0.5f;
    Variables::playerExpereience = 42;
    Variables::playerMoney = 12345;
    Variables::playerMoneyGained = 678;
    Variables::playerExpereinceTillNextLevel = 400;
    Variables::playerLevel = 7;
    Variables::totalHealthPacks = 9;
    Variables::totalGernades = 11;
    Variables::playerName = "Marcus";
    Variables::moveSpeed = 2.5f;
    Variables::attackSpeed = 4.5f;
    Variables::SensitivityValue = 3.f;
    Variables::SmoothnessValue = 0.3f;
    Variables::newData = 6.75f;
  }
  // Other values in every variable, to see what a load replaces.
  static void Scramble() {
    // The value -1 is neither a saved value nor the 0 that a missing entry loads as. After a load,
    // playerMoney thus tells three outcomes apart: 12345 was read, 0 was missing or of the wrong
    // type, -1 was left untouched.
    Variables::volumeMusic = Variables::volumeSFX = Variables::moveSpeed = Variables::attackSpeed = -1.f;
    Variables::SensitivityValue = Variables::SmoothnessValue = Variables::newData = -1.f;
    Variables::playerExpereience = Variables::playerMoney = Variables::playerMoneyGained = -1;
    Variables::playerExpereinceTillNextLevel = Variables::playerLevel = -1;
    Variables::totalHealthPacks = Variables::totalGernades = -1;
    Variables::playerName = "scrambled";
  }
  // Exact comparison is right even for 0.3f, since the floats are stored and read back as floats
  // with no conversion on the way.
  static void ExpectDistinctValues() {
    EXPECT_EQ(Variables::volumeMusic, 0.25f);
    EXPECT_EQ(Variables::volumeSFX, 0.5f);
    EXPECT_EQ(Variables::playerExpereience, 42);
    EXPECT_EQ(Variables::playerMoney, 12345);
    EXPECT_EQ(Variables::playerMoneyGained, 678);
    EXPECT_EQ(Variables::playerExpereinceTillNextLevel, 400);
    EXPECT_EQ(Variables::playerLevel, 7);
    EXPECT_EQ(Variables::totalHealthPacks, 9);
    EXPECT_EQ(Variables::totalGernades, 11);
    EXPECT_EQ(Variables::playerName, "Marcus");
    EXPECT_EQ(Variables::moveSpeed, 2.5f);
    EXPECT_EQ(Variables::attackSpeed, 4.5f);
    EXPECT_EQ(Variables::SensitivityValue, 3.f);
    EXPECT_EQ(Variables::SmoothnessValue, 0.3f);
    EXPECT_EQ(Variables::newData, 6.75f);
  }
  // The stored entries of the distinct values under `suffix`, with their types.
  void ExpectStored(const std::string& suffix) {
    // Only the field that fits the type is compared; the other two are fillers.
    struct Expected {
      const char* name;
      rt::EntryType type;
      std::int32_t i;
      float f;
      const char* s;
    };
    using T = rt::EntryType;
    const Expected expected[] = {
        {"volumeMusic", T::Float, 0, 0.25f, ""},    {"volumeSFX", T::Float, 0, 0.5f, ""},
        {"playerExpereience", T::Int, 42, 0, ""},   {"playerMoney", T::Int, 12345, 0, ""},
        {"playerMoneyGained", T::Int, 678, 0, ""},  {"playerExpereinceTillNextLevel", T::Int, 400, 0, ""},
        {"playerLevel", T::Int, 7, 0, ""},          {"totalHealthPacks", T::Int, 9, 0, ""},
        {"totalGernades", T::Int, 11, 0, ""},       {"playerName", T::String, 0, 0, "Marcus"},
        {"moveSpeed", T::Float, 0, 2.5f, ""},       {"attackSpeed", T::Float, 0, 4.5f, ""},
        {"SensitivityValue", T::Float, 0, 3.f, ""}, {"SmoothnessValue", T::Float, 0, 0.3f, ""},
        {"newData", T::Float, 0, 6.75f, ""},        {"savedVariable", T::Int, 1, 0, ""},
    };
    for (const Expected& e : expected) {
      // With the suffix "3", playerMoney is looked up as playerMoney3. The flag in the last row
      // gets the suffix too.
      const std::string key = e.name + suffix;
      SCOPED_TRACE(key);
      // Looks at the raw entry, because a typed read answers a wrong type with the caller's
      // default and would hide the difference.
      const std::optional<rt::Entry> entry = store().Find(key);
      // A failed assertion leaves this helper only; the calling test carries on.
      ASSERT_TRUE(entry.has_value());
      EXPECT_EQ(entry->type, e.type);
      if (e.type == T::Int) {
        EXPECT_EQ(entry->intValue, e.i);
      } else if (e.type == T::Float) {
        EXPECT_EQ(entry->floatValue, e.f);
      } else {
        EXPECT_EQ(entry->stringValue, e.s);
      }
    }
  }
};

// With no flag in the store, the load must stop before it touches a variable. Had it gone on,
// totalHealthPacks would be 0 here and not 3.
TEST_F(SavedVariablesTest, FirstStartLoadWarnsAndKeepsTheDefaults) {
  SavedVariables::Load();
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(Variables::totalHealthPacks, 3);
  EXPECT_EQ(Variables::totalGernades, 3);
  EXPECT_EQ(Variables::playerExpereinceTillNextLevel, 100);
  EXPECT_EQ(Variables::playerLevel, 1);
  EXPECT_EQ(Variables::volumeMusic, 1.f);
  EXPECT_EQ(Variables::moveSpeed, 1.f);
  EXPECT_EQ(Variables::attackSpeed, 3.f);
  EXPECT_EQ(Variables::SensitivityValue, 0.f);
  EXPECT_EQ(Variables::SmoothnessValue, 0.f);
  EXPECT_EQ(Variables::playerName, "");
}

TEST_F(SavedVariablesTest, SaveWritesEveryVariableWithItsTypeAndLoadsBackInTheNextRun) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  ExpectStored("");
  // Gives the save a frame end, at which the store can hand its changes to the writer, before the
  // run is replaced.
  Frames(1);
  Restart();
  // The statics still hold the saved values after the restart; without this step the check would
  // pass even if the load did nothing.
  Scramble();
  SavedVariables::Load();
  ExpectDistinctValues();
  EXPECT_FALSE(Logged(LogLevel::Warning, kNoSavedData));
}

// The new run's store assigns its slots in another order; a save must not write
// through the old run's slots.
TEST_F(SavedVariablesTest, SaveAfterARestartWritesUnderTheRightKeys) {
  // The first save makes the old run look up its slots, so that there is something stale to go
  // wrong after the restart.
  Variables::playerMoney = 1;
  SavedVariables::SaveVariables();
  Frames(1);
  Restart();
  store().SetInt("IsGunSold1", 1);  // a key of the new run resolved before the save
  SetDistinctValues();
  SavedVariables::SaveVariables();
  ExpectStored("");
  // A write through an old slot could have landed on this key and replaced its 1.
  EXPECT_EQ(store().GetInt("IsGunSold1"), 1);
}

TEST_F(SavedVariablesTest, OnlyAFlagOfExactlyOneCountsAsSavedData) {
  struct Case {
    const char* name;
    bool stored;
    std::int32_t flag;
  };
  for (const Case& c : {Case{"missing", false, 0}, Case{"zero", true, 0}, Case{"two", true, 2},
                        Case{"minus one", true, -1}}) {
    SCOPED_TRACE(c.name);
    SetDistinctValues();
    // The full set is saved in every case, so the flag alone decides whether the load goes ahead.
    SavedVariables::SaveVariables();
    if (c.stored)
      store().SetInt("savedVariable", c.flag);
    else
      store().DeleteKey("savedVariable");
    Scramble();
    // Hands out the lines gathered so far and starts afresh, so the warning of an earlier case
    // cannot satisfy the check below.
    Log();
    SavedVariables::Load();
    EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
    EXPECT_EQ(Variables::playerMoney, -1);
    EXPECT_EQ(Variables::playerName, "scrambled");
  }
  // A flag stored as a float is not the integer 1 either.
  store().SetFloat("savedVariable", 1.f);
  SavedVariables::Load();
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
  EXPECT_EQ(Variables::playerMoney, -1);
}

TEST_F(SavedVariablesTest, AMissingEntryLoadsAsZeroNotAsTheDefault) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  // The flag stays at 1, so the load runs and meets the gaps. For moveSpeed the saved 2.5 is
  // deleted, the static is set to -1, and the load turns it into 0.
  store().DeleteKey("moveSpeed");
  store().DeleteKey("newData");
  store().DeleteKey("playerLevel");
  store().DeleteKey("playerName");
  Scramble();
  SavedVariables::Load();
  EXPECT_EQ(Variables::moveSpeed, 0.f);  // not its default 1.0
  EXPECT_EQ(Variables::newData, 0.f);
  EXPECT_EQ(Variables::playerLevel, 0);  // not its default 1
  EXPECT_EQ(Variables::playerName, "");
  EXPECT_EQ(Variables::playerMoney, 12345);
  EXPECT_EQ(Variables::attackSpeed, 4.5f);
}

TEST_F(SavedVariablesTest, AnEntryOfAnotherTypeLoadsAsZero) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  // Neither entry is converted: the text "12345" is not parsed, and the integer 3 is not widened
  // to a float. The statics still hold 12345 and 3 before the load, so the zeros must come from
  // it.
  store().SetString("playerMoney", "12345");
  store().SetInt("SensitivityValue", 3);
  SavedVariables::Load();
  EXPECT_EQ(Variables::playerMoney, 0);
  EXPECT_EQ(Variables::SensitivityValue, 0.f);
  EXPECT_EQ(Variables::totalGernades, 11);
}

TEST_F(SavedVariablesTest, SlotsAndTheWholeSetAreIndependent) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  Scramble();
  Log();
  SavedVariables::Load(3);
  // A slot load logs the value of its flag before it judges it. Here savedVariable3 is missing,
  // which reads as 0, although the whole set is stored.
  EXPECT_TRUE(Logged(LogLevel::Info, "0"));
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
  EXPECT_EQ(Variables::playerMoney, -1);

  // Removes the plain keys, so that playerMoney could only reappear if the slot save wrote it.
  store().DeleteAll();
  SetDistinctValues();
  SavedVariables::SaveVariables(3);
  ExpectStored("3");
  EXPECT_FALSE(store().HasKey("playerMoney"));
  Scramble();
  Log();
  SavedVariables::Load();
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
  EXPECT_EQ(Variables::playerMoney, -1);

  Log();
  SavedVariables::Load(3);
  EXPECT_TRUE(Logged(LogLevel::Info, "1"));
  EXPECT_FALSE(Logged(LogLevel::Warning, kNoSavedData));
  ExpectDistinctValues();
}

TEST_F(SavedVariablesTest, SlotKeysAreTheNameFollowedByTheDecimalNumber) {
  // Slot 0 must give playerMoney0 and not fall back to the plain key, and -1 gives playerMoney-1.
  // The smallest 32-bit number has no positive counterpart, so building its digits by negating it
  // would overflow.
  for (std::int32_t slot : {12, -1, 0, std::numeric_limits<std::int32_t>::min()}) {
    const std::string suffix = std::to_string(slot);
    SCOPED_TRACE(suffix);
    SetDistinctValues();
    SavedVariables::SaveVariables(slot);
    ExpectStored(suffix);
    Scramble();
    Log();
    SavedVariables::Load(slot);
    EXPECT_TRUE(Logged(LogLevel::Info, "1"));
    ExpectDistinctValues();
  }
  EXPECT_EQ(store().GetInt("playerMoney12"), 12345);
  EXPECT_EQ(store().GetInt("savedVariable-1"), 1);
  EXPECT_FALSE(store().HasKey("playerMoney"));

  // The slot flag's own value is what the load logs.
  store().SetInt("savedVariable5", 7);
  Log();
  SavedVariables::Load(5);
  EXPECT_TRUE(Logged(LogLevel::Info, "7"));
  EXPECT_TRUE(Logged(LogLevel::Warning, kNoSavedData));
}

TEST_F(SavedVariablesTest, DeleteAllRemovesEveryKeyButKeepsTheVariables) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  SavedVariables::SaveVariables(2);
  store().SetInt("IsGunSold1", 1);
  store().SetInt("SelectedQuality", 3);
  // Level flags are set through the level service and not through SavedVariables, yet they go with
  // everything else.
  runtime().levels().SetLevelFlag("Mission1", "star_1", true);

  SavedVariables::DeleteAll();
  EXPECT_TRUE(store().Entries().empty());
  ExpectDistinctValues();

  // The variables have not changed since the last save, but the store is empty now, so all of them
  // must be written again. Keys that are not player variables stay gone.
  SavedVariables::SaveVariables();
  ExpectStored("");
  EXPECT_FALSE(store().HasKey("IsGunSold1"));
  EXPECT_FALSE(store().HasKey("SelectedQuality"));
  EXPECT_FALSE(store().HasKey("savedVariable2"));
  EXPECT_FALSE(runtime().levels().LevelFlag("Mission1", "star_1"));
}

TEST_F(SavedVariablesTest, AnEmptyNameIsStoredAsAnEmptyString) {
  SetDistinctValues();
  Variables::playerName.clear();
  SavedVariables::SaveVariables();
  // A plain string read gives "" for a missing key as well, so only the entry shows that the empty
  // name was stored.
  const auto entry = store().Find("playerName");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->type, rt::EntryType::String);
  EXPECT_EQ(entry->stringValue, "");
  Variables::playerName = "someone";
  SavedVariables::Load();
  EXPECT_EQ(Variables::playerName, "");
}

TEST_F(SavedVariablesTest, AnUnsavedChangeIsLostWhenSomeoneLoadsFirst) {
  SetDistinctValues();
  SavedVariables::SaveVariables();
  Variables::playerMoney = 99999;
  // The load replaces the variable without comparing: 99999 was never saved, so the stored 12345
  // wins.
  SavedVariables::Load();
  EXPECT_EQ(Variables::playerMoney, 12345);
}

// The save of every frame skips a save that would change nothing, and only that one.
TEST_F(SavedVariablesTest, TheSaveOfEveryFrameLeavesTheStoreAsAWholeSaveWould) {
  struct Case {
    const char* what;
    std::function<void(rt::PrefStore&)> change;
    std::int32_t money;  // what the store holds under playerMoney afterwards
  };
  // The last three cases leave the variables alone and change only the store. Noticing changed
  // variables is therefore not enough to decide on a skip; writes by others must be noticed too.
  // With playerMoney set to 1 in the store, the save has to put 12345 back.
  const Case cases[] = {
      {"nothing changed", [](rt::PrefStore&) {}, 12345},
      {"a variable changed", [](rt::PrefStore&) { Variables::playerMoney = 777; }, 777},
      {"another writer set a variable's key", [](rt::PrefStore& s) { s.SetInt("playerMoney", 1); }, 12345},
      {"another writer removed the flag", [](rt::PrefStore& s) { s.DeleteKey("savedVariable"); }, 12345},
      {"the store was emptied", [](rt::PrefStore& s) { s.DeleteAll(); }, 12345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDistinctValues();
    SavedVariables::SaveVariables();
    c.change(store());
    SavedVariables::SaveVariablesIfChanged();
    // The default of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(store().GetInt("playerMoney", -1), c.money);
    EXPECT_EQ(store().GetString("playerName"), "Marcus");
    EXPECT_EQ(store().GetInt("savedVariable"), 1);
  }
}

TEST_F(SavedVariablesTest, ReturnTypeListsTheRegistryInDeclarationOrder) {
  const std::vector<std::string> expected = {
      "volumeMusic:float",      "volumeSFX:float",       "playerExpereience:int",
      "playerMoney:int",        "playerMoneyGained:int", "playerExpereinceTillNextLevel:int",
      "playerLevel:int",        "totalHealthPacks:int",  "totalGernades:int",
      "playerName:string",      "moveSpeed:float",       "attackSpeed:float",
      "SensitivityValue:float", "SmoothnessValue:float", "newData:float",
  };
  EXPECT_EQ(SavedVariables::ReturnType(), expected);
}

// Scene data and the driver reach the variables by the same names the store uses.
TEST_F(SavedVariablesTest, EverySavedVariableIsAStaticFieldOfVariables) {
  const ClassInfo* variables = test::GameRegistry().Find<Variables>();
  ASSERT_NE(variables, nullptr);
  const std::vector<std::string> saved = SavedVariables::ReturnType();
  // Equal sizes rule out an extra name on either side. The loop then compares position by
  // position, so the order of the fields must agree as well.
  ASSERT_EQ(variables->fields.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const FieldInfo& field = variables->fields[i];
    EXPECT_EQ(field.name + ":" + FieldTypeName(field.type), saved[i]);
    EXPECT_TRUE(field.isStatic) << field.name;
  }
}

TEST_F(SavedVariablesTest, EntriesOfUnsupportedTypesAreSkippedWithAnErrorLine) {
  using Kind = UnstoredVariable::Kind;
  // The extras follow the 15 real variables: hasArmour gets index 15 and aim index 17, which makes
  // 18 entries in the list of types.
  SetExtraVariablesForTesting({{"hasArmour", "bool", Kind::NotSavedYet},
                               {"precise", "double", Kind::NotSavedYet},
                               {"aim", "Quaternion", Kind::Invalid}});
  SetDistinctValues();
  Log();
  SavedVariables::SaveVariables();
  const std::vector<rt::LogLine> lines = Log();
  ASSERT_EQ(lines.size(), 3u);  // one line per skipped entry, in registry order
  for (const auto& line : lines) EXPECT_EQ(line.level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "ERROR: Quaternion IS NOT A VALID VARIABLE TYPE");
  // For the two types that are not saved yet, only the variable's name in the line is checked, so
  // the rest of the wording is free to change.
  EXPECT_NE(lines[0].text.find("hasArmour"), std::string::npos);
  EXPECT_NE(lines[1].text.find("precise"), std::string::npos);
  ExpectStored("");  // the walk went on, and the flag was written
  EXPECT_FALSE(store().HasKey("hasArmour"));
  EXPECT_FALSE(store().HasKey("aim"));

  // A load walks the same registry and reports the same entries, but must still read the real
  // variables around them.
  Scramble();
  SavedVariables::Load();
  EXPECT_TRUE(Logged(LogLevel::Error, "ERROR: Quaternion IS NOT A VALID VARIABLE TYPE"));
  ExpectDistinctValues();

  SavedVariables::SaveVariables(4);
  EXPECT_TRUE(Logged(LogLevel::Error, "ERROR: Quaternion IS NOT A VALID VARIABLE TYPE"));
  EXPECT_EQ(store().GetInt("savedVariable4"), 1);
  EXPECT_FALSE(store().HasKey("aim4"));

  const std::vector<std::string> types = SavedVariables::ReturnType();
  ASSERT_EQ(types.size(), 18u);
  EXPECT_EQ(types[15], "hasArmour:bool");
  EXPECT_EQ(types[17], "aim:Quaternion");
  // Takes the extras out again, so that the registry lists only the real variables for whatever
  // runs next.
  SetExtraVariablesForTesting({});
}

}  // namespace
}  // namespace centurion
