#pragma once
// The shop item of gun 1, sold once under "IsGunSold1".

#include "game/shop/GunShopItem.h"

namespace centurion {

class BuyGun1 : public GunShopItem {
 public:
  BuyGun1() : GunShopItem("IsGunSold1", Kind::ForSale) {}

  // Test operations for buttons of a test set-up; the game itself never calls them.
  void Gun1Equiped();
  // Removes every stored key; the variables in memory keep their values.
  void ResetButton();
  void AddMoney();
  // No lower bound: the balance may go negative.
  void ReduceMoney();
  void ReduceHealth();

  static void Register(Registry& r);
};

}  // namespace centurion
