#include "game/screens/common/ScreenTransitions.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "game/foundation/PlayModes.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/entry/MainGameState.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/menu/MainMenuState.h"

namespace Brivel {

namespace {

void replaceWith(engine2d::CCScene* next) {
    if (next) engine2d::CCDirector::sharedDirector()->replaceScene(next);
}

}  // namespace

void showBigLevelSelect() { replaceWith(BigLevelSelectScene::scene()); }

void showMainMenu() { replaceWith(MainMenuState::scene()); }

void showLevelMap() { replaceWith(GameMapScene::scene()); }

// The world's set-up logs the round: only it knows whether the round starts or a kept result
// reopens.
void showRound(RoundType roundType) { replaceWith(MainGameState::scene(roundType)); }

void showBonusRound() {
    engine2d::ccLog(engine2d::LogLevel::Info, "screens", "the bubble round starts");
    replaceWith(BubblePlayState::scene());
}

}  // namespace Brivel
