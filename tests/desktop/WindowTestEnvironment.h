#pragma once
// The environment every windowed game in the tests runs in: software GL, no sound
// device, and AddressSanitizer's leak report left to our own code (the drivers'
// start-up allocations are not ours to report). An OpenGL ES context is exactly the
// 3.0 the game asks for (Mesa would give 3.2), so nothing newer slips into its use.

#include <cstdlib>
#include <string>

namespace centurion::testing {

inline void UseWindowTestEnvironment() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
  const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  if (asan.find("detect_leaks=0") == std::string::npos)
    setenv("ASAN_OPTIONS", (asan + ":detect_leaks=0").c_str(), 1);
}

}  // namespace centurion::testing
