#pragma once

namespace centurion {

class Registry;

// Binds every game class to the registry; called once at start-up.
void RegisterGame(Registry& registry);

// Puts every process-wide variable and static back to its start-of-run value, so
// that tests in one process start alike.
void ResetGameStatics();

}  // namespace centurion
