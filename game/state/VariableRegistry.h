#pragma once
// The registry of player variables that SavedVariables walks: one entry per
// variable, in declaration order, with its name (also its store key), its kind and
// where it lives. Adding a player variable means adding its entry to the table in
// SavedVariables.cpp; nothing else in the store changes.

#include <string_view>
#include <vector>

namespace centurion {

// Float, Int and String are stored; the kinds from Bool to Vector3List are known
// but not stored yet; Other is anything else. Either of the last two is skipped
// with an error line on save and on load.
enum class VariableType {
  Float,
  Int,
  String,
  Bool,
  Double,
  Vector2,
  Vector3,
  IntList,
  BoolList,
  FloatList,
  StringList,
  DoubleList,
  Vector2List,
  Vector3List,
  Other
};

struct VariableEntry {
  std::string_view name;
  VariableType type;
  void* value;                // the variable, of the entry's type
  std::string_view typeName;  // as ReturnType and the error lines name it
};

// The entries in registry order.
std::vector<VariableEntry> VariableRegistryEntries();

// Test seam: entries walked after the table, for checking how the store treats
// kinds it does not hold. Pass an empty list to remove them.
void SetExtraVariableEntriesForTesting(std::vector<VariableEntry> entries);

}  // namespace centurion
