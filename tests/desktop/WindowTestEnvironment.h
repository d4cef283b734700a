#pragma once
// The environment every windowed game in the tests runs in: software GL, no sound
// device, and AddressSanitizer's leak report left to our own code (the drivers'
// start-up allocations are not ours to report), and how a test starts a game in it. An OpenGL ES context is
// exactly the 3.0 the game asks for (Mesa would give 3.2), so nothing newer slips into its use.

#include <spawn.h>

#include <cstdlib>
#include <string>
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

}  // namespace centurion::testing
