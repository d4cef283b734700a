// Cross-fades of labels and images: step 6 of the frame advances every graphic
// that is fading, and only those.

#include <algorithm>

#include "runtime/World.h"

namespace centurion::rt {

void World::TrackFade(GraphicImpl& graphic) {
  if (std::find(fading_.begin(), fading_.end(), &graphic) == fading_.end()) fading_.push_back(&graphic);
}

void World::AdvanceFades() {
  if (fading_.empty()) return;
  for (GraphicImpl* g : fading_) g->AdvanceFade(deltaTime_, unscaledDeltaTime_);
  std::erase_if(fading_, [](GraphicImpl* g) { return !g->fading(); });
}

}  // namespace centurion::rt
