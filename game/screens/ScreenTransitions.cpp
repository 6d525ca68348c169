#include "game/screens/ScreenTransitions.h"

#include "engine/base/CCLog.h"

namespace Brivel {

void showBigLevelSelect() {
    engine2d::ccLog(engine2d::LogLevel::Warning, "screens", "big-level select is not available");
}

void showMainMenu() {
    engine2d::ccLog(engine2d::LogLevel::Warning, "screens", "the main menu is not available");
}

}  // namespace Brivel
