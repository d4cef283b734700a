/*
 * Assembles one running game: it builds the world, then the services around it, hooks the store
 * and the GUI stack into the world's frame, and publishes them through services(). The GUI in
 * charge is the back of a shared stack, which UseGui pushes to and its handle removes from.
 * Destruction follows a fixed order and leaves services() empty.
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
  storeCommit_ = world_->AddEndOfFrameHook([store] { store->CommitPoint(); });
  storeFlush_ = world_->AddSceneChangeHook([store] { store->Flush(); });
  GuiStack* guis = guis_.get();
  guiPass_ =
      world_->AddGuiPassHooks([guis] { guis->back().beginPass(); }, [guis] { guis->back().endPass(); });

  Services& s = services();
  s.engine = world_.get();
  s.prefs = store_.get();
  s.levels = levels_.get();
  s.ads = ads_.get();
  s.fps = fps_.get();
  HeadlessGui* headless = gui_.get();
  headlessGui_ = UseGui(
      *headless, [headless] { headless->BeginPass(); }, [headless] { headless->EndPass(); });
}

Hook Runtime::UseGui(Gui& gui, std::function<void()> beginPass, std::function<void()> endPass) {
  const std::uint64_t id = nextGuiId_++;
  guis_->push_back({id, &gui, std::move(beginPass), std::move(endPass)});
  services().gui = &gui;
  return Hook([weak = std::weak_ptr<GuiStack>(guis_), id] {
    const std::shared_ptr<GuiStack> guis = weak.lock();
    if (!guis) return;
    // Removal goes by id, so handles may be dropped in any order: with 0, 1 and 2 stacked,
    // dropping 1 leaves 2 in charge.
    std::erase_if(*guis, [id](const GuiInCharge& g) { return g.id == id; });
    // The headless GUI goes last, with the runtime: the stack is never empty before.
    services().gui = guis->empty() ? nullptr : guis->back().gui;
  });
}

Runtime::~Runtime() {
  store_->Flush();
  // The scene goes while the services are still there for anything it calls.
  world_.reset();
  // headlessGui_ is released after this body; with the stack gone its weak pointer no longer
  // locks, so it leaves services() alone.
  guis_.reset();
  services() = Services{};
}

}  // namespace centurion::rt
