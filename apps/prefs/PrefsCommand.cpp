// `centurion prefs show|export|reset`: the saved state of the game.
//
// show and export only read: the file is opened read-only and never created,
// converted or moved, so looking at a store cannot change it. reset deletes every
// entry through the game's own store, after a confirmation on a terminal.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "apps/Subcommands.h"
#include "apps/prefs/PrefsView.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"

namespace centurion::app {
namespace {

struct PrefsArgs {
  std::string store;
  bool yes = false;
};

std::string StorePath(const PrefsArgs& a) {
  if (!a.store.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(a.store, ec))
      throw UsageError("--store: " + a.store + " is a directory");
    return a.store;
  }
  std::string path = rt::DefaultStorePath();
  if (path.empty())
    throw UsageError(
        "no default store location (neither XDG_DATA_HOME nor a home directory); use --store FILE");
  return path;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The entries of the file, or nothing when there is no file (said on stderr).
std::optional<std::vector<rt::Entry>> Read(const std::string& path) {
  if (!Exists(path)) {
    std::cerr << "No saved state: " << path << " does not exist.\n";
    return std::nullopt;
  }
  std::string error;
  auto entries = rt::ReadStoreFile(path, &error);
  if (!entries) {
    std::cerr << "centurion: " << error << '\n';
    throw ExitCode{1};
  }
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

bool Confirm(const std::string& path, std::size_t count) {
  std::cerr << "Delete all " << count << (count == 1 ? " entry" : " entries") << " of " << path
            << " (money, purchases, settings, progress)? [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes";
}

void Reset(const PrefsArgs& a) {
  const std::string path = StorePath(a);
  if (!a.yes && ::isatty(STDIN_FILENO) != 1)
    throw UsageError("reset: standard input is not a terminal; add --yes to delete without asking");
  if (!Exists(path)) {
    std::cout << "Nothing to reset: " << path << " does not exist.\n";
    return;
  }
  std::size_t count = 0;
  std::string error;
  if (auto entries = rt::ReadStoreFile(path, &error)) count = entries->size();
  if (!a.yes && !Confirm(path, count)) {
    std::cout << "Nothing deleted.\n";
    throw ExitCode{1};
  }
  bool failed = false;
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(path, false),
                        [&](LogLevel level, std::string text) {
                          if (level == LogLevel::Error) failed = true;
                          std::cerr << "centurion: " << text << '\n';
                        });
    store.DeleteAll();
    store.CommitPoint();
    if (!store.Flush()) failed = true;
  }
  if (failed) {
    std::cerr << "centurion: the saved state of " << path << " could not be reset\n";
    throw ExitCode{1};
  }
  std::cout << "Deleted " << count << (count == 1 ? " entry" : " entries") << " of " << path << ".\n";
}

}  // namespace

void AddPrefsCommand(CLI::App& app) {
  auto args = std::make_shared<PrefsArgs>();
  CLI::App* prefs =
      app.add_subcommand("prefs", "Show, export or reset the saved state (the preference store).");
  prefs->require_subcommand(1);
  auto common = [&](CLI::App* sub) {
    sub->add_option("--store", args->store, "the store FILE (default: " + rt::DefaultStorePath() + ")");
  };
  CLI::App* show = prefs->add_subcommand("show", "List every entry with its type, progress by level.");
  common(show);
  show->callback([args] { Show(*args); });
  CLI::App* exportCmd = prefs->add_subcommand("export", "Print every entry as JSON.");
  common(exportCmd);
  exportCmd->callback([args] { Export(*args); });
  CLI::App* reset = prefs->add_subcommand("reset", "Delete every entry (asks first, unless --yes).");
  common(reset);
  reset->add_flag("--yes", args->yes, "delete without asking");
  reset->callback([args] { Reset(*args); });
  // `centurion prefs --store FILE show` works as well as `prefs show --store FILE`.
  prefs->add_option("--store", args->store, "the store FILE");
}

}  // namespace centurion::app
