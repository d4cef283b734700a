// The in-memory table and the hand-over to the writer, against a recording backend.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>

#include "runtime/store/MemoryBackend.h"
#include "runtime/store/PrefStore.h"
#include "tests/store/StoreTestSupport.h"

namespace centurion::rt {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;
using testing::Recording;
using testing::RecordingBackend;

// Tests the store from two sides: typed reads and slots over a memory backend, and commits through
// a backend that records each batch and can be told to fail. Sets and deletes change the table at
// once, CommitPoint ends a frame, and Flush commits what is pending and reports whether that
// worked. Several tests use an interval so long that only Flush can commit, which makes the number
// of batches predictable. A recording is declared before its store, so that it is destroyed after
// the store that writes to it.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Makes the checks independent of the order within a batch. If a key came twice the later entry
// would win, so the sizes checked below count distinct keys.
std::map<std::string, Entry> ByKey(const StoreBatch& batch) {
  std::map<std::string, Entry> entries;
  for (const Entry& entry : batch.entries) entries[entry.key] = entry;
  return entries;
}

// Frames handed over while the writer still waits out its interval merge into one commit.
PrefStoreOptions SlowWriter() {
  PrefStoreOptions options;
  // An hour is far longer than a test runs, so frames after the first commit stay pending until a
  // flush.
  options.minCommitInterval = 1h;
  return options;
}

TEST(PrefStore, ReadsGiveTheCallersDefaultUnlessTheTypeMatchesAndTheFloatIsFinite) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  store.SetInt("int", 42);
  store.SetFloat("float", 2.5f);
  store.SetString("string", "text");
  store.SetFloat("inf", kInf);
  store.SetFloat("-inf", -kInf);
  store.SetFloat("nan", kNaN);

  struct Case {
    const char* key;
    std::int32_t intRead;
    float floatRead;
    const char* stringRead;
  };
  // Defaults passed below: -7, -7.5, "fallback".
  const Case cases[] = {
      {"missing", -7, -7.5f, "fallback"}, {"int", 42, -7.5f, "fallback"}, {"float", -7, 2.5f, "fallback"},
      {"string", -7, -7.5f, "text"},      {"inf", -7, -7.5f, "fallback"}, {"-inf", -7, -7.5f, "fallback"},
      {"nan", -7, -7.5f, "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -7), c.intRead);
    // Numbers are not converted between types: the stored integer 42 reads as -7.5 here, the
    // default that was passed.
    EXPECT_EQ(store.GetFloat(c.key, -7.5f), c.floatRead);
    EXPECT_EQ(store.GetString(c.key, "fallback"), c.stringRead);
    // Resolving "missing" yields a usable slot but creates no entry, as the HasKey check after the
    // loop shows.
    const auto slot = store.Resolve(c.key);
    EXPECT_EQ(store.GetInt(slot, -7), c.intRead);
    EXPECT_EQ(store.GetFloat(slot, -7.5f), c.floatRead);
    EXPECT_EQ(store.GetString(slot, "fallback"), c.stringRead);
  }
  EXPECT_TRUE(store.HasKey("nan"));  // stored, only unreadable as a number
  EXPECT_FALSE(store.HasKey("missing"));

  // A set of another type replaces the entry.
  store.SetString("int", "now text");
  EXPECT_EQ(store.GetInt("int", -7), -7);
  EXPECT_EQ(store.GetString("int"), "now text");

  const std::vector<Entry> entries = store.Entries();
  // Six keys were set. Replacing "int" by a string reuses its entry, and the resolved but never
  // written "missing" is not listed.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.key < b.key; }));
  ASSERT_TRUE(store.Find("float").has_value());
  EXPECT_EQ(store.Find("float")->type, EntryType::Float);
  EXPECT_FALSE(store.Find("missing").has_value());
}

TEST(PrefStore, SlotsStayValidAcrossDeleteAllAndDeleteKey) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  const auto money = store.Resolve("playerMoney");
  const auto name = store.Resolve("playerName");
  store.SetInt(money, 500);
  store.SetString(name, "Ana");

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("playerMoney"));
  // The slot still belongs to its key but has no value, so the read gives the default.
  EXPECT_EQ(store.GetInt(money, -1), -1);
  EXPECT_TRUE(store.Entries().empty());

  store.SetInt(money, 7);
  EXPECT_EQ(store.GetInt("playerMoney"), 7);
  EXPECT_EQ(store.Resolve("playerMoney"), money);

  store.DeleteKey("playerMoney");
  EXPECT_FALSE(store.HasKey("playerMoney"));
  // Writes the same 7 that was there before the delete; it must bring the key back and not be
  // dropped as an equal write.
  store.SetInt(money, 7);
  EXPECT_EQ(store.GetInt("playerMoney"), 7);

  // A slot never handed out is no crash, just nothing.
  EXPECT_EQ(store.GetInt(PreferenceStore::Slot{9999}, 3), 3);
  store.SetInt(PreferenceStore::Slot{9999}, 1);
  // Only playerMoney is left: playerName went with DeleteAll, and the write to the unknown slot
  // added nothing.
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PrefStore, EqualWritesMarkNothingAndRealChangesCommitOnce) {
  Recording recording;
  PrefStore store(std::make_unique<RecordingBackend>(recording), nullptr);
  const auto money = store.Resolve("money");
  const auto sens = store.Resolve("sens");
  const auto odd = store.Resolve("odd");
  const auto name = store.Resolve("name");
  auto save = [&](std::int32_t moneyValue, float sensValue) {
    store.SetInt(money, moneyValue);
    store.SetFloat(sens, sensValue);
    // NaN is unequal to itself, so a plain comparison with the stored value would see a change in
    // every frame and never stop writing.
    store.SetFloat(odd, kNaN);
    store.SetString(name, "Ana");
  };
  save(100, 3.f);
  store.CommitPoint();
  ASSERT_TRUE(store.Flush());
  ASSERT_EQ(recording.Committed().size(), 1u);
  EXPECT_EQ(recording.Committed()[0].entries.size(), 4u);

  // Repeats the save by slot, once more by key, and deletes a key that does not exist. None of
  // these may lead to a commit.
  for (int frame = 0; frame < 5; ++frame) {
    save(100, 3.f);
    store.SetInt("money", 100);
    store.DeleteKey("never-stored");
    store.CommitPoint();
  }
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(recording.Committed().size(), 1u) << "saving equal values must write nothing";

  // The same number under another type is a change, and -0 is not 0.
  struct Change {
    const char* what;
    std::function<void()> apply;
    EntryType expectedType;
  };
  // The changes build on one another in the same store: the name goes from "Ana" to "Bo" and is
  // then deleted. A delete reaches the backend as an entry of type None.
  const Change changes[] = {
      {"int to float", [&] { store.SetFloat(money, 100.f); }, EntryType::Float},
      {"float sign of zero", [&] { store.SetFloat(money, -0.f); }, EntryType::Float},
      {"string value", [&] { store.SetString(name, "Bo"); }, EntryType::String},
      {"delete key", [&] { store.DeleteKey("name"); }, EntryType::None},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const std::size_t before = recording.Committed().size();
    change.apply();
    store.CommitPoint();
    ASSERT_TRUE(store.Flush());
    const auto committed = recording.Committed();
    ASSERT_EQ(committed.size(), before + 1);
    ASSERT_EQ(committed.back().entries.size(), 1u);
    EXPECT_EQ(committed.back().entries[0].type, change.expectedType);
  }
}

