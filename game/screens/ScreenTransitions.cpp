#include "game/screens/ScreenTransitions.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "game/screens/MainMenuState.h"

namespace Brivel {

void showBigLevelSelect() {
    engine2d::ccLog(engine2d::LogLevel::Warning, "screens", "big-level select is not available");
}

void showMainMenu() { engine2d::CCDirector::sharedDirector()->replaceScene(MainMenuState::scene()); }

}  // namespace Brivel
