#pragma once
// The fight's part of the HUD, drawn over the 3D view: the crosshair (it opens up
// as the weapon kicks), a hit marker (white; larger and red-white for a head shot),
// a red flash at the screen's edges with a wedge pointing at whoever fired when
// the player is hurt, a slow red pulse and a "Low health" line below 30 health, a
// flash from a nearby explosion, and the ammo panel on the HUD's bottom row: a
// picture of the gun in hand with its name, the rounds in the magazine over the
// reserve, and "Reload" or "Reloading" when it matters. When the player dies, the
// moment reads: "Killed in action" and where the killing shot came from, over the
// dimmed view, until the lost screen comes.
//
// Sizes follow the layouts' one rule (LayoutSpec: the window's scale for shapes, the
// text scale for words, never under 14 px); the ammo panel stands where the mission's
// layout puts "Hud/Ammo", on one baseline with the scene's readouts.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "desktop/ArenaScene.h"
#include "desktop/ItemPictures.h"
#include "desktop/LayoutSpec.h"
#include "desktop/ViewWeapon.h"
#include "desktop/WindowFonts.h"
#include "runtime/fps/FpsFrameworkImpl.h"

struct ImDrawList;

namespace centurion::desktop {

struct WeaponReadout {
  std::string name;
  std::int32_t number = 0;
  std::int32_t magazine = 0, reserve = 0;
  bool usesMagazine = false, melee = false;
  bool reloading = false;  // a reload is under way (the gun's own reload time)
};

struct HudView {  // what the overlay needs of the camera, the player and the window
  float width = 0.f, height = 0.f;
  float yaw = 0.f;  // radians, +z towards +x
  glm::vec3 eye{0.f};
  float health = 100.f;
  Rect safe;              // the window less a notch's margins (empty: the whole window)
  float scale = 1.f;      // window pixels per reference pixel
  float textScale = 1.f;  // text pixels per reference pixel
  Rect ammo;              // the layout's place for the ammo panel (empty: the bottom right)
};

class CombatHud {
 public:
  static constexpr float kLowHealth = 30.f;
  // Long enough to be seen at any frame rate.
  static constexpr double kHitMarkerSeconds = 0.2;
  static constexpr double kHurtFlashSeconds = 0.3;
  static constexpr double kHurtWedgeSeconds = 0.6;

  explicit CombatHud(rt::FpsFrameworkImpl& framework) : framework_(framework) {}

  // The player's weapon by number (0: the first that is not the grenade), from the
  // framework's weapon list.
  std::optional<WeaponReadout> ReadWeapon(std::int32_t selected) const;
  // The text height in pixels for a reference size at a text scale.
  static float TextPixels(float referencePixels, float textScale);

  // Once a frame: notices reloads and weapon changes of the selected weapon.
  void Update(std::int32_t selected, double now);
  ViewWeaponState ViewState(const CombatFeedback& feedback, double now) const;
  // The flashes, warnings and the ammo panel (beneath the scenes' widgets, so fades
  // and menus cover them).
  void Draw(ImDrawList& draw, const WindowFonts& fonts, ItemPictures& pictures, const HudView& view,
            const CombatFeedback& feedback, double now) const;
  // The least width the ammo panel's rounds need at a text scale (it grows to it).
  static float AmmoWordsWidth(const WindowFonts& fonts, float textScale, float scale);
  // Where the ammo panel stands in a view (the layout check and the touch controls
  // keep clear of it); none while the player holds no weapon.
  std::optional<Rect> AmmoPanel(const HudView& v) const;
  // The crosshair and the hit marker (over everything).
  void DrawCrosshair(ImDrawList& draw, const HudView& v, const CombatFeedback& f, double now) const;
  // The moment of a death, over the scenes' widgets: "Killed in action" and the side
  // the killing shot came from. Returns where the words stand.
  Rect DrawDeath(ImDrawList& draw, const WindowFonts& fonts, const HudView& v, const CombatFeedback& f,
                 double now) const;
  static constexpr const char* kKilledInAction = "Killed in action";

 private:
  void DrawHurt(ImDrawList& draw, const WindowFonts& fonts, const HudView& v, const CombatFeedback& f,
                double now) const;
  void DrawAmmo(ImDrawList& draw, const WindowFonts& fonts, ItemPictures& pictures, const HudView& v) const;

  rt::FpsFrameworkImpl& framework_;
  std::optional<WeaponReadout> weapon_;
  double reloadAt_ = -1e9;
};

}  // namespace centurion::desktop
