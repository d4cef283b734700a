#pragma once
// The player variables: fifteen process-wide values that every scene reads and
// writes by name. Their names are also their keys in the preference store, so they
// are a storage format: keep every name exactly as it is.
//
// They take their defaults once per thread and are changed only by the game,
// by SavedVariables::Load and by the main menu's first-run values. Each thread
// that runs a game has its own set (the simulator plays campaigns side by side).

#include <cstdint>
#include <string>

namespace centurion {

class Registry;

struct Variables {
  // Defined here with their start values, so no file reaches them through a
  // thread_local wrapper call (which the sanitizer build reports as a null reference).
  static inline thread_local float volumeMusic = 1.f;
  static inline thread_local float volumeSFX = 1.f;
  static inline thread_local std::int32_t playerExpereience = 0;
  static inline thread_local std::int32_t playerMoney = 0;
  static inline thread_local std::int32_t playerMoneyGained = 0;
  static inline thread_local std::int32_t playerExpereinceTillNextLevel = 100;
  static inline thread_local std::int32_t playerLevel = 1;
  static inline thread_local std::int32_t totalHealthPacks = 3;
  static inline thread_local std::int32_t totalGernades = 3;
  static inline thread_local std::string playerName{};
  static inline thread_local float moveSpeed = 1.f;
  static inline thread_local float attackSpeed = 3.f;
  static inline thread_local float SensitivityValue = 0.f;
  static inline thread_local float SmoothnessValue = 0.f;
  static inline thread_local float newData = 0.f;

  static void Register(Registry& registry);
  // Back to the defaults (tests start every case from a fresh run).
  static void ResetToDefaults();
};

}  // namespace centurion
