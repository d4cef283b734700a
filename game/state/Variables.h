#pragma once
// The player variables: fifteen process-wide values that every scene reads and
// writes by name. Their names are also their keys in the preference store, so they
// are a storage format: keep every name exactly as it is.
//
// They take their defaults once per process and are changed only by the game,
// by SavedVariables::Load and by the main menu's first-run values.

#include <cstdint>
#include <string>

namespace centurion {

class Registry;

struct Variables {
  static float volumeMusic;
  static float volumeSFX;
  static std::int32_t playerExpereience;
  static std::int32_t playerMoney;
  static std::int32_t playerMoneyGained;
  static std::int32_t playerExpereinceTillNextLevel;
  static std::int32_t playerLevel;
  static std::int32_t totalHealthPacks;
  static std::int32_t totalGernades;
  static std::string playerName;
  static float moveSpeed;
  static float attackSpeed;
  static float SensitivityValue;
  static float SmoothnessValue;
  static float newData;

  static void Register(Registry& registry);
  // Back to the defaults (tests start every case from a fresh run).
  static void ResetToDefaults();
};

}  // namespace centurion
