// The browser's save record: what a commit writes reads back as the same state, and a
// record that is not whole, not this game's or not what its digest says is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "web/src/SaveRecord.h"

namespace centurion::web {
namespace {

// Checks the save record by sending entries through EncodeSaveRecord and DecodeSaveRecord. Int,
// Float and Str build single entries and Save gathers them into one state. The first test compares
// that state with what comes back, field by field and then by digest, while the second damages the
// encoded text or supplies its own and expects a refusal with a message.
rt::Entry Int(std::string key, std::int32_t value) {
  rt::Entry e;
  e.key = std::move(key);
  e.type = rt::EntryType::Int;
  e.intValue = value;
  return e;
}

rt::Entry Float(std::string key, float value) {
  // Building on Int leaves intValue at 0, so the round trip can compare that field for entries of
  // other types too.
  rt::Entry e = Int(std::move(key), 0);
  e.type = rt::EntryType::Float;
  e.floatValue = value;
  return e;
}

rt::Entry Str(std::string key, std::string value) {
  rt::Entry e = Int(std::move(key), 0);
  e.type = rt::EntryType::String;
  e.stringValue = std::move(value);
  return e;
}

// A save as a player's looks, in key order, with the values that are easy to get wrong.
std::vector<rt::Entry> Save() {
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int. 1e-45f
  // rounds to the smallest subnormal float.
  return {Int("@progress/Mission1/completed", 1), Float("SensitivityValue", 0.1f),
          Str("name", "Zoë \"Ace\" \\ 1\n2"),     Float("nan", std::numeric_limits<float>::quiet_NaN()),
          Int("playerMoney", -2147483647 - 1),    Float("tiny", 1e-45f)};
}

TEST(SaveRecord, AWrittenStateReadsBackEntryForEntry) {
  const std::vector<rt::Entry> written = Save();
  std::string error;
  const auto read = DecodeSaveRecord(EncodeSaveRecord(written), &error);
  // Stops here on a refusal, since the lines below dereference the result; the size check then
  // keeps the index in range.
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    const rt::Entry &w = written[i], &r = (*read)[i];
    EXPECT_EQ(r.key, w.key);
    EXPECT_EQ(r.type, w.type) << w.key;
    EXPECT_EQ(r.intValue, w.intValue) << w.key;
    EXPECT_EQ(r.stringValue, w.stringValue) << w.key;
    // NaN never equals itself, so it only has to come back as some NaN. Other floats must match
    // bit for bit, which also tells 0 from -0.
    if (std::isnan(w.floatValue)) {
      EXPECT_TRUE(std::isnan(r.floatValue)) << w.key;
    } else {
      EXPECT_EQ(rt::FloatBits(r.floatValue), rt::FloatBits(w.floatValue)) << w.key;
    }
  }
  EXPECT_EQ(rt::DigestOf(*read), rt::DigestOf(written));
  EXPECT_TRUE(DecodeSaveRecord(EncodeSaveRecord({}), &error)) << "an empty save is a save";
}

TEST(SaveRecord, ARecordThatIsNotWholeOrNotOursIsRefused) {
  const std::string record = EncodeSaveRecord(Save());
  std::string altered = record;
  // Both numbers are 11 characters, so only the last digit changes. If the text were not found,
  // replace would throw and fail the test.
  altered.replace(altered.find("-2147483648"), 11, "-2147483647");  // a value changed, digest kept
  std::string otherGame = record;
  otherGame.replace(otherGame.find("\"save\""), 6, "\"slot\"");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"cut short", record.substr(0, record.size() / 2)},
      {"empty", ""},
      {"another game's data", R"({"savedVariable": 1})"},
      {"not this game's save", otherGame},
      {"a later version", R"({"centurion":"save","version":2,"digest":"0","export":{"entries":{}}})"},
      {"no digest", R"({"centurion":"save","version":1,"export":{"entries":{}}})"},
      {"an entry of the wrong type", R"({"centurion":"save","version":1,"digest":"cbf29ce484222325",)"
                                     R"("export":{"entries":{"a":{"type":"int","value":"x"}}}})"},
      {"altered after it was written", altered},
  };
  for (const auto& [what, text] : cases) {
    // Declared afresh for each case, so an earlier message cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(DecodeSaveRecord(text, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

}  // namespace
}  // namespace centurion::web
