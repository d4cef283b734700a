// `centurion prefs show|export|import|reset`: the saved state of the game.
//
// show and export only read: the file is opened read-only and never created,
// converted or moved, so looking at a store cannot change it, also beside a running
// game. import and reset write through the game's own store and take the game's lock
// first, so they are refused while a game has the file; both ask on a terminal before
// replacing what is saved.

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/prefs/PrefsImport.h"
#include "apps/prefs/PrefsView.h"
#include "runtime/DataFile.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "runtime/store/StoreLock.h"
#include "runtime/store/StorePath.h"

namespace centurion::app {
namespace {

struct PrefsArgs {
  std::string store;
  bool storeGiven = false;
  bool yes = false;
  std::string importFile;
};

[[noreturn]] void Fail(const std::string& line) {
  std::cerr << "centurion: " << line << '\n';
  throw ExitCode{1};
}

std::string StorePath(const PrefsArgs& a) {
  std::string path = a.storeGiven ? a.store : rt::DefaultStorePath();
  if (!a.storeGiven && path.empty())
    throw UsageError(
        "no default store location (neither XDG_DATA_HOME nor a home directory); use --store FILE");
  if (auto problem = rt::StorePathProblem(path)) throw UsageError("--store: " + *problem);
  // Someone else's file under the save's names could change what is shown or saved.
  if (auto problem = rt::StoreFilesProblem(path)) Fail("refusing the store " + path + ": " + *problem);
  return path;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The entries of the file, or nothing when there is no file (said on stderr).
std::optional<std::vector<rt::Entry>> Read(const std::string& path) {
  if (!Exists(path)) {
    std::cerr << "No saved state: " << path << " does not exist.\n";
    return std::nullopt;
  }
  std::string error;
  auto entries = rt::ReadStoreFile(path, &error);
  if (!entries) Fail(error);
  return entries;
}

void Show(const PrefsArgs& a) {
  const std::string path = StorePath(a);
  const auto entries = Read(path);
  if (!entries) return;
  std::cout << "Saved state in " << path << "\n\n" << prefs::FormatShow(*entries);
}

void Export(const PrefsArgs& a) {
  const std::string path = StorePath(a);
  const auto entries = Read(path);
  const nlohmann::json out = prefs::ExportJson(entries ? *entries : std::vector<rt::Entry>{});
  std::cout << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

bool Confirm(const std::string& question) {
  std::cerr << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

std::string Count(std::size_t count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }

// The store of `path` for a tool that writes it: only where a game may keep it, and
// only while no game holds it.
std::unique_ptr<rt::SqliteBackend> WritableStore(const std::string& path) {
  if (auto problem = rt::StoreFolderProblem(path, false))
    Fail("refusing the store " + path + ": " + *problem);
  rt::StoreLock lock;
  std::string error;
  if (rt::StoreLock::Acquire(path, lock, &error) != rt::StoreLock::Outcome::Held) Fail(error);
  auto backend = std::make_unique<rt::SqliteBackend>(path, false);
  backend->HoldLock(std::move(lock));
  return backend;
}

// Replaces everything `path` holds with `entries`, in one commit; false when it failed
// (said on stderr).
bool Replace(std::unique_ptr<rt::SqliteBackend> backend, const std::vector<rt::Entry>& entries) {
  bool failed = false;
  rt::PrefStore store(std::move(backend), [&](LogLevel level, std::string text) {
    if (level == LogLevel::Error) failed = true;
    std::cerr << "centurion: " << text << '\n';
  });
  store.DeleteAll();
  for (const rt::Entry& e : entries) {
    if (e.type == rt::EntryType::Int) store.SetInt(e.key, e.intValue);
    if (e.type == rt::EntryType::Float) store.SetFloat(e.key, e.floatValue);
    if (e.type == rt::EntryType::String) store.SetString(e.key, e.stringValue);
  }
  store.CommitPoint();
  return store.Flush() && !failed;
}

std::size_t StoredCount(const std::string& path) {
  std::string error;
  const auto entries = Exists(path) ? rt::ReadStoreFile(path, &error) : std::vector<rt::Entry>{};
  return entries ? entries->size() : 0;
}

void Reset(const PrefsArgs& a) {
  const std::string path = StorePath(a);
  if (!a.yes && ::isatty(STDIN_FILENO) != 1)
    throw UsageError("reset: standard input is not a terminal; add --yes to delete without asking");
  if (!Exists(path)) {
    // A game that has saved nothing yet still holds the name, and writes it later.
    rt::StoreLock lock;
    std::string error;
    if (!rt::StoreFolderProblem(path, true) && Exists(rt::FolderOf(path)) &&
        rt::StoreLock::Acquire(path, lock, &error) == rt::StoreLock::Outcome::Busy)
      Fail(error);
    std::cout << "Nothing to reset: " << path << " does not exist.\n";
    return;
  }
  auto backend = WritableStore(path);
  const std::size_t count = StoredCount(path);
  if (!a.yes &&
      !Confirm("Delete all " + Count(count) + " of " + path + " (money, purchases, settings, progress)?")) {
    std::cout << "Nothing deleted.\n";
    throw ExitCode{1};
  }
  if (!Replace(std::move(backend), {})) Fail("the saved state of " + path + " could not be reset");
  std::cout << "Deleted " << Count(count) << " of " << path << ".\n";
}

void Import(const PrefsArgs& a) {
  const std::string path = StorePath(a);
  std::string error;
  // Whatever export wrote, import takes: no size of its own beyond the save's.
  const auto text = rt::ReadDataFile(a.importFile, &error, std::numeric_limits<std::size_t>::max());
  if (!text) Fail(error);
  const auto entries = prefs::ParseExport(*text, &error);
  if (!entries) Fail(a.importFile + ": " + error + "; nothing was written");
  auto backend = WritableStore(path);
  const std::size_t count = StoredCount(path);
  if (count > 0 && !a.yes) {
    if (::isatty(STDIN_FILENO) != 1)
      throw UsageError("import: " + path + " holds " + Count(count) +
                       " and standard input is not a terminal; add --yes to replace them");
    if (!Confirm("Replace all " + Count(count) + " of " + path + " with the " + Count(entries->size()) +
                 " of " + a.importFile + "?")) {
      std::cout << "Nothing imported.\n";
      throw ExitCode{1};
    }
  }
  if (!Replace(std::move(backend), *entries)) Fail("the entries of " + a.importFile + " could not be saved");
  std::cout << "Imported " << Count(entries->size()) << " into " << path << ".\n";
}

}  // namespace

void AddPrefsCommand(CLI::App& app) {
  auto args = std::make_shared<PrefsArgs>();
  CLI::App* prefs =
      app.add_subcommand("prefs", "Show, export, import or reset the saved state (the preference store).");
  prefs->require_subcommand(1);
  auto storeOption = [&](CLI::App* sub, const std::string& help) {
    sub->add_option("--store", args->store, help)->type_name("FILE")->each([args](const std::string&) {
      args->storeGiven = true;
    });
  };
  const std::string storeHelp = "the store FILE (default: " + rt::DefaultStorePath() + ")";
  CLI::App* show = prefs->add_subcommand("show", "List every entry with its type, progress by level.");
  storeOption(show, storeHelp);
  show->callback([args] { Show(*args); });
  CLI::App* exportCmd = prefs->add_subcommand("export", "Print every entry as JSON (what import reads).");
  storeOption(exportCmd, storeHelp);
  exportCmd->callback([args] { Export(*args); });
  CLI::App* importCmd = prefs->add_subcommand(
      "import", "Replace every entry with those of FILE, as export wrote it (asks first, unless --yes).");
  importCmd->add_option("FILE", args->importFile, "the JSON file export wrote")->required();
  storeOption(importCmd, storeHelp);
  importCmd->add_flag("--yes", args->yes, "replace without asking");
  importCmd->callback([args] { Import(*args); });
  CLI::App* reset = prefs->add_subcommand("reset", "Delete every entry (asks first, unless --yes).");
  storeOption(reset, storeHelp);
  reset->add_flag("--yes", args->yes, "delete without asking");
  reset->callback([args] { Reset(*args); });
  // `centurion prefs --store FILE show` works as well as `prefs show --store FILE`.
  storeOption(prefs, "the store FILE");
}

}  // namespace centurion::app
