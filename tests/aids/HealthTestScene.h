/*
 * Builds the scene as JSON text, with a few values spliced in from an options struct, so that each
 * test changes only what it is about. The components find their widgets and weapons by object
 * path, so renaming or moving an object means changing the paths in the fields and in the tests
 * too.
 */
#pragma once
// A small mission HUD for the health and grenade tests: the HUD widgets, one logic
// object with the three HUD components, and a player of the FPS framework with four
// weapons (a magazine rifle, a bow and a grenade without magazine, a knife).

#include <string>

namespace centurion::test {

struct HudOptions {
  // When false, the player is still in the scene but inactive, so a test can switch it on later.
  bool playerActive = true;
  bool withGrenadeScript = true;
  // Changes only which weapon the script looks for; the Grenade object itself keeps number 10. So
  // 15 picks the bow, and 42 matches no weapon.
  int grenadeWeaponNumber = 10;  // the Gernade_Script's weaponNumber
  // Rounds the weapon holds before the script adds the stored ones.
  int grenadeOwnAmmo = 0;
  bool buttonInteractable = false;
};

inline std::string HudScene(const HudOptions& o = {}) {
  // The fragment brings its own leading comma because it follows the last component of HudLogic.
  // Left empty, it keeps the list valid JSON.
  const std::string grenadeScript =
      o.withGrenadeScript
          ? R"(, {"class": "Gernade_Script", "fields": {"RemainingGrenades": "Canvas/HUD/Grenades",
                               "weaponNumber": )" +
                std::to_string(o.grenadeWeaponNumber) + "}}"
          : "";
  // Booleans are written out as words, since std::to_string would turn them into 1 or 0. Rifle is
  // the one weapon given bulletsPerClip and bulletsLeft, so its shots come out of a magazine.
  return R"({"objects": [
  {"name": "Canvas", "children": [{"name": "HUD", "children": [
    {"name": "HealthText", "label": {"text": "100"}},
    {"name": "HealthButton", "button": {"interactable": )" +
         std::string(o.buttonInteractable ? "true" : "false") +
         R"(, "onClick": ["HealthButton_Script.addhealth"]}},
    {"name": "Packs", "label": {"text": "-"}},
    {"name": "Bar", "slider": {"min": 0, "max": 1, "value": 0}},
    {"name": "BarFill", "image": {}},
    {"name": "Grenades", "label": {"text": "-"}}]}]},
  {"name": "HudLogic", "components": [
    {"class": "HealthButton_Script", "fields": {"HealthButton": "Canvas/HUD/HealthButton",
                                                "RemainingHealthPacks": "Canvas/HUD/Packs"}},
    {"class": "HealthSlider_script", "fields": {"Healthtext": "Canvas/HUD/HealthText",
        "healthSlider": "Canvas/HUD/Bar", "sliderImage": "Canvas/HUD/BarFill"}})" +
         grenadeScript + R"(]},
  {"name": "Player", "active": )" +
         std::string(o.playerActive ? "true" : "false") +
         R"(, "components": [{"class": "FPSPlayer", "fields": {
      "healthTextPath": "/Canvas/HUD/HealthText", "levelLoadFadePath": ""}}],
   "children": [{"name": "Camera", "components": [{"class": "CameraControl", "fields": {"weaponObj": "Player/Camera/Weapons"}}],
     "children": [{"name": "Weapons", "components": [{"class": "PlayerWeapons"}], "children": [
       {"name": "Rifle", "components": [{"class": "WeaponBehavior", "fields": {
           "weaponNumber": 11, "ammo": 90, "bulletsPerClip": 30, "bulletsLeft": 30}}]},
       {"name": "Bow", "components": [{"class": "WeaponBehavior", "fields": {"weaponNumber": 15, "ammo": 12}}]},
       {"name": "Knife", "components": [{"class": "WeaponBehavior", "fields": {"weaponNumber": 13, "meleeSwing": true}}]},
       {"name": "Grenade", "components": [{"class": "WeaponBehavior", "fields": {"weaponNumber": 10, "ammo": )" +
         std::to_string(o.grenadeOwnAmmo) + R"(}}]}]}]}]}]})";
}

}  // namespace centurion::test
