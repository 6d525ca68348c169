/*
 * Scene switches go through replaceWith, which leaves the running scene in place when a scene
 * factory returns null; the round and bonus-round switches only log a warning and change no scene.
 */
#include "game/screens/ScreenTransitions.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "game/screens/BigLevelSelectScene.h"
#include "game/screens/GameMapScene.h"
#include "game/screens/MainMenuState.h"

namespace Brivel {

namespace {

void replaceWith(engine2d::CCScene* next) {
    if (next) engine2d::CCDirector::sharedDirector()->replaceScene(next);
}

}  // namespace

void showBigLevelSelect() { replaceWith(BigLevelSelectScene::scene()); }

void showMainMenu() { replaceWith(MainMenuState::scene()); }

// Declared in ResultLayerRoutes.h rather than in ScreenTransitions.h.
void showLevelMap() { replaceWith(GameMapScene::scene()); }

void showRound(int roundType) {
    engine2d::ccLog(engine2d::LogLevel::Warning, "screens", "the round scene (type %d) is not available", roundType);
}

void showBonusRound() {
    engine2d::ccLog(engine2d::LogLevel::Warning, "screens", "the bonus round is not available");
}

}  // namespace Brivel
