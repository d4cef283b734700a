// What one save of the sixteen player entries costs on the game thread, through the
// preference store and against plain baselines, and what the end-of-frame hand-over to
// the writer costs. The end prints the idle saves against the plain 16-slot floor. Disk baselines write to a
// scratch directory under the working directory (same file system as a real store).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "bench/support/Ratios.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"

// The game's own save is measured once its implementation is in the tree.
#if __has_include("game/state/SavedVariables.cpp")
#include "game/state/SavedVariables.h"
#include "platform/Services.h"
// Also guards the benchmark of the game's own save further down, so the two stay in or out
// together.
#define HAVE_SAVED_VARIABLES 1
#endif

namespace {

using centurion::PreferenceStore;
using centurion::rt::MemoryBackend;
using centurion::rt::PrefStore;
using centurion::rt::SqliteBackend;

// The numeric values matter in one place: the SQLite baseline writes them as 0, 1 and 2 into its
// type column.
enum class Kind : std::uint8_t { Int, Float, String };

// The key points to a string literal, so it stays valid for the whole run and can be bound to
// SQLite without a copy.
struct Variable {
  const char* key;
  Kind kind;
};

// The player variables in registry order, then the completion flag.
constexpr std::array<Variable, 16> kVariables = {{
    {"volumeMusic", Kind::Float},
    {"volumeSFX", Kind::Float},
    {"playerExpereience", Kind::Int},
    {"playerMoney", Kind::Int},
    {"playerMoneyGained", Kind::Int},
    {"playerExpereinceTillNextLevel", Kind::Int},
    {"playerLevel", Kind::Int},
    {"totalHealthPacks", Kind::Int},
    {"totalGernades", Kind::Int},
    {"playerName", Kind::String},
    {"moveSpeed", Kind::Float},
    {"attackSpeed", Kind::Float},
    {"SensitivityValue", Kind::Float},
    {"SmoothnessValue", Kind::Float},
    {"newData", Kind::Float},
    {"savedVariable", Kind::Int},
}};

// Both arrays run parallel to kVariables, and the kind at an index decides which one a save reads.
// Index 3 (playerMoney) is an Int and starts at 103; index 1 (volumeSFX) is a Float and starts at
// 0.25.
struct Values {
  std::array<std::int32_t, 16> ints{};
  std::array<float, 16> floats{};
  std::string name = "Player One";
  Values() {
    for (std::size_t i = 0; i < 16; ++i) {
      ints[i] = static_cast<std::int32_t>(100 + i);
      floats[i] = 0.25f * static_cast<float>(i);
    }
  }
};

// An existing directory is fine, and a failure to create it throws. The directory stays behind;
// each benchmark removes only its own file.
std::string ScratchDir() {
  const std::string dir = (std::filesystem::current_path() / "bench-store-scratch").string();
  std::filesystem::create_directories(dir);
  return dir;
}

// slots[i] must have been resolved from this same store for kVariables[i].key, because the index
// alone ties slot, kind and value together.
void SaveThroughSlots(PreferenceStore& store, const std::array<PreferenceStore::Slot, 16>& slots,
                      const Values& v) {
  for (std::size_t i = 0; i < 16; ++i) {
    switch (kVariables[i].kind) {
      case Kind::Int:
        store.SetInt(slots[i], v.ints[i]);
        break;
      case Kind::Float:
        store.SetFloat(slots[i], v.floats[i]);
        break;
      case Kind::String:
        store.SetString(slots[i], v.name);
        break;
    }
  }
}

// Passes the key text on every call, so finding the entry is part of the measured cost, unlike in
// SaveThroughSlots.
void SaveThroughKeys(PreferenceStore& store, const Values& v) {
  for (std::size_t i = 0; i < 16; ++i) {
    switch (kVariables[i].kind) {
      case Kind::Int:
        store.SetInt(kVariables[i].key, v.ints[i]);
        break;
      case Kind::Float:
        store.SetFloat(kVariables[i].key, v.floats[i]);
        break;
      case Kind::String:
        store.SetString(kVariables[i].key, v.name);
        break;
    }
  }
}

// Called before the timed loops, so that resolving the keys is not counted in a save.
std::array<PreferenceStore::Slot, 16> ResolveAll(PreferenceStore& store) {
  std::array<PreferenceStore::Slot, 16> slots{};
  for (std::size_t i = 0; i < 16; ++i) slots[i] = store.Resolve(kVariables[i].key);
  return slots;
}

// (a) The per-frame save with nothing changed.
void BM_PrefStore_IdleSave(benchmark::State& state) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  PreferenceStore& prefs = store;
  const auto slots = ResolveAll(prefs);
  Values values;
  // The first save and its commit point run untimed: they bring the values into the store, so the
  // timed saves meet equal values.
  SaveThroughSlots(prefs, slots, values);
  store.CommitPoint();
  for (auto _ : state) {
    // Lets the address of the values escape. Together with ClobberMemory below, the compiler must
    // assume they may have changed and cannot drop or hoist the repeated comparisons.
    benchmark::DoNotOptimize(&values);
    SaveThroughSlots(prefs, slots, values);
    benchmark::ClobberMemory();
  }
}
// The benchmarks with nine repetitions are the ones main compares at the end.
BENCHMARK(BM_PrefStore_IdleSave)->Repetitions(9);

