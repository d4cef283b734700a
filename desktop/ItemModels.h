#pragma once
// The 3D shapes of what the player buys, made of boxes in the item's own frame: x to
// the right, y up, z ahead (along a gun's barrel), in metres; a gun's origin is where
// the right hand's index finger meets the trigger guard, a gear item's its centre.
// The weapon in view draws its gun from here (ViewWeapon adds the hands, the kick and
// the flash) and the shop's, the weapon screen's and the HUD's pictures are made from
// here (ItemPictures), so the gun on the shelf is the gun in the hand.
//
// Items go by the names the shop and the weapons carry: "Pistol", "Shotgun", "SMG",
// "Assault Rifle", "Sniper Rifle", "Rocket Launcher"; "Body Armour", "Grenade",
// "Health Pack". A gun of another name is drawn as a generic carbine.

#include <glm/glm.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "desktop/BoxRenderer.h"

namespace centurion::desktop {

struct GunModel {
  float back, front;    // receiver (or slide, or launch tube) from back to front
  float height, width;  // of the receiver
  float barrel;         // barrel beyond the receiver
  float barrelRadius;
  float stock;  // length of the shoulder stock, 0 for none
  bool magazine, pump, twoHandedGrip, scope, tube;
  glm::vec3 hold;   // where the grip sits in the camera's frame, in view
  float pitchKick;  // radians the muzzle climbs at the top of the kick
  float backKick;   // metres the weapon comes back
  glm::vec3 body, trim;
};

// Where an item stands: its frame's origin and axes in the world.
struct ItemFrame {
  glm::vec3 origin{0.f};
  glm::mat3 axes{1.f};
};

// The gun of that name (a generic carbine for a name that is no gun).
const GunModel& GunModelOf(std::string_view name);
// Where shots leave the barrel, in the gun's frame.
glm::vec3 MuzzleOf(const GunModel& gun);
// The gun's boxes; a pistol's slide runs back by slideBack metres as it fires.
void AppendGun(const ItemFrame& frame, const GunModel& gun, float slideBack, std::vector<Box>& out);

// Every item that has a picture, guns first.
std::span<const std::string_view> ItemNames();
// The item's boxes at rest; false (nothing added) for a name that is no item.
bool AppendItem(std::string_view name, const ItemFrame& frame, std::vector<Box>& out);

}  // namespace centurion::desktop
