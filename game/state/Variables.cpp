#include "game/state/Variables.h"

#include "game/state/VariableSnapshot.h"
#include "platform/Registry.h"

namespace centurion {
namespace {

// The start values as the declarations give them, taken while the program starts,
// before any game code can have changed them.
const VariableSnapshot kStartValues = [] {
  VariableSnapshot start;
  start.Take();
  return start;
}();

}  // namespace

void Variables::ResetToDefaults() { kStartValues.Restore(); }

void Variables::Register(Registry& registry) {
  ClassBuilder<Variables> variables = registry.Class<Variables>("Variables");
  ForEach(
      [&](std::string_view name, auto& variable) { variables.StaticField(std::string(name), &variable); });
}

}  // namespace centurion
