/*
 * Initialises the ads service from a scene component; the guard asks the service itself, so it
 * also holds across separate instances of this component.
 */
#include "game/ads/AdsInitialization.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {

void AdsInitialization::Start() {
  if (ads().IsInitialized()) return;
  ads().Initialize(Initialization_ID);
}

void AdsInitialization::Register(Registry& registry) {
  registry.Class<AdsInitialization>("AdsInitialization")
      .Field("Initialization_ID", &AdsInitialization::Initialization_ID);
}

}  // namespace centurion
