#include "tests/e2e/JourneyFixture.h"

#include "game/RegisterGame.h"

namespace centurion::test {

// A new process starts with the variables and statics at their start-of-run values.
void JourneyFixture::ResetGameStaticsForRestart() { ResetGameStatics(); }

}  // namespace centurion::test
