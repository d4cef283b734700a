/*
 * Fills the player's holdings into the designer's words and shows the result on a label. Update
 * runs each frame, but the cache calls Filled only after a change.
 */
#include "game/frontend/WelcomeLine.h"

#include <array>
#include <utility>

#include "game/state/Variables.h"
#include "platform/Registry.h"

namespace centurion {

std::string WelcomeLine::Filled() const {
  const std::array<std::pair<std::string_view, std::int32_t>, 3> holdings{
      {{"{money}", Variables::playerMoney},
       {"{packs}", Variables::totalHealthPacks},
       {"{grenades}", Variables::totalGernades}}};
  std::string out = words;
  // The search resumes at the inserted number; digits contain no mark, so it ends.
  for (const auto& [mark, value] : holdings)
    for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
      out.replace(at, mark.size(), std::to_string(value));
  return out;
}

void WelcomeLine::Update() {
  if (!text) return;
  // The cache compares holdings alone, so new words must empty it.
  if (words != wordsFilled_) {
    wordsFilled_ = words;
    filled_ = {};
  }
  const std::array holdings{Variables::playerMoney, Variables::totalHealthPacks, Variables::totalGernades};
  shown_.Show(text, filled_.For(holdings, [this] { return Filled(); }));
}

void WelcomeLine::Register(Registry& r) {
  r.Class<WelcomeLine>("WelcomeLine").Field("words", &WelcomeLine::words).Field("text", &WelcomeLine::text);
}

}  // namespace centurion
