// Security properties: no source hands text to a shell, the ads game identifier comes
// from scene data and never reaches the log or a driver answer, and the files the store
// writes next to its own are owner-only.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "apps/common/GameRegistry.h"
#include "apps/drive/Session.h"
#include "game/RegisterGame.h"
#include "runtime/Runtime.h"
#include "runtime/store/CommitLog.h"
#include "runtime/store/MemoryBackend.h"
#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/store/StoreTestSupport.h"

namespace centurion {
namespace {

namespace fs = std::filesystem;

// The root is the parent of the data directory. CENTURION_DATA_DIR must not end in a slash,
// because parent_path() of "/src/data/" is "/src/data".
const fs::path& SourceRoot() {
  static const fs::path root = fs::path(CENTURION_DATA_DIR).parent_path();
  return root;
}

// Every source line of the program (not of the tests), comments removed.
std::vector<std::pair<std::string, std::string>> ProgramLines() {
  // Each pair holds the place as "relative/path:line", for the failure message, and the text to
  // search.
  std::vector<std::pair<std::string, std::string>> lines;
  for (const char* folder : {"platform", "game", "runtime", "apps", "desktop"}) {
    const fs::path dir = SourceRoot() / folder;
    // A folder that is absent is passed over without an error, so a caller has to check that
    // enough lines came back.
    if (!fs::is_directory(dir)) continue;
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
      const std::string ext = item.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(item.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        // A line that was all comment stays in the list as empty text, and n counts from 1, so the
        // reported numbers match an editor's.
        if (const auto comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        lines.emplace_back(item.path().lexically_relative(SourceRoot()).string() + ":" + std::to_string(n),
                           line);
      }
    }
  }
  return lines;
}

// A call of system, popen or wordexp (plain, std:: or ::), or a shell named to exec.
bool HandsToAShell(const std::string& line) {
  // The cast is needed because isalnum() is undefined for negative values, which a plain char can
  // hold in non-ASCII text.
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const std::string name : {"system", "popen", "wordexp"}) {
    for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
      // A word character before the match means a longer name such as filesystem, and '.' or '>'
      // means a member call. A ':' is let through, so std::system and ::system still count. The
      // search then goes on one character further, as a real call may follow on the same line.
      if (at > 0 && (isWord(line[at - 1]) || line[at - 1] == '.' || line[at - 1] == '>')) continue;
      std::size_t next = at + name.size();
      while (next < line.size() && line[next] == ' ') ++next;
      if (next < line.size() && line[next] == '(') return true;
    }
  }
  // Spaces are dropped so that the exec arguments match however they are spaced: "sh", "-c"
  // becomes "sh","-c".
  std::string squeezed;
  for (const char c : line) {
    if (c != ' ') squeezed += c;
  }
  return squeezed.find("\"/bin/sh\"") != std::string::npos ||
         squeezed.find("\"sh\",\"-c\"") != std::string::npos;
}

TEST(Security, NoSourceHandsTextToAShell) {
  // The detector is tried on known lines first, since one that finds nothing would let the whole
  // scan pass.
  ASSERT_TRUE(HandsToAShell("  std::system(command.c_str());"));
  ASSERT_TRUE(HandsToAShell("FILE* f = popen (cmd, \"r\");"));
  ASSERT_TRUE(HandsToAShell("execl(\"/bin/sh\", \"sh\", \"-c\", text, nullptr);"));
  ASSERT_FALSE(HandsToAShell("posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);"));
  // All three matches are rejected by the character before them: 'e' in filesystem, 'o' in
  // ecosystem and '.' in a.system.
  ASSERT_FALSE(HandsToAShell("filesystem(x); ecosystem (y); a.system(z);"));
  const auto lines = ProgramLines();
  // Guards against a wrong source root, where the loop below would have nothing to check.
  ASSERT_GT(lines.size(), 1000u);
  for (const auto& [where, text] : lines) EXPECT_FALSE(HandsToAShell(text)) << where << ": " << text;
}

