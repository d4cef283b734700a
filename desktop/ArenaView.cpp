/*
 * Feeds one frame to the box renderer: textures first if stale, then the boxes between Begin and
 * End.
 */
#include "desktop/ArenaView.h"

namespace centurion::desktop {

void ArenaView::Draw(const ArenaScene& arena, const glm::mat4& view, const glm::mat4& projection,
                     glm::vec3 eye, glm::vec3 forward, const ViewWeaponState& weapon) {
  const ArenaTextures& textures = arena.textures();
  // Both counters start at 0, so nothing is uploaded until the arena first bumps its version.
  if (textures.version != uploaded_) {
    renderer_->SetTextures(textures.floor, textures.wall, textures.crate);
    uploaded_ = textures.version;
  }
  renderer_->Begin(view, projection, eye, arena.look());
  if (weapon.name.empty())
    renderer_->DrawBoxes(arena.boxes());
  else
    renderer_->DrawBoxes(arena.boxes(), ViewWeapon::Build(weapon, eye, forward));
  renderer_->End();
}

}  // namespace centurion::desktop
