#pragma once
// The window's services in a running game, for as long as the binding lives: its
// immediate-mode GUI takes the world's GUI pass and the game's gui() service, and web
// links go to the desktop's opener (when given). The headless GUI and the recording
// of links alone come back when the binding ends, so the runtime outlives the window.

#include "desktop/ImGuiGui.h"
#include "desktop/LinkOpener.h"
#include "runtime/Runtime.h"

namespace centurion::desktop {

class ServiceBinding {
 public:
  ServiceBinding(rt::Runtime& runtime, ImGuiGui& gui, LinkOpener* links);
  ~ServiceBinding();
  ServiceBinding(const ServiceBinding&) = delete;
  ServiceBinding& operator=(const ServiceBinding&) = delete;

 private:
  rt::Runtime& runtime_;
  rt::Hook guiInCharge_;
};

}  // namespace centurion::desktop
