#pragma once
// The environment every windowed game in the tests runs in: software GL, no sound
// device, and AddressSanitizer's leak report left to our own code (the drivers'
// start-up allocations are not ours to report), and how a test starts a game in it. An OpenGL ES context is
// exactly the 3.0 the game asks for (Mesa would give 3.2), so nothing newer slips into its use.

#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace centurion::testing {

inline void UseWindowTestEnvironment() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
  const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  if (asan.find("detect_leaks=0") == std::string::npos)
    setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
}

// Starts args (args[0] looked up on PATH) in that environment with the standard
// streams the file actions give it; the child's id, or -1 when it could not start.
inline pid_t SpawnInWindowTestEnvironment(std::vector<std::string> args,
                                          const posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  UseWindowTestEnvironment();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// A test of the windowed game: skipped where the desktop platform is not built, with
// a folder of its own (centurion-PREFIX-PID) that is kept when the test fails, so its
// screenshots and layouts can be looked at.
class WindowGameTest : public ::testing::Test {
 protected:
  explicit WindowGameTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
#if !defined(CENTURION_DESKTOP_BUILT)
    GTEST_SKIP() << "the desktop platform is not built (CENTURION_DESKTOP is off)";
#endif
    dir_ = std::filesystem::temp_directory_path() / ("centurion-" + prefix_ + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty() && !HasFailure()) std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace centurion::testing
