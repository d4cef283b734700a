// Damaged store files: a small valid store cut short at every offset, and with every
// single byte flipped (all its bits, and one bit). The store never crashes or hangs on
// them: it either opens the file, which then passes SQLite's integrity check and takes
// new saves, or moves it aside with one error line and starts empty.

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
};

// Opens the damaged bytes as the game would; fails the test on anything but the two
// allowed outcomes.
void ExpectOpenedOrMovedAside(const ScratchDir& dir, const std::string& bytes, Figures& figures) {
  dir.Clear();
  const std::string path = dir / "prefs.db";
  WriteBytes(path, bytes);
  LogCapture log;
  bool durable = false;
  bool empty = false;
  {
    PrefStore store(std::make_unique<SqliteBackend>(path), log.Sink());
    empty = store.Entries().empty();
    store.SetInt("probe", 7);
    durable = store.Flush();
  }
  const auto errors = log.Errors();
  const bool moved = dir.Names().size() > 1;
  if (errors.empty()) {
    // Opened; a row of a shape the store never writes gets one warning at most.
    ++figures.opened;
    EXPECT_LE(log.Lines().size(), 1u);
    EXPECT_FALSE(moved);
  } else {
    ++figures.movedAside;
    ASSERT_EQ(log.Lines().size(), 1u) << errors[0];
    ASSERT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
    EXPECT_TRUE(moved);
    EXPECT_TRUE(empty);
  }
  EXPECT_TRUE(durable) << "the store takes new saves";
  EXPECT_EQ(IntegrityOf(path), "ok");
  PrefStore reopened(std::make_unique<SqliteBackend>(path), nullptr);
  EXPECT_EQ(reopened.GetInt("probe"), 7);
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
  for (std::size_t length = from; length < to; ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    ExpectOpenedOrMovedAside(dir, valid.substr(0, length), figures);
    if (HasFailure()) return;
  }
  std::printf("[ figures  ] truncations %zu..%zu: opened %ld, moved aside %ld\n", from, to, figures.opened,
              figures.movedAside);
}

TEST_P(DamagedFile, EveryByteFlipped) {
  const std::string& valid = ValidStoreBytes();
  ScratchDir dir;
  Figures figures;
  const auto [from, to] = Range();
  for (std::size_t offset = from; offset < to; ++offset) {
    for (const unsigned char mask :
         {static_cast<unsigned char>(0xFF), static_cast<unsigned char>(1u << (offset % 8))}) {
      SCOPED_TRACE("byte " + std::to_string(offset) + " xor " + std::to_string(mask));
      std::string damaged = valid;
      damaged[offset] = static_cast<char>(static_cast<unsigned char>(damaged[offset]) ^ mask);
      ExpectOpenedOrMovedAside(dir, damaged, figures);
      if (HasFailure()) return;
    }
  }
  std::printf("[ figures  ] flips of bytes %zu..%zu: opened %ld, moved aside %ld\n", from, to, figures.opened,
              figures.movedAside);
}

INSTANTIATE_TEST_SUITE_P(Shards, DamagedFile, ::testing::Range(0, kShards));

}  // namespace
}  // namespace centurion::rt::testing
