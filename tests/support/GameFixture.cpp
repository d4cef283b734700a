/*
 * Runs the game inside a test on a save held in memory. SetUp starts a runtime on an empty save;
 * its commits pass through KeepingBackend into the shared KeptEntries, and Restart builds a new
 * runtime that loads them back. The remaining methods act on the current world: they load scenes,
 * run frames, press objects and read the log.
 */
#include "tests/support/GameFixture.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "apps/common/GameRegistry.h"
#include "game/RegisterGame.h"
#include "runtime/Object.h"
#include "runtime/PlayerInput.h"
#include "runtime/fps/RegisterFramework.h"

namespace centurion::test {
namespace {

// Keeps committed entries in memory across runs of the game within one test.
class KeptEntries {
 public:
  std::vector<rt::Entry> All() {
    std::lock_guard lock(mutex_);
    std::vector<rt::Entry> out;
    for (auto& [k, e] : entries_) out.push_back(e);
    return out;
  }
  void Apply(const rt::StoreBatch& batch) {
    std::lock_guard lock(mutex_);
    // The clear comes first because the batch's entries describe the state after it: clearAll with
    // b = 2 leaves only b.
    if (batch.clearAll) entries_.clear();
    for (const rt::Entry& e : batch.entries) {
      if (e.type == rt::EntryType::None)
        entries_.erase(e.key);
      else
        entries_[e.key] = e;
    }
  }

 private:
  std::mutex mutex_;
  std::map<std::string, rt::Entry> entries_;
};

class KeepingBackend final : public rt::StoreBackend {
 public:
  explicit KeepingBackend(std::shared_ptr<KeptEntries> kept) : kept_(std::move(kept)) {}
  rt::LoadResult Load(const rt::StoreLog&) override { return {kept_->All(), true}; }
  rt::CommitResult Commit(const rt::StoreBatch& batch, const rt::StoreLog&) override {
    kept_->Apply(batch);
    return {};
  }

 private:
  // Shared, because each runtime takes its own backend while the entries must outlive it.
  std::shared_ptr<KeptEntries> kept_;
};

// Null until the first SetUp, which gives every test a fresh object.
std::shared_ptr<KeptEntries>& Kept() {
  static std::shared_ptr<KeptEntries> kept;
  return kept;
}

}  // namespace

const Registry& GameRegistry() { return FullGameRegistry(); }

void GameFixture::SetUp() {
  ResetGameStatics();
  Kept() = std::make_shared<KeptEntries>();
  runtime_ =
      std::make_unique<rt::Runtime>(options_, GameRegistry(), std::make_unique<KeepingBackend>(Kept()));
}

void GameFixture::TearDown() { runtime_.reset(); }

void GameFixture::Restart() {
  // Destroys the old runtime before the new one loads, so that anything it commits while closing
  // is already kept.
  runtime_.reset();
  runtime_ =
      std::make_unique<rt::Runtime>(options_, GameRegistry(), std::make_unique<KeepingBackend>(Kept()));
}

void GameFixture::Load(const std::string& name) {
  std::string error;
  // A failed ASSERT returns from this method only; the calling test goes on.
  ASSERT_TRUE(world().LoadSceneNow(name, &error)) << error;
}

void GameFixture::LoadJson(const std::string& name, const std::string& json) {
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << "test scene is not valid JSON";
  std::string error;
  auto data = rt::ParseScene(document, GameRegistry(), "test scene " + name, &error);
  ASSERT_TRUE(data) << error;
  world().LoadSceneDataNow(name, *data);
}

void GameFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) world().RunFrame();
}

void GameFixture::Advance(double seconds) {
  // Rounds up to whole frames, less a small tolerance for division error: with a dt of 0.01, 0.07
  // seconds divides to 7.000000000000001, which would otherwise run 8 frames instead of 7.
  Frames(static_cast<int>(std::ceil(seconds / world().dt() - 1e-9)));
}

GameObject* GameFixture::Find(const std::string& path) { return world().FindObject(path); }

bool GameFixture::Press(const std::string& path) {
  // A path that finds nothing stays null through the cast and gives false.
  auto* object = static_cast<rt::Object*>(Find(path));
  return object && rt::PressAsPlayer(*object);
}

std::vector<rt::LogLine> GameFixture::Log() {
  // Lines set aside by Logged are older than those still in the world, so they go first.
  std::vector<rt::LogLine> lines = std::move(pendingLog_);
  pendingLog_.clear();
  for (auto& l : world().TakeLog()) lines.push_back(std::move(l));
  return lines;
}

bool GameFixture::Logged(LogLevel level, const std::string& text) {
  // Taking the log empties it, so the lines are parked here for later Logged and Log calls.
  for (auto& l : world().TakeLog()) pendingLog_.push_back(std::move(l));
  for (const auto& l : pendingLog_)
    if (l.level == level && l.text == text) return true;
  return false;
}

}  // namespace centurion::test
