#include "platform/Registry.h"

namespace centurion {

void RegisterFrontend(Registry& registry) {
  (void)registry;
}

void ResetFrontendStatics() {}

}  // namespace centurion
