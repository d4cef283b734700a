// The kill test's helper: writes the driver script it plays, and judges a store file
// after the driver was killed.
//
//   store_check script FROM COUNT
//     The driver lines of frames FROM .. FROM+COUNT-1. Frame G sets one group of
//     entries together (kt.gen = G, kt.money = 1000000000 - G, kt.sold.<G mod 16> = G,
//     kt.tag = "g<G>", and playerName = "g<G>" through the game's own SavedVariables)
//     and runs one frame; now and then a mission is loaded (a scene change flushes) and
//     played for a few frames.
//   store_check digest STORE
//     The digest of what STORE holds (of an empty store when there is no file).
//   store_check check STORE COMMIT_LOG BEFORE ANSWERS FROM
//     After a kill: STORE must pass SQLite's integrity check; the group must be whole
//     (all of it from one frame, or none of it); and the digest must be the last one the
//     commit log marks "done" (BEFORE when there is none) or the one of a commit begun
//     after it. ANSWERS (the driver's output) tells how far the frames had run.
//     Prints one line: verdict=ok|corrupt|half|lost digest=... generation=...
//     lostFrames=... inFlight=0|1 commits=...; exit code 0 for ok, 1 otherwise.
//   store_check supervise STATUS_FILE PROGRAM [ARGS...]
//     Runs PROGRAM with the same standard streams, hands SIGTERM, SIGINT and SIGHUP on
//     to it, and once it has ended writes its status to STATUS_FILE (the exit code, or
//     128 + the signal that ended it). The shell waits for that file: with pids reused
//     quickly, `wait PID` can answer for an earlier process of the same number.
//   store_check check STORE COMMIT_LOG BEFORE ANSWERS FROM stopped
//     After a stop signal the program ends cleanly, so more is required: the store holds
//     the last commit the log marks "done" (no commit left in flight), and no frame
//     whose answer came back is missing from it.

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/store/SqliteBackend.h"
#include "runtime/store/SqliteStatement.h"
#include "runtime/store/StoreBackend.h"

namespace {

using centurion::rt::Entry;
using centurion::rt::EntryType;

constexpr int kSoldKeys = 16;
constexpr std::int64_t kMoneyBase = 1000000000;

std::string Hex(std::uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

int Script(std::int64_t from, std::int64_t count) {
  std::string out;
  for (std::int64_t g = from; g < from + count; ++g) {
    const std::string n = std::to_string(g);
    out += "pref set kt.gen int " + n + "\n";
    out += "pref set kt.money int " + std::to_string(kMoneyBase - g) + "\n";
    out += "pref set kt.sold." + std::to_string(g % kSoldKeys) + " int " + n + "\n";
    out += "pref set kt.tag string g" + n + "\n";
    out += "set Variables.playerName g" + n + "\n";
    out += "call SavedVariables.SaveVariables\n";
    out += "frames 1\n";
    if (g % 500 == 250) out += "mission \"Mission " + std::to_string(1 + g % 100) + "\"\nframes 5\n";
    if (out.size() > (1 << 16)) {
      if (!std::cout.write(out.data(), static_cast<std::streamsize>(out.size()))) return 0;  // reader gone
      out.clear();
    }
  }
  std::cout << out << std::flush;
  return 0;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string Integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    verdict = "cannot open";
  } else {
    centurion::rt::SqliteStatement check(db, "PRAGMA integrity_check");
    if (check.prepareResult() == SQLITE_OK && check.Step() == SQLITE_ROW &&
        sqlite3_column_text(check.get(), 0) != nullptr) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    } else {
      verdict = sqlite3_errmsg(db);
    }
  }
  sqlite3_close(db);
  return verdict;
}

std::optional<std::vector<Entry>> Entries(const std::string& path) {
  if (!Exists(path)) return std::vector<Entry>{};
  centurion::rt::SqliteBackend backend(path);
  auto loaded = backend.Load([](centurion::LogLevel, std::string text) { std::cerr << text << '\n'; });
  if (!loaded.available) return std::nullopt;
  return loaded.entries;
}

int Digest(const std::string& path) {
  const auto entries = Entries(path);
  if (!entries) return 1;
  std::cout << Hex(centurion::rt::DigestOfUnsorted(*entries)) << '\n';
  return 0;
}

