/*
 * Builds the world first and the services around it, joins them with hooks and publishes them
 * through services(), then takes them down with the service table cleared last.
 */
#include "runtime/Runtime.h"

#include "platform/Services.h"

namespace centurion::rt {

Runtime::Runtime(WorldOptions options, const Registry& registry, std::unique_ptr<StoreBackend> backend,
                 PrefStoreOptions storeOptions)
    : registry_(registry) {
  world_ = std::make_unique<World>(std::move(options), registry);
  World* world = world_.get();
  store_ = std::make_unique<PrefStore>(
      std::move(backend), [world](LogLevel level, std::string text) { world->Log(level, text); },
      std::move(storeOptions));
  levels_ = std::make_unique<LevelServiceImpl>(*world_, *store_);
  ads_ = std::make_unique<SimulatedAds>(*world_);
  gui_ = std::make_unique<HeadlessGui>();
  fps_ = std::make_unique<FpsFrameworkImpl>(*world_);

  PrefStore* store = store_.get();
  HeadlessGui* gui = gui_.get();
  // Ties the store to the frame loop: a commit point at the end of a frame, a flush on a scene
  // change.
  world_->AddEndOfFrameHook([store] { store->CommitPoint(); });
  world_->AddSceneChangeHook([store] { store->Flush(); });
  world_->SetGuiPassHooks([gui] { gui->BeginPass(); }, [gui] { gui->EndPass(); });

  Services& s = services();
  s.engine = world_.get();
  s.prefs = store_.get();
  s.levels = levels_.get();
  s.ads = ads_.get();
  s.gui = gui_.get();
  s.fps = fps_.get();
}

Runtime::~Runtime() {
  // Comes before the reset because the store's log callback writes through a raw World pointer.
  store_->Flush();
  // The scene goes while the services are still there for anything it calls.
  world_.reset();
  services() = Services{};
}

}  // namespace centurion::rt
