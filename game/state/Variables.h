#pragma once
// The player variables: fifteen process-wide values that every scene reads and
// writes by name. Their names are also their keys in the preference store, so they
// are a storage format: keep every name exactly as it is.
//
// They are listed once, below: the declarations give each one its start value, and
// ForEach names them in the same order. The registry's fields, the defaults that
// ResetToDefaults restores and what SavedVariables saves and loads all come from
// these two, so a new variable is one declaration and one line of ForEach.
//
// They take their defaults once per thread and are changed only by the game,
// by SavedVariables::Load and by the main menu's first-run values. Each thread
// that runs a game has its own set (the simulator plays campaigns side by side).

#include <cstdint>
#include <string>
#include <string_view>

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

  // Calls visit(name, variable) for each variable of the calling thread, in
  // declaration order.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    visit(std::string_view("volumeMusic"), volumeMusic);
    visit(std::string_view("volumeSFX"), volumeSFX);
    visit(std::string_view("playerExpereience"), playerExpereience);
    visit(std::string_view("playerMoney"), playerMoney);
    visit(std::string_view("playerMoneyGained"), playerMoneyGained);
    visit(std::string_view("playerExpereinceTillNextLevel"), playerExpereinceTillNextLevel);
    visit(std::string_view("playerLevel"), playerLevel);
    visit(std::string_view("totalHealthPacks"), totalHealthPacks);
    visit(std::string_view("totalGernades"), totalGernades);
    visit(std::string_view("playerName"), playerName);
    visit(std::string_view("moveSpeed"), moveSpeed);
    visit(std::string_view("attackSpeed"), attackSpeed);
    visit(std::string_view("SensitivityValue"), SensitivityValue);
    visit(std::string_view("SmoothnessValue"), SmoothnessValue);
    visit(std::string_view("newData"), newData);
  }

  static void Register(Registry& registry);
  // Back to the start values (tests start every case from a fresh run).
  static void ResetToDefaults();
};

}  // namespace centurion
