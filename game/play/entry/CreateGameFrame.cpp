/*
 * Picks the HUD class for a world's play mode and builds it. The five single-player modes get the
 * guide HUD while the guide is active and the single HUD otherwise. Versus gets the two-player
 * HUD, and any other mode gets none.
 */
#include "game/play/entry/CreateGameFrame.h"

#include "game/foundation/GuideStepManager.h"
#include "game/play/guide/GuideGameFrame.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/SingleGameFrame.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/world/GameWorld.h"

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
        // The guide's state is read when the frame is made, so the choice holds for the whole
        // round.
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
    // The frame counts as made only when both init and attachToWorld succeed.
    return engine2d::ccCreateWith(frame, [world](GameFrame* made) { return made->init() && made->attachToWorld(world); });
}

}  // namespace Brivel