// The writer's rules hold alike on its own thread and on the game thread (the browser's way).
class WriterRules : public ::testing::TestWithParam<bool> {
 protected:
  PrefStoreOptions Options(PrefStoreOptions options = {}) const {
    // Only the choice of thread is overridden; the other options stay as the test passed them.
    options.commitOnGameThread = GetParam();
    return options;
  }
};
INSTANTIATE_TEST_SUITE_P(Writers, WriterRules, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnGameThread" : "OnItsThread"; });

TEST_P(WriterRules, WriterCommitsTheNewestStateOfCoalescedFramesInOrder) {
  Recording recording;
  // Atomic because the callback may run on the writer's thread, and declared before the store so
  // that it outlives the last call.
  std::atomic<std::uint64_t> lastDigest{0};
  PrefStoreOptions options = Options(SlowWriter());
  options.onCommitted = [&](std::uint64_t digest) { lastDigest = digest; };
  PrefStore store(std::make_unique<RecordingBackend>(recording), nullptr, options);

  store.SetInt("a", 1);
  store.SetInt("b", 1);
  // Gets the first commit out of the way, so that the frames below fall within the interval.
  ASSERT_TRUE(store.Flush());

  // Two frames while the writer waits: one commit with the newest values.
  store.SetInt("a", 2);
  store.SetInt("b", 2);
  store.CommitPoint();
  // The second frame changes only a. The merged batch must hold a = 3 and still carry b = 2 from
  // the frame before.
  store.SetInt("a", 3);
  store.CommitPoint();
  ASSERT_TRUE(store.Flush());

  // A DeleteAll drops everything before it, in the batch and in the file.
  store.SetInt("x", 1);
  store.CommitPoint();
  store.DeleteAll();
  store.SetInt("b", 2);  // the value it had: after DeleteAll it must be written again
  store.SetString("c", "new");
  store.CommitPoint();
  store.SetFloat("d", 0.5f);
  store.CommitPoint();
  ASSERT_TRUE(store.Flush());

  const auto committed = recording.Committed();
  ASSERT_EQ(committed.size(), 3u);
  const auto second = ByKey(committed[1]);
  EXPECT_FALSE(committed[1].clearAll);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second.at("a").intValue, 3);
  EXPECT_EQ(second.at("b").intValue, 2);

  const auto third = ByKey(committed[2]);
  // The older key a needs no delete entry of its own: this mark tells the backend to drop what it
  // holds before it applies the entries.
  EXPECT_TRUE(committed[2].clearAll);
  ASSERT_EQ(third.size(), 3u);
  EXPECT_EQ(third.at("b").intValue, 2);
  EXPECT_EQ(third.at("c").stringValue, "new");
  EXPECT_EQ(third.at("d").floatValue, 0.5f);

  // The digest reported with the last commit matches the one of the table, so nothing is left
  // unwritten.
  EXPECT_EQ(lastDigest.load(), store.Digest());
}

