#pragma once
// The player variables: fifteen process-wide values that every scene reads and
// writes by name. Their names are also their keys in the preference store, so they
// are a storage format: keep every name exactly as it is.
//
// They take their defaults once per process and are changed only by the game,
// by SavedVariables::Load and by the main menu's first-run values. Each thread
// that runs a game has its own set (the simulator plays campaigns side by side).

#include <cstdint>
#include <string>

namespace centurion {

class Registry;

struct Variables {
  static thread_local float volumeMusic;
  static thread_local float volumeSFX;
  static thread_local std::int32_t playerExpereience;
  static thread_local std::int32_t playerMoney;
  static thread_local std::int32_t playerMoneyGained;
  static thread_local std::int32_t playerExpereinceTillNextLevel;
  static thread_local std::int32_t playerLevel;
  static thread_local std::int32_t totalHealthPacks;
  static thread_local std::int32_t totalGernades;
  static thread_local std::string playerName;
  static thread_local float moveSpeed;
  static thread_local float attackSpeed;
  static thread_local float SensitivityValue;
  static thread_local float SmoothnessValue;
  static thread_local float newData;

  static void Register(Registry& registry);
  // Back to the defaults (tests start every case from a fresh run).
  static void ResetToDefaults();
};

}  // namespace centurion
