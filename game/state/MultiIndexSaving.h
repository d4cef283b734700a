#pragma once
// Sample screen of the slot save: like PlayerScript, but every save and load
// goes to the numbered slot the user types into the "Load From Index: " field.
//
// The slot text is converted each time it is used; when it is not a whole number
// that save or load does not happen and one error line goes to the log (a
// level-up's changes then stay in memory only).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace centurion {

class Registry;

class MultiIndexSaving : public Component {
 public:
  std::string indexSaveSlot = "0";

  void Start() override;
  void OnGUI() override;
  bool DrawsGui() const override { return true; }

  // Random experience; a level-up is saved at once into the slot.
  void KillMonster();

  static void Register(Registry& r);

 private:
  // The slot number, or nothing after logging why the text is not one.
  std::optional<std::int32_t> SlotIndex() const;
  void SaveToSlot() const;
  void LoadFromSlot() const;
};

}  // namespace centurion
