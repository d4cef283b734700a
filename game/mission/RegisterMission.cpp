#include "platform/Registry.h"

namespace centurion {

void RegisterMission(Registry& registry) {
  (void)registry;
}

void ResetMissionStatics() {}

}  // namespace centurion
