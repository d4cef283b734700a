#include "platform/Registry.h"

namespace centurion {

void RegisterState(Registry& registry) {
  (void)registry;
}

void ResetStateStatics() {}

}  // namespace centurion
