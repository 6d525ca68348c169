/*
 * Picks the HUD class from the world's play mode, using the guided frame for the single-player
 * modes while a guide is active. It builds the frame through ccCreateWith, with init followed by
 * attachToWorld.
 */
#include "game/foundation/GuideStepManager.h"
#include "game/play/DoubleGameFrame.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/GuideGameFrame.h"
#include "game/play/SingleGameFrame.h"

namespace Brivel {

GameFrame* createGameFrame(GameWorld* world) {
    if (!world) return nullptr;
    GameFrame* frame = nullptr;
    switch (world->playMode) {
    case kStoryMode:
    case kCoinLevelMode:
    case kBossLevelMode:
    case kGuidedMode:
    case kEndlessMode:
        if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) {
            frame = new GuideGameFrame();
        } else {
            frame = new SingleGameFrame();
        }
        break;
    case kVersusMode: frame = new DoubleGameFrame(); break;
    default:
        // The face-to-face HUD stays switched off; no other mode has a HUD.
        return nullptr;
    }
    // attachToWorld runs only after init has returned true. The frame comes back only when both
    // succeed.
    return engine2d::ccCreateWith(frame, [world](GameFrame* made) { return made->init() && made->attachToWorld(world); });
}

}  // namespace Brivel