// (a') The same save by key, for callers that do not keep slots.
void BM_PrefStore_IdleSaveByKey(benchmark::State& state) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  PreferenceStore& prefs = store;
  Values values;
  SaveThroughKeys(prefs, values);
  store.CommitPoint();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&values);
    SaveThroughKeys(prefs, values);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrefStore_IdleSaveByKey);

// (b) One value changed per save (money after a kill).
void BM_PrefStore_SaveOneChanged(benchmark::State& state) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  PreferenceStore& prefs = store;
  const auto slots = ResolveAll(prefs);
  Values values;
  SaveThroughSlots(prefs, slots, values);
  store.CommitPoint();
  for (auto _ : state) {
    // Index 3 is playerMoney: 103 was saved above, so the first timed pass saves 104. There is no
    // commit point in the loop, so the hand-over to the writer stays out of this figure.
    ++values.ints[3];
    benchmark::DoNotOptimize(&values);
    SaveThroughSlots(prefs, slots, values);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrefStore_SaveOneChanged);

// (c) Baseline: compare and store into a plain array of sixteen slots.
struct PlainSlot {
  Kind kind = Kind::Int;
  bool dirty = false;
  std::int32_t intValue = 0;
  float floatValue = 0.f;
  std::string stringValue;
};

void BM_Baseline_PlainArray16(benchmark::State& state) {
  std::array<PlainSlot, 16> table{};
  Values values;
  auto save = [&] {
    for (std::size_t i = 0; i < 16; ++i) {
      PlainSlot& slot = table[i];
      switch (kVariables[i].kind) {
        case Kind::Int:
          if (slot.kind != Kind::Int || slot.intValue != values.ints[i]) {
            slot.kind = Kind::Int, slot.intValue = values.ints[i], slot.dirty = true;
          }
          break;
        case Kind::Float:
          // The kind is compared as well as the value. A fresh slot is an Int holding zeros, so
          // volumeMusic, whose value is 0.0, is still stored by the first save because its kind
          // differs.
          if (slot.kind != Kind::Float || slot.floatValue != values.floats[i]) {
            slot.kind = Kind::Float, slot.floatValue = values.floats[i], slot.dirty = true;
          }
          break;
        case Kind::String:
          if (slot.kind != Kind::String || slot.stringValue != values.name) {
            slot.kind = Kind::String, slot.stringValue = values.name, slot.dirty = true;
          }
          break;
      }
    }
  };
  // Fills the table untimed. From then on every comparison matches, and the timed passes only
  // compare.
  save();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&values);
    benchmark::DoNotOptimize(&table);
    save();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline_PlainArray16)->Repetitions(9);

// (d) Baseline: a string-keyed unordered_map, assigned on every save.
void BM_Baseline_UnorderedMap16(benchmark::State& state) {
  struct Value {
    Kind kind;
    std::int32_t intValue;
    float floatValue;
    std::string stringValue;
  };
  std::unordered_map<std::string, Value> table;
  std::vector<std::string> keys(kVariables.size());
  // The keys are built as strings beforehand, so the timed loop pays for hashing and lookup but
  // not for making a string from each literal.
  for (std::size_t i = 0; i < 16; ++i) keys[i] = kVariables[i].key;
  Values values;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&values);
    for (std::size_t i = 0; i < 16; ++i) {
      // The first pass inserts the sixteen entries; later passes find them and assign again
      // without comparing.
      Value& value = table[keys[i]];
      value.kind = kVariables[i].kind;
      value.intValue = values.ints[i];
      value.floatValue = values.floats[i];
      // Only playerName takes the string copy, while the two numbers are written for every kind.
      if (value.kind == Kind::String) value.stringValue = values.name;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Baseline_UnorderedMap16);