TEST_P(WriterRules, AFailureEpisodeLogsOneLineOnTheGameThreadAndTheNewestStateLandsAfterIt) {
  Recording recording;
  LogCapture log;
  PrefStoreOptions options = Options();
  options.minCommitInterval = 1ms;
  PrefStore store(std::make_unique<RecordingBackend>(recording), log.Sink(), options);

  recording.fail = true;
  for (std::int32_t frame = 1; frame <= 20; ++frame) {
    store.SetInt("money", frame);
    store.SetInt("frame", frame);
    store.CommitPoint();
    // Flushes fail at frames 5, 10, 15 and 20, which gives the minimum of 4 attempts below. The
    // short interval may add more, yet all of them share a single log line.
    if (frame % 5 == 0) {
      EXPECT_FALSE(store.Flush());
    }
  }
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_GE(recording.attempts.load(), 4);

  recording.fail = false;
  store.SetInt("late", 1);
  ASSERT_TRUE(store.Flush());
  const auto committed = recording.Committed();
  // What the failed attempts could not write is kept and merged, so one batch brings money and
  // frame at 20 together with the new key.
  ASSERT_EQ(committed.size(), 1u);
  const auto landed = ByKey(committed[0]);
  EXPECT_EQ(landed.at("money").intValue, 20);
  EXPECT_EQ(landed.at("frame").intValue, 20);
  EXPECT_EQ(landed.at("late").intValue, 1);
  EXPECT_EQ(log.Errors().size(), 1u);

  // A new fault is a new episode: one more line.
  recording.fail = true;
  store.SetInt("money", 0);
  EXPECT_FALSE(store.Flush());
  store.SetInt("money", 1);
  EXPECT_FALSE(store.Flush());
  // Two more failures, but one episode: the count goes from 1 to 2. The successful commit in
  // between is what ended the first one.
  EXPECT_EQ(log.Errors().size(), 2u);
  // Holds for the writer's own thread too, so a failure there has to be passed on to the game
  // thread before it is logged.
  EXPECT_TRUE(log.AllOnThisThread());
  recording.fail = false;
}

TEST(PrefStore, OnTheGameThreadACommitPointCommitsOnlyOnceTheIntervalIsOver) {
  Recording recording;
  PrefStoreOptions options;
  options.minCommitInterval = std::chrono::hours(24 * 365 * 50);  // only flushes commit
  options.commitOnGameThread = true;
  PrefStore store(std::make_unique<RecordingBackend>(recording), nullptr, options);

  store.SetInt("a", 1);
  // A flush commits without regard to the interval.
  ASSERT_TRUE(store.Flush());
  ASSERT_EQ(recording.Committed().size(), 1u);
  store.SetInt("a", 2);
  store.CommitPoint();
  store.SetInt("b", 1);
  store.CommitPoint();
  store.CommitPoint();                          // an idle frame
  EXPECT_EQ(recording.Committed().size(), 1u);  // the interval is not over; no thread commits meanwhile
  ASSERT_TRUE(store.Flush());
  const auto committed = recording.Committed();
  ASSERT_EQ(committed.size(), 2u);
  EXPECT_EQ(ByKey(committed[1]).at("a").intValue, 2);
  EXPECT_EQ(ByKey(committed[1]).at("b").intValue, 1);
  // One attempt for each flush: the commit points in between did not even try.
  EXPECT_EQ(recording.attempts.load(), 2);

  // With no interval every frame that changed something is committed at its end.
  Recording eager;
  options.minCommitInterval = 0ms;
  PrefStore frameByFrame(std::make_unique<RecordingBackend>(eager), nullptr, options);
  for (std::int32_t frame = 1; frame <= 3; ++frame) {
    frameByFrame.SetInt("frame", frame);
    frameByFrame.CommitPoint();
    ASSERT_EQ(eager.Committed().size(), static_cast<std::size_t>(frame));
  }
  // A frame without changes must not reach the backend, even with no interval to hold it back.
  frameByFrame.CommitPoint();
  EXPECT_EQ(eager.attempts.load(), 3);
}

}  // namespace
}  // namespace centurion::rt
