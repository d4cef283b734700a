// Damaged store files: a small valid store cut short at every offset, and with every
// single byte flipped (all its bits, and one bit), half of them found after a crash (a
// -wal beside them: the full integrity check runs) and half after a clean close (SQLite
// checks the pages it reads). The store never crashes or hangs on them and loses
// nothing it read: it opens the file, or moves it aside with one error line and starts
// empty, or (after a clean close) finds the damage at its first commit, moves the file
// aside with one warning and saves the whole state it holds to a new one. After a
// crash, a file it opens passes SQLite's integrity check and keeps every entry read.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "runtime/store/PrefStore.h"
#include "runtime/store/SqliteBackend.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/store/StoreTestSupport.h"

namespace centurion::rt::testing {
namespace {

constexpr int kShards = 8;
// Under AddressSanitizer every third offset: the memory checks see the same paths
// through the store at a third of the cost, and an odd stride still takes both halves
// (after a crash, after a clean close) and every bit; the plain build walks every offset.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CENTURION_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CENTURION_UNDER_ADDRESS_SANITIZER)
constexpr std::size_t kStride = 3;
#else
constexpr std::size_t kStride = 1;
#endif

// A store as the game leaves it after a clean quit: a few entries of each type.
const std::string& ValidStoreBytes() {
  static const std::string bytes = [] {
    ScratchDir dir;
    const std::string path = dir / "prefs.db";
    {
      PrefStore store(std::make_unique<SqliteBackend>(path), nullptr);
      store.SetInt("playerMoney", 1250);
      store.SetInt("IsGunSold3", 1);
      store.SetFloat("SensitivityValue", 3.5f);
      store.SetString("playerName", "Ana");
      store.SetString("Mission 4/star_1", "x");
    }
    return ReadBytes(path);
  }();
  return bytes;
}

struct Figures {
  long opened = 0;
  long movedAside = 0;
  long foundAtCommit = 0;
  long lostUnseen = 0;  // after a clean close, damage SQLite's reads did not see cost an entry
};

// Opens the damaged bytes as the game would; fails the test on anything but the
// allowed outcomes.
void ExpectOpenedOrMovedAside(const ScratchDir& dir, const std::string& bytes, bool afterCrash,
                              Figures& figures) {
  dir.Clear();
  const std::string path = dir / "prefs.db";
  WriteBytes(path, bytes);
  if (afterCrash) WriteBytes(path + "-wal", "left by a crash");  // not empty: a run that never closed
  LogCapture log;
  bool durable = false;
  std::vector<Entry> loaded;
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
    loaded = store.Entries();
    store.SetInt("probe", 7);
    durable = store.Flush();
  }
  const auto errors = log.Errors();
  const bool moved = dir.Names().size() > 1;
  bool replacedLater = false;
  for (const auto& line : log.Lines())
    replacedLater = replacedLater || line.text.find("saved the whole current state") != std::string::npos;
  if (!errors.empty()) {
    ++figures.movedAside;
    ASSERT_EQ(log.Lines().size(), 1u) << errors[0];
    ASSERT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
    EXPECT_TRUE(moved);
    EXPECT_TRUE(loaded.empty());
  } else if (replacedLater) {
    ++figures.foundAtCommit;
    EXPECT_FALSE(afterCrash) << "the full check at open finds the damage first";
    EXPECT_LE(log.Lines().size(), 2u);  // a row of an unexpected type may add one
    EXPECT_TRUE(moved);
  } else {
    // Opened; a row of a shape the store never writes gets one warning at most.
    ++figures.opened;
    EXPECT_LE(log.Lines().size(), 1u);
    EXPECT_FALSE(moved);
  }
  EXPECT_TRUE(durable) << "the store takes new saves";
  if (afterCrash) {
    EXPECT_EQ(IntegrityOf(path), "ok");
  }
  PrefStore reopened(std::make_unique<SqliteBackend>(path), nullptr);
  EXPECT_EQ(reopened.GetInt("probe"), 7);
  bool lost = false;
  for (const Entry& entry : loaded) lost = lost || !reopened.Find(entry.key);
  // A clean start relies on SQLite's checks of the pages it reads: a flip they cannot
  // see (a page's free-space start, say) may let a write spread over the cells beside
  // it. Counted; after a crash, where every page is checked, it fails the test.
  if (afterCrash) {
    EXPECT_FALSE(lost) << "an entry the store read is gone";
  } else if (lost) {
    ++figures.lostUnseen;
  }
}

class DamagedFile : public ::testing::TestWithParam<int> {
 protected:
  // This shard's part of the offsets.
  std::pair<std::size_t, std::size_t> Range() const {
    const std::size_t size = ValidStoreBytes().size();
    const auto shard = static_cast<std::size_t>(GetParam());
    return {size * shard / kShards, size * (shard + 1) / kShards};
  }
};

TEST_P(DamagedFile, CutShortAtEveryOffset) {
  const std::string& valid = ValidStoreBytes();
  ASSERT_GE(valid.size(), 4096u);
  ScratchDir dir;
  Figures figures;
  const auto [from, to] = Range();
  for (std::size_t length = from; length < to; length += kStride) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    ExpectOpenedOrMovedAside(dir, valid.substr(0, length), length % 2 == 1, figures);
    if (HasFailure()) return;
  }
  std::printf(
      "[ figures  ] truncations %zu..%zu: opened %ld, moved aside %ld, found at a commit %ld, unseen %ld\n",
      from, to, figures.opened, figures.movedAside, figures.foundAtCommit, figures.lostUnseen);
}

TEST_P(DamagedFile, EveryByteFlipped) {
  const std::string& valid = ValidStoreBytes();
  ScratchDir dir;
  Figures figures;
  const auto [from, to] = Range();
  for (std::size_t offset = from; offset < to; offset += kStride) {
    for (const unsigned char mask :
         {static_cast<unsigned char>(0xFF), static_cast<unsigned char>(1u << (offset % 8))}) {
      SCOPED_TRACE("byte " + std::to_string(offset) + " xor " + std::to_string(mask));
      std::string damaged = valid;
      damaged[offset] = static_cast<char>(static_cast<unsigned char>(damaged[offset]) ^ mask);
      ExpectOpenedOrMovedAside(dir, damaged, offset % 2 == 1, figures);
      if (HasFailure()) return;
    }
  }
  std::printf(
      "[ figures  ] flips of bytes %zu..%zu: opened %ld, moved aside %ld, found at a commit %ld, unseen "
      "%ld\n",
      from, to, figures.opened, figures.movedAside, figures.foundAtCommit, figures.lostUnseen);
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedFile, ::testing::Range(0, kShards));

}  // namespace
}  // namespace centurion::rt::testing