// (e) Baseline: rewrite the whole store file and fsync it on every save.
void BM_Baseline_RewriteFileFsync(benchmark::State& state) {
  const std::string path = ScratchDir() + "/rewrite.txt";
  Values values;
  std::string text;
  for (auto _ : state) {
    text.clear();
    for (std::size_t i = 0; i < 16; ++i) {
      text += kVariables[i].key;
      text += '=';
      // Every branch yields a string. A float gets six decimals, so index 1 becomes the line
      // "volumeSFX=0.250000".
      text += kVariables[i].kind == Kind::String  ? values.name
              : kVariables[i].kind == Kind::Float ? std::to_string(values.floats[i])
                                                  : std::to_string(values.ints[i]);
      text += '\n';
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The order counts: a short write is treated as a failure, and fsync runs only after the full
    // text was written. The fsync makes each pass wait for the storage and not just for the page
    // cache.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    // Also reached after a failed write or fsync, so the descriptor is closed on each pass that
    // opened one.
    if (fd >= 0) ::close(fd);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_Baseline_RewriteFileFsync)->Unit(benchmark::kMicrosecond);

// (f) Baseline: one SQLite transaction (WAL, synchronous=FULL) per save.
void BM_Baseline_SqliteTransactionPerSave(benchmark::State& state) {
  const std::string path = ScratchDir() + "/per-save.db";
  // A database left by an earlier run would already hold the table, and CREATE TABLE would then
  // fail.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // In WAL mode, synchronous=FULL syncs the log at each commit, so every pass pays for one durable
  // write.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value)", nullptr, nullptr,
               nullptr);
  // Prepared once and reused for all rows. The key is the primary key, so the first pass inserts
  // sixteen rows and later passes replace them without the table growing.
  centurion::rt::SqliteStatement statement(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)");
  sqlite3_stmt* upsert = statement.get();
  Values values;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < 16; ++i) {
      // SQLITE_STATIC tells SQLite not to copy the text. That holds here because the key is a
      // literal and the name below is not changed while bound.
      sqlite3_bind_text(upsert, 1, kVariables[i].key, -1, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, static_cast<int>(kVariables[i].kind));
      if (kVariables[i].kind == Kind::String) {
        sqlite3_bind_text(upsert, 3, values.name.c_str(), -1, SQLITE_STATIC);
      } else if (kVariables[i].kind == Kind::Float) {
        sqlite3_bind_double(upsert, 3, values.floats[i]);
      } else {
        sqlite3_bind_int(upsert, 3, values.ints[i]);
      }
      sqlite3_step(upsert);
      // The statement must be reset before the next round of binds; SQLite rejects a bind on a
      // statement that has been stepped and not reset.
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      state.SkipWithError("commit failed");
  }
  // Gives up the statement before the close, because sqlite3_close refuses a connection that still
  // has unfinalized statements.
  statement = {};
  sqlite3_close(db);
  std::filesystem::remove(path);
}
BENCHMARK(BM_Baseline_SqliteTransactionPerSave)->Unit(benchmark::kMicrosecond);

