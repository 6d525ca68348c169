#pragma once

#include "game/foundation/PlayModes.h"

namespace Brivel {

// Scene switches between the screens, in one place, so that a screen not built yet is reached
// through one function. Each replaces the running scene.

// Story and character select lead here; so do the map's return button and the rounds' ends.
void showBigLevelSelect();
// Back from a screen to the start.
void showMainMenu();
// The level map of the profile's big level and level index.
void showLevelMap();
// The round scene of the round type.
void showRound(RoundType roundType);
// The bubble bonus round of a waypoint of its kind.
void showBonusRound();

}  // namespace Brivel
