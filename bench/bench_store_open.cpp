// What opening a big save costs, against what SQLite itself takes to read the same rows,
// side by side in one run. Two views:
// - whole processes: `centurion drive --store FILE` to its first answer against the
//   sqlite3 shell printing every row (`sqlite3 FILE "SELECT key, type, value FROM
//   prefs"`), and `drive --memory` for the program's own start;
// - in this process: the preference store's constructor on the file against a bare
//   SQLite read of the rows into entries.
// Stores of 70 entries (a player's save) and 100,000 are made once, by the store itself,
// in a scratch folder under the working directory. Goal: the big store's first answer
// at most 1.5x the shell's read. With CENTURION_BASELINE naming another build of
// centurion (the previous commit's), its first answers run in the same run for a
// before-and-after ratio.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/Ratios.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "runtime/store/SqliteStatement.h"

namespace {

using centurion::rt::Entry;
using centurion::rt::EntryType;
using centurion::rt::PrefStore;
using centurion::rt::SqliteBackend;
using centurion::rt::SqliteStatement;

constexpr const char* kSqliteShell = "/usr/bin/sqlite3";

// A store file of `count` entries (ints, floats and strings in turn), made once.
std::string StoreOf(int count) {
  const std::filesystem::path dir = std::filesystem::current_path() / "bench-store-open-scratch";
  std::filesystem::create_directories(dir);
  ::chmod(dir.c_str(), 0700);
  const std::string path = (dir / ("store-" + std::to_string(count) + ".db")).string();
  if (std::filesystem::exists(path)) return path;
  PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
  char key[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(key, sizeof key, "entry-%06d", i);
    switch (i % 3) {
      case 0:
        store.SetInt(key, i);
        break;
      case 1:
        store.SetFloat(key, 0.5f * static_cast<float>(i));
        break;
      default:
        store.SetString(key, "text of entry " + std::to_string(i));
        break;
    }
  }
  store.Flush();
  return path;
}

// --- in this process -----------------------------------------------------------------

void BM_PrefStoreOpen(benchmark::State& state) {
  const std::string path = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto store = std::make_unique<PrefStore>(std::make_unique<SqliteBackend>(path), nullptr);
    benchmark::DoNotOptimize(store.get());
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}

// The rows as any program that keeps them would: a read-only connection, one pass over
// the table, each row copied into an entry.
void BM_SqliteReadRows(benchmark::State& state) {
  const std::string path = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sqlite3* db = nullptr;
    std::vector<Entry> entries;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      SqliteStatement select(db, "SELECT key, type, value FROM prefs");
      if (select.prepareResult() != SQLITE_OK) state.SkipWithError("cannot read the store");
      while (select.prepareResult() == SQLITE_OK && select.Step() == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        Entry& entry = entries.emplace_back();
        entry.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        entry.type = static_cast<EntryType>(sqlite3_column_int(row, 1));
        if (entry.type == EntryType::Int) entry.intValue = sqlite3_column_int(row, 2);
        if (entry.type == EntryType::Float)
          entry.floatValue = static_cast<float>(sqlite3_column_double(row, 2));
        if (entry.type == EntryType::String)
          entry.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      }
    } else {
      state.SkipWithError("cannot open the store");
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(entries.data());
  }
}

BENCHMARK(BM_PrefStoreOpen)->Arg(70)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_SqliteReadRows)->Arg(70)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(9);

// --- whole processes -------------------------------------------------------------------

void BM_ShellReadsRows(benchmark::State& state) {
  const std::string path = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!centurion::bench::RunToExit({kSqliteShell, path, "SELECT key, type, value FROM prefs"}))
      state.SkipWithError("the sqlite3 shell failed (Debian package sqlite3)");
}

void BM_DriveFirstAnswer(benchmark::State& state) {
  const std::string path = StoreOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!centurion::bench::TimeToFirstLine(state, {CENTURION_BINARY, "drive", "--store", path}, "platform\n"))
      state.SkipWithError("centurion drive gave no answer");
}

void BM_BaselineDriveFirstAnswer(benchmark::State& state) {
  const std::string path = StoreOf(static_cast<int>(state.range(0)));
  const char* baseline = std::getenv("CENTURION_BASELINE");
  if (baseline == nullptr || baseline[0] == '\0') {
    state.SkipWithError("CENTURION_BASELINE names no program");
    return;
  }
  for (auto _ : state)
    if (!centurion::bench::TimeToFirstLine(state, {baseline, "drive", "--store", path}, "platform\n"))
      state.SkipWithError("the baseline's drive gave no answer");
}

void BM_DriveMemoryFirstAnswer(benchmark::State& state) {
  for (auto _ : state)
    if (!centurion::bench::TimeToFirstLine(state, {CENTURION_BINARY, "drive", "--memory"}, "platform\n"))
      state.SkipWithError("centurion drive gave no answer");
}

BENCHMARK(BM_ShellReadsRows)
    ->Arg(70)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15);
BENCHMARK(BM_DriveFirstAnswer)
    ->Arg(70)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15);
BENCHMARK(BM_BaselineDriveFirstAnswer)
    ->Arg(70)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15);
BENCHMARK(BM_DriveMemoryFirstAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15);

}  // namespace

int main(int argc, char** argv) {
  return centurion::bench::RunInterleaved(argc, argv, [](const centurion::bench::RatioReporter& report) {
    std::printf("\nmedians side by side (goal: the 100,000-entry first answer <= 1.5x the shell's read)\n");
    report.PrintRatio("BM_DriveFirstAnswer/100000", "BM_ShellReadsRows/100000");
    report.PrintRatio("BM_DriveFirstAnswer/70", "BM_ShellReadsRows/70");
    report.PrintRatio("BM_DriveFirstAnswer/100000", "BM_DriveMemoryFirstAnswer");
    report.PrintRatio("BM_BaselineDriveFirstAnswer/100000", "BM_ShellReadsRows/100000");
    report.PrintRatio("BM_DriveFirstAnswer/100000", "BM_BaselineDriveFirstAnswer/100000");
    report.PrintRatio("BM_PrefStoreOpen/100000", "BM_SqliteReadRows/100000");
    report.PrintRatio("BM_PrefStoreOpen/70", "BM_SqliteReadRows/70");
  });
}
