#pragma once
// One running game: the world with its frame loop and every platform service,
// installed where game code finds them (platform/Services.h). One Runtime at a
// time per thread: the services and the game's statics are the thread's own.

#include <memory>

#include "platform/Registry.h"
#include "runtime/LevelServiceImpl.h"
#include "runtime/World.h"
#include "runtime/ads/SimulatedAds.h"
#include "runtime/fps/FpsFrameworkImpl.h"
#include "runtime/gui/HeadlessGui.h"
#include "runtime/store/PrefStore.h"

namespace centurion::rt {

class Runtime {
 public:
  Runtime(WorldOptions options, const Registry& registry, std::unique_ptr<StoreBackend> backend,
          PrefStoreOptions storeOptions = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  World& world() { return *world_; }
  PrefStore& store() { return *store_; }
  LevelServiceImpl& levels() { return *levels_; }
  SimulatedAds& ads() { return *ads_; }
  HeadlessGui& gui() { return *gui_; }
  FpsFrameworkImpl& fps() { return *fps_; }
  const Registry& registry() const { return registry_; }

 private:
  const Registry& registry_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<LevelServiceImpl> levels_;
  std::unique_ptr<SimulatedAds> ads_;
  std::unique_ptr<HeadlessGui> gui_;
  std::unique_ptr<FpsFrameworkImpl> fps_;
};

}  // namespace centurion::rt
