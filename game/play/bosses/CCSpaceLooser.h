#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace engine2d {
class CCSprite;
namespace extension {
class CCArmature;
}
}  // namespace engine2d

namespace Brivel {

class CCBossDelegate;

// One laser of the space boss: a vertical beam between two emitters that sweeps right from its
// home until half the round width away, then back; a finger held where the beam passes is
// shocked once per hit point (2 s of round time).
class CCSpaceLooser : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    static CCSpaceLooser* create(CCBossDelegate* world);

    bool initWithWorld(CCBossDelegate* owner);
    void update(float dt) override;
    void checkHit();
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    engine2d::CCSprite* bottomEmitter = nullptr;  // children; null without their art
    engine2d::CCSprite* topEmitter = nullptr;
    engine2d::extension::CCArmature* beam = nullptr;
    engine2d::extension::CCArmature* shock = nullptr;
    engine2d::CCPoint position;
    engine2d::CCPoint lastHit;
    bool startDue = false;
    bool sweeping = false;
    bool returning = false;
    engine2d::CCPoint home;
    float speedFactor = 1.0f;
    float speed = 120.0f;
    bool fingerDown = false;
    int sweepsNeeded = 0;
    int sweepsDone = 1;
    engine2d::CCPoint finger;  // playfield coordinates
    CCBossDelegate* world = nullptr;  // not owned
    bool finished = true;
};

}  // namespace Brivel
