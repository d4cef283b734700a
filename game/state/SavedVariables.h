#pragma once
// Saves the player variables to the preference store and loads them back, always
// as a whole set: every variable under its own name (or its name followed by a
// slot number), then the completion flag "savedVariable" (or "savedVariable<slot>")
// = 1. A load happens only when that flag holds exactly 1.
//
// The variables are those of Variables::ForEach, in its order. A save of unchanged
// values costs a handful of compares: the keys are resolved to store slots once.

#include <cstdint>
#include <string>
#include <vector>

namespace centurion {

class Registry;

class SavedVariables {
 public:
  static void SaveVariables();
  // The whole-set save, unless it would change nothing: neither the variables nor the
  // store changed since this thread's last whole-set save into this store. Anything
  // else that wrote the store meanwhile (a driver's `pref set` of a variable's key) is
  // overwritten as a save would. For saving every frame.
  static void SaveVariablesIfChanged();
  static void SaveVariables(std::int32_t index);
  static void Load();
  static void Load(std::int32_t index);
  // Removes every key of the store; the variables in memory keep their values.
  static void DeleteAll();
  // The registry's entries as "name:type", in registry order.
  static std::vector<std::string> ReturnType();

  static void Register(Registry& registry);
};

}  // namespace centurion