// (g) The game thread's end-of-frame cost with all sixteen entries changed, the writer
// committing to a real file meanwhile. Reports median, p99 and worst of the samples.
// Argument: microseconds between frames (0 floods the writer with ~500k frames/s; 1000
// is closer to a game, whose frames are 16 ms apart).
void BM_PrefStore_CommitPoint16Changed(benchmark::State& state) {
  const auto pause = std::chrono::microseconds(state.range(0));
  const std::string path = ScratchDir() + "/commit-point.db";
  // The benchmark library may call this function several times to settle the iteration count, so
  // each call starts from a new file.
  std::filesystem::remove(path);
  std::vector<double> samples;
  {
    // The inner block ends the store's life before the file is removed below.
    PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
    PreferenceStore& prefs = store;
    const auto slots = ResolveAll(prefs);
    Values values;
    // Room for 1,048,576 samples is taken up front, so recording one never reallocates between
    // frames. Once it is full, further samples are dropped and the counters describe the earlier
    // ones.
    samples.reserve(1 << 20);
    for (auto _ : state) {
      for (auto& v : values.ints) ++v;
      for (auto& v : values.floats) v += 1.f;
      // Ties the first letter to the first counter, so the string changes along with the numbers:
      // ints[0] goes from 100 to 101, 101 % 26 is 23, and the name starts with 'X', then 'Y' on
      // the next pass.
      values.name[0] = static_cast<char>('A' + (values.ints[0] % 26));
      SaveThroughSlots(prefs, slots, values);
      // The clock starts after the sixteen setters, so only the hand-over is timed. The pause at
      // the end of the pass is outside it too.
      const auto start = std::chrono::steady_clock::now();
      store.CommitPoint();
      const auto end = std::chrono::steady_clock::now();
      const double seconds = std::chrono::duration<double>(end - start).count();
      state.SetIterationTime(seconds);
      if (samples.size() < samples.capacity()) samples.push_back(seconds);
      if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
  }
  std::filesystem::remove(path);
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    // Indexes into the sorted samples: with 3000 of them the median is at 1500, p99 at 2970 and
    // the worst at 2999. The factor turns seconds into nanoseconds.
    state.counters["median_ns"] = samples[samples.size() / 2] * 1e9;
    state.counters["p99_ns"] = samples[samples.size() * 99 / 100] * 1e9;
    state.counters["max_ns"] = samples.back() * 1e9;
  }
}
BENCHMARK(BM_PrefStore_CommitPoint16Changed)->UseManualTime()->Arg(0);
// The count is fixed because only the short commit point counts as time. Left to itself, the
// library would ask for very many passes, each sleeping at least 1 ms; 3000 passes already sleep
// for 3 s or more.
BENCHMARK(BM_PrefStore_CommitPoint16Changed)->UseManualTime()->Arg(1000)->Iterations(3000);

// An idle frame's commit point: nothing changed, nothing to hand over.
void BM_PrefStore_CommitPointIdle(benchmark::State& state) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  const auto slots = ResolveAll(store);
  Values values;
  SaveThroughSlots(store, slots, values);
  store.CommitPoint();
  for (auto _ : state) {
    // The save is timed together with the commit point, so this figure is a whole idle frame's
    // store work and not the commit point alone.
    SaveThroughSlots(store, slots, values);
    store.CommitPoint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrefStore_CommitPointIdle)->Repetitions(9);

#ifdef HAVE_SAVED_VARIABLES
// The game's own save through services().prefs, unchanged values.
void BM_SavedVariables_IdleSave(benchmark::State& state) {
  PrefStore store(std::make_unique<MemoryBackend>(), nullptr);
  // SaveVariables takes no store argument and reaches this one through the services, so the
  // pointer must be set before the first save.
  centurion::services().prefs = &store;
  centurion::SavedVariables::SaveVariables();
  store.CommitPoint();
  for (auto _ : state) {
    centurion::SavedVariables::SaveVariables();
    benchmark::ClobberMemory();
  }
  // The store is a local and is destroyed on return, so the services must not keep pointing to it.
  centurion::services().prefs = nullptr;
}
BENCHMARK(BM_SavedVariables_IdleSave)->Repetitions(9);
#endif

}  // namespace

int main(int argc, char** argv) {
  return centurion::bench::RunInterleaved(argc, argv, [](const centurion::bench::RatioReporter& report) {
    std::printf(
        "\nidle saves of the sixteen entries against the plain 16-slot compare-and-store (goal: <= 3x)\n");
    // The first name is set against the second, the baseline. The names are plain strings that
    // repeat the benchmark functions' names, so a renamed function must be renamed here too.
    report.PrintRatio("BM_PrefStore_IdleSave", "BM_Baseline_PlainArray16");
    report.PrintRatio("BM_SavedVariables_IdleSave", "BM_Baseline_PlainArray16");
    report.PrintRatio("BM_PrefStore_CommitPointIdle", "BM_Baseline_PlainArray16");
  });
}
