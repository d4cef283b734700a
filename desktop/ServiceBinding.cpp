/*
 * Lends the game the window's GUI passes and link opener; the lambdas refer to gui and links, so
 * both must outlive the binding.
 */
#include "desktop/ServiceBinding.h"

namespace centurion::desktop {

ServiceBinding::ServiceBinding(rt::Runtime& runtime, ImGuiGui& gui, LinkOpener* links)
    : runtime_(runtime),
      guiInCharge_(runtime.UseGui(
          gui, [&gui] { gui.BeginPass(); }, [&gui] { gui.EndPass(); })) {
  if (links) runtime.world().SetLinkOpener([links](const std::string& url) { links->Open(url); });
}

ServiceBinding::~ServiceBinding() { runtime_.world().SetLinkOpener(nullptr); }

}  // namespace centurion::desktop
