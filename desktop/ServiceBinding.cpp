#include "desktop/ServiceBinding.h"

#include "platform/Services.h"

namespace centurion::desktop {

ServiceBinding::ServiceBinding(rt::Runtime& runtime, ImGuiGui& gui, LinkOpener* links) : runtime_(runtime) {
  rt::World& world = runtime.world();
  if (links) world.SetLinkOpener([links](const std::string& url) { links->Open(url); });
  world.SetGuiPassHooks([&gui] { gui.BeginPass(); }, [&gui] { gui.EndPass(); });
  services().gui = &gui;
}

ServiceBinding::~ServiceBinding() {
  rt::World& world = runtime_.world();
  world.SetLinkOpener(nullptr);
  rt::HeadlessGui* headless = &runtime_.gui();
  world.SetGuiPassHooks([headless] { headless->BeginPass(); }, [headless] { headless->EndPass(); });
  services().gui = headless;
}

}  // namespace centurion::desktop
