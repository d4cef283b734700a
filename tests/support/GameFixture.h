#pragma once
// A running game for tests: the headless runtime with an in-memory store, the
// game's classes registered, and helpers to load scenes, run frames and read the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "runtime/Runtime.h"

namespace centurion::test {

// The game's registry, built once per process.
const Registry& GameRegistry();

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the runtime again (another run of the game) on the same stored entries.
  void Restart();

  rt::Runtime& runtime() { return *runtime_; }
  rt::World& world() { return runtime_->world(); }
  rt::PrefStore& store() { return runtime_->store(); }

  // Loads a scene of data/ at once, as the driver's load does; fails the test on error.
  void Load(const std::string& name);
  // Loads a scene given as JSON text under name.
  void LoadJson(const std::string& name, const std::string& json);
  void Frames(int count);
  // Runs ceil(seconds / dt) frames.
  void Advance(double seconds);

  GameObject* Find(const std::string& path);
  template <class T>
  T* Get(const std::string& path) {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Presses a button as a player would; false when the button may not be pressed.
  bool Press(const std::string& path);

  // Log lines since the previous call.
  std::vector<rt::LogLine> Log();
  // True when some line since the previous call has exactly this level and text.
  bool Logged(LogLevel level, const std::string& text);

  rt::WorldOptions options_;

 private:
  std::unique_ptr<rt::Runtime> runtime_;
  std::shared_ptr<rt::StoreBackend> sharedBackend_;
  std::vector<rt::LogLine> pendingLog_;
};

}  // namespace centurion::test
