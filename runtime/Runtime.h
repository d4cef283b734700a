#pragma once
// One running game: the world with its frame loop and every platform service,
// installed where game code finds them (platform/Services.h). One Runtime at a
// time per thread: the services and the game's statics are the thread's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Gui.h"
#include "platform/Registry.h"
#include "runtime/Hooks.h"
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

  // Puts gui in charge of the immediate-mode screens (it is services().gui, and
  // beginPass and endPass bracket the GUI pass) for as long as the handle is kept;
  // then the one in charge before it is again. The headless GUI is the first.
  Hook UseGui(Gui& gui, std::function<void()> beginPass, std::function<void()> endPass);

 private:
  struct GuiInCharge {
    std::uint64_t id;
    Gui* gui;
    std::function<void()> beginPass;
    std::function<void()> endPass;
  };
  using GuiStack = std::vector<GuiInCharge>;

  const Registry& registry_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<LevelServiceImpl> levels_;
  std::unique_ptr<SimulatedAds> ads_;
  std::unique_ptr<HeadlessGui> gui_;
  std::unique_ptr<FpsFrameworkImpl> fps_;
  std::shared_ptr<GuiStack> guis_ = std::make_shared<GuiStack>();
  std::uint64_t nextGuiId_ = 0;
  Hook storeCommit_;
  Hook storeFlush_;
  Hook guiPass_;
  Hook headlessGui_;
};

}  // namespace centurion::rt
