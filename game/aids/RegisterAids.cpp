#include "platform/Registry.h"

namespace centurion {

void RegisterAids(Registry& registry) {
  (void)registry;
}

void ResetAidsStatics() {}

}  // namespace centurion
