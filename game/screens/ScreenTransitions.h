#pragma once

namespace Brivel {

// Scene switches between the screens, in one place, so that a screen not built yet is reached
// through one function. Each replaces the running scene.

// After a confirmed character choice.
void showBigLevelSelect();
// Back from a screen to the start.
void showMainMenu();

}  // namespace Brivel
