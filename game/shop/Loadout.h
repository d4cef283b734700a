#pragma once
// What a player fights with, decided in one place for the shop, the weapon screen,
// the mission and the tools:
//
// - A gun is owned when its sold flag ("IsGunSold" and its number) is exactly 1, or
//   when the gun table gives it to every player (freeFromStart). Nothing else
//   counts: a gun the weapon screen shows locked is never carried into a fight.
// - The gun in hand at a mission's start is the one last chosen on the weapon
//   screen, remembered under kChosenGunKey (a key of the game's own, outside the
//   shop's and the settings' keys). A choice that is not owned (never made, or the
//   store was reset) falls back to the first free gun, else the first owned gun.
// - Body armour (gear item 1) is worn once "IsGearSold1" is 1.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Fps.h"

namespace centurion::loadout {

inline constexpr std::string_view kChosenGunKey = "loadout.gun";

bool GunOwned(const GunData& gun);
// The owned guns' numbers in shop order.
std::vector<std::int32_t> OwnedGuns(const std::vector<GunData>& table);
// The gun in hand at a mission's start; 0 when no gun is owned.
std::int32_t GunInHandAtStart(const std::vector<GunData>& table);
bool ArmourOwned();

}  // namespace centurion::loadout