void CollectIds(const nlohmann::json& node, std::set<std::string>& ids) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "Initialization_ID" && it.value().is_string())
        ids.insert(it.value().get<std::string>());
      // Descends into every value, so the key is found at any depth; strings and numbers match
      // neither branch and end the recursion.
      CollectIds(it.value(), ids);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) CollectIds(child, ids);
  }
}

TEST(Security, TheAdsGameIdentifierComesFromSceneDataAndIsNeverLogged) {
  std::set<std::string> ids;
  for (const auto& item : fs::directory_iterator(SourceRoot() / "data" / "scenes")) {
    std::ifstream in(item.path());
    // With exceptions off, a file that does not parse yields a discarded value, which is neither
    // object nor array and adds no identifier.
    CollectIds(nlohmann::json::parse(in, nullptr, false), ids);
  }
  ASSERT_FALSE(ids.empty()) << "no scene sets up AdsInitialization";
  for (const std::string& id : ids) {
    // A very short identifier would turn up in unrelated text and fail the searches by chance.
    ASSERT_GE(id.size(), 4u) << "too short to search for";
    for (const auto& [where, text] : ProgramLines()) EXPECT_EQ(text.find(id), std::string::npos) << where;
  }

  ResetGameStatics();
  rt::Runtime runtime(rt::WorldOptions{}, FullGameRegistry(), std::make_unique<rt::MemoryBackend>());
  drive::Session session(runtime);
  std::string answers;
  for (const char* line : {"load MainMenu", "advance 1"}) answers += drive::AnswerLine(session, line) + "\n";
  const std::string state = drive::AnswerLine(session, "ads");
  // Without this the searches below would prove nothing: an identifier that was never used cannot
  // leak.
  ASSERT_NE(state.find("\"initialized\":true"), std::string::npos)
      << "the main menu initialises the ads: " << state;
  answers += state + "\n";
  // Covers a failed ad result, the platform and log answers, and a change of scene.
  for (const char* line :
       {"ads result failed", "advance 1", "platform", "log", "load Splash", "advance 1", "log"}) {
    answers += drive::AnswerLine(session, line) + "\n";
  }
  // Log lines still held by the world are added too, so text the driver did not answer with is
  // searched as well.
  for (const rt::LogLine& line : runtime.world().TakeLog()) answers += line.text + "\n";
  for (const std::string& id : ids) EXPECT_EQ(answers.find(id), std::string::npos) << answers;
}

TEST(Security, FilesBesideTheStoreAreOwnerOnly) {
  rt::testing::ScratchDir dir;
  const std::string path = dir / "prefs.db";
  // With no mask, new files get exactly the mode their creator asked for; a strict mask such as
  // 077 would hide a request that is too open. The mask belongs to the whole process, so it is put
  // back after the store closes.
  const mode_t oldMask = ::umask(0);
  // These bytes are no SQLite database, so the store has to move the file aside and start a new
  // one. Its mode of 0644 tells the moved file apart from those the store makes.
  rt::testing::WriteBytes(path, std::string(5000, 'x'));
  ::chmod(path.c_str(), 0644);
  rt::PrefStoreOptions options;
  std::string error;
  // Attaching the log changes options, so it has to happen before they are moved into the store.
  ASSERT_TRUE(rt::AttachCommitLog(options, dir / "commits.log", &error)) << error;
  {
    rt::PrefStore store(std::make_unique<rt::SqliteBackend>(path), nullptr, std::move(options));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Flush());
  }
  ::umask(oldMask);
  int checked = 0;
  for (const std::string& name : dir.Names()) {
    SCOPED_TRACE(name);
    // The damaged file moved aside is the player's and keeps its mode; what the store
    // made is owner-only.
    const bool movedAside = name.find(".corrupt-") != std::string::npos;
    EXPECT_EQ(rt::testing::ModeOf(dir / name), movedAside ? 0644u : 0600u);
    ++checked;
  }
  EXPECT_GE(checked, 3);  // the store, its moved-aside copy, the commit log
}

}  // namespace
}  // namespace centurion
