#pragma once
// Draws a mission's 3D view on the bound target: the arena with its sky, soldiers
// and effects from the camera, then the weapon in view in front of everything.
// The arena's generated pictures are uploaded when they change, and its fixed boxes
// once per arena.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "desktop/ArenaScene.h"
#include "desktop/BoxRenderer.h"
#include "desktop/ViewWeapon.h"

namespace centurion::desktop {

// Where the camera was and what it held: all a frame's 3D view needs besides the arena.
struct ViewShot {
  glm::mat4 view{1.f}, projection{1.f};
  glm::vec3 eye{0.f}, forward{0.f, 0.f, 1.f};
  ViewWeaponState weapon;
};

class ArenaView {
 public:
  ArenaView() : renderer_(std::make_unique<BoxRenderer>()) {}

  // Whether the view can be drawn here, and why not (the shader that failed).
  bool ok() const { return renderer_->ok(); }
  const std::string& error() const { return renderer_->error(); }
  void Draw(const ArenaScene& arena, const ViewShot& shot);

 private:
  std::unique_ptr<BoxRenderer> renderer_;
  std::uint32_t uploaded_ = 0;
  std::uint64_t fixedUploaded_ = 0;
};

}  // namespace centurion::desktop
