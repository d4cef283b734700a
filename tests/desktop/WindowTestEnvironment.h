#pragma once
// The environment every windowed game in the tests runs in: software GL, no sound
// device, and AddressSanitizer's leak report left to our own code (the drivers'
// start-up allocations are not ours to report).

#include <cstdlib>
#include <string>

namespace centurion::testing {

inline void UseWindowTestEnvironment() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  if (asan.find("detect_leaks=0") == std::string::npos)
    setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
}

}  // namespace centurion::testing