// The generation of the frame whose group the store holds, -1 for none; nullopt when
// the group is not whole.
std::optional<std::int64_t> WholeGroup(const std::vector<Entry>& entries, std::string& why) {
  std::map<std::string, const Entry*> byKey;
  for (const Entry& entry : entries) byKey[entry.key] = &entry;
  auto intOf = [&](const std::string& key) -> std::optional<std::int64_t> {
    const auto found = byKey.find(key);
    if (found == byKey.end() || found->second->type != EntryType::Int) return std::nullopt;
    return found->second->intValue;
  };
  auto stringOf = [&](const std::string& key) -> std::optional<std::string> {
    const auto found = byKey.find(key);
    if (found == byKey.end() || found->second->type != EntryType::String) return std::nullopt;
    return found->second->stringValue;
  };
  const auto gen = intOf("kt.gen");
  if (!gen) {
    for (const auto& [key, entry] : byKey) {
      if (key.rfind("kt.", 0) == 0) {
        why = key + " without kt.gen";
        return std::nullopt;
      }
    }
    return -1;
  }
  const std::string tag = "g" + std::to_string(*gen);
  const auto money = intOf("kt.money");
  const auto sold = intOf("kt.sold." + std::to_string(*gen % kSoldKeys));
  if (money != kMoneyBase - *gen) why = "kt.money " + (money ? std::to_string(*money) : "missing");
  if (sold != *gen) why = "kt.sold " + (sold ? std::to_string(*sold) : "missing");
  if (stringOf("kt.tag") != tag) why = "kt.tag " + stringOf("kt.tag").value_or("missing");
  if (stringOf("playerName") != tag) why = "playerName " + stringOf("playerName").value_or("missing");
  for (int k = 0; k < kSoldKeys; ++k) {
    const auto other = intOf("kt.sold." + std::to_string(k));
    if (other && (*other > *gen || *other % kSoldKeys != k))
      why = "kt.sold." + std::to_string(k) + " is newer";
  }
  if (!why.empty()) {
    why = "kt.gen " + std::to_string(*gen) + " but " + why;
    return std::nullopt;
  }
  return *gen;
}

int Check(const std::string& store, const std::string& commitLog, const std::string& before,
          const std::string& answers, std::int64_t from, bool stopped) {
  std::string lastDone = before;
  std::optional<std::string> begun;
  std::vector<std::string> done;
  {
    std::ifstream in(commitLog);
    std::string word, digest;
    while (in >> word >> digest) {
      if (word == "begin") {
        begun = digest;
      } else if (word == "done") {
        done.push_back(digest);
        lastDone = digest;
        begun.reset();
      }
    }
  }
  std::int64_t framesRun = 0;
  {
    std::ifstream in(answers);
    std::string line;
    while (std::getline(in, line)) {
      if (line.find("\"frames\":1,") != std::string::npos) ++framesRun;
    }
  }

  std::string verdict = "ok", detail;
  std::string digest = "-";
  std::int64_t generation = -1;
  if (Exists(store) && Integrity(store) != "ok") {
    verdict = "corrupt";
    detail = Integrity(store);
  } else if (const auto entries = Entries(store); !entries) {
    verdict = "corrupt";
    detail = "the store could not load it";
  } else {
    digest = Hex(centurion::rt::DigestOfUnsorted(*entries));
    if (const auto whole = WholeGroup(*entries, detail)) {
      generation = *whole;
      if (digest != lastDone && digest != begun.value_or("")) {
        verdict = "lost";
        bool older = digest == before;
        for (const std::string& d : done) older = older || d == digest;
        detail = older ? "an older commit than the last durable one" : "a state no commit wrote";
      }
    } else {
      verdict = "half";
    }
  }
  // Frames whose answer came back but whose group the store lost (within the window).
  const std::int64_t lastFrame = from + framesRun - 1;
  const std::int64_t lost =
      std::max<std::int64_t>(0, lastFrame - std::max<std::int64_t>(generation, from - 1));
  if (stopped && verdict == "ok" && digest != lastDone) {
    verdict = "lost";
    detail = "a stopped run left its last commit unfinished";
  } else if (stopped && verdict == "ok" && lost > 0) {
    verdict = "lost";
    detail = std::to_string(lost) + " answered frames are missing after a clean stop";
  }
  std::cout << "verdict=" << verdict << " digest=" << digest << " generation=" << generation
            << " lostFrames=" << lost
            << " inFlight=" << (begun && digest == *begun && digest != lastDone ? 1 : 0)
            << " commits=" << done.size() << " framesRun=" << framesRun;
  if (!detail.empty() && verdict != "ok") std::cout << " detail=\"" << detail << '"';
  std::cout << '\n';
  return verdict == "ok" ? 0 : 1;
}

volatile std::sig_atomic_t g_child = 0;

void HandOn(int signal) {
  if (g_child > 0) ::kill(g_child, signal);
}

int Supervise(const std::string& statusFile, char** program) {
  constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction action {};
  action.sa_handler = HandOn;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
  // Held back until the child's pid is known, so that none arriving meanwhile is lost.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (const int signal : kSignals) sigaddset(&stops, signal);
  ::sigprocmask(SIG_BLOCK, &stops, &previous);
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    for (const int signal : kSignals) ::signal(signal, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    ::execv(program[0], program);
    ::_exit(127);
  }
  g_child = child;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  const int code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  std::ofstream(statusFile + ".part") << code << '\n';
  return std::rename((statusFile + ".part").c_str(), statusFile.c_str()) == 0 ? 0 : 1;
}

int Usage() {
  std::cerr
      << "usage: store_check script FROM COUNT | digest STORE | check STORE COMMIT_LOG BEFORE ANSWERS FROM "
         "[stopped] | supervise STATUS_FILE PROGRAM [ARGS...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "supervise") return Supervise(args[1], argv + 3);
  if (args.size() == 3 && args[0] == "script")
    return Script(std::atoll(args[1].c_str()), std::atoll(args[2].c_str()));
  if (args.size() == 2 && args[0] == "digest") return Digest(args[1]);
  if ((args.size() == 6 || (args.size() == 7 && args[6] == "stopped")) && args[0] == "check") {
    return Check(args[1], args[2], args[3], args[4], std::atoll(args[5].c_str()), args.size() == 7);
  }
  return Usage();
}
