/*
 * Draws one frame from the scene's current state, sending textures and fixed boxes to the renderer
 * only when their version numbers differ from the last ones uploaded.
 */
#include "desktop/ArenaView.h"

namespace centurion::desktop {

void ArenaView::Draw(const ArenaScene& arena, const ViewShot& shot) {
  const ArenaTextures& textures = arena.textures();
  if (textures.version != uploaded_) {
    renderer_->SetTextures(textures.floor, textures.wall, textures.crate);
    uploaded_ = textures.version;
  }
  if (arena.fixedVersion() != fixedUploaded_) {
    renderer_->SetFixedBoxes(arena.fixedBoxes());
    fixedUploaded_ = arena.fixedVersion();
  }
  renderer_->Begin(shot.view, shot.projection, shot.eye, arena.look());
  // Without a weapon name there is nothing in hand, so just the soldiers and effects are drawn.
  if (shot.weapon.name.empty())
    renderer_->DrawBoxes(arena.movingBoxes());
  else
    renderer_->DrawBoxes(arena.movingBoxes(), ViewWeapon::Build(shot.weapon, shot.eye, shot.forward));
  renderer_->End();
}

}  // namespace centurion::desktop
