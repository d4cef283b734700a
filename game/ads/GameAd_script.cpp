/*
 * Shows a promotion panel after a delay and handles its buttons. Start launches waittoshowad,
 * which activates the panel; both link buttons open their address and then go through
 * closeButtonPress, the one place that hides it.
 */
#include "game/ads/GameAd_script.h"

#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr double kShowDelay = 0.5;

}  // namespace

void GameAd_script::Start() { StartCoroutine(waittoshowad()); }

void GameAd_script::closeButtonPress() {
  // With no panel assigned this does nothing, so the link buttons still open their pages.
  if (adpanal) adpanal->SetActive(false);
}

void GameAd_script::GameButtonPress() {
  engine().OpenURL(GameUrl);
  closeButtonPress();
}

void GameAd_script::GameButtonPress1() {
  engine().OpenURL(GameUrl1);
  closeButtonPress();
}

Routine GameAd_script::waittoshowad() {
  co_await WaitForSeconds(kShowDelay);
  // The panel is looked up after the wait, so one assigned during the delay is shown too.
  if (adpanal) adpanal->SetActive(true);
}

void GameAd_script::Register(Registry& r) {
  r.Class<GameAd_script>("GameAd_script")
      .Field("adpanal", &GameAd_script::adpanal)
      .Field("GameUrl", &GameAd_script::GameUrl)
      .Field("GameUrl1", &GameAd_script::GameUrl1)
      .Operation("closeButtonPress", &GameAd_script::closeButtonPress)
      .Operation("GameButtonPress", &GameAd_script::GameButtonPress)
      .Operation("GameButtonPress1", &GameAd_script::GameButtonPress1)
      .Operation("waittoshowad", &GameAd_script::waittoshowad);
}

}  // namespace centurion
