#pragma once
// The kinds of player variable the store holds, and a test seam for the kinds it
// does not. The game's variables (Variables::ForEach) are all of stored kinds: float,
// int and string. A variable of a kind the store knows but does not hold yet, or of
// a kind it does not know, is skipped with an error line on save and on load.

#include <string_view>
#include <vector>

namespace centurion {

struct UnstoredVariable {
  enum class Kind { NotSavedYet, Invalid };
  std::string_view name;
  std::string_view typeName;  // as ReturnType and the error lines name it
  Kind kind;
};

// Test seam: variables walked after the game's, for checking how saves and loads treat
// kinds the store does not hold. Pass an empty list to remove them.
void SetExtraVariablesForTesting(std::vector<UnstoredVariable> variables);

}  // namespace centurion
