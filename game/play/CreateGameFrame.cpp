#include "game/foundation/GuideStepManager.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/GuideGameFrame.h"
#include "game/play/SingleGameFrame.h"

namespace Brivel {

GameFrame* createGameFrame(GameWorld* world) {
    if (!world) return nullptr;
    GameFrame* frame = nullptr;
    switch (world->playMode) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 6:
        if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) {
            frame = new GuideGameFrame();
        } else {
            frame = new SingleGameFrame();
        }
        break;
    default:
        // The two-player HUD (mode 7) is not built yet; no other mode has a HUD.
        return nullptr;
    }
    return engine2d::ccCreateWith(frame, [world](GameFrame* made) { return made->init() && made->attachToWorld(world); });
}

}  // namespace Brivel
