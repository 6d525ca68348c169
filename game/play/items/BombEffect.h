#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

#include <utility>

namespace Brivel {

class ItemEffectWorld;
class MyArmature;
class PlacedObject;

// The bomb obstacle: lights its fuse, burns in a loop, takes the object it covers off the field
// and fades out; at the fade's end it asks the world to remove the oldest bomb.
class BombEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased; the art variant follows the world's theme; sound 509 now, 510 after 0.7 s.
    static BombEffect* create(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                              ItemEffectWorld* world, float rotation);
    // For the bubble round: no world, no object, the given art variant (1 to 3); sound 509 only.
    static BombEffect* createForBonusRound(const engine2d::CCPoint& point, float fadeDuration, float rotation,
                                           int variant);

    // The animation only: a bomb keeps fading while the round is paused.
    void pause();
    void resume();
    void removeArmature();  // every child

    const engine2d::CCPoint& getDropPoint() const { return position_; }
    // The object still under the drop, which the effect forgets; null once it was taken off.
    PlacedObject* takeCoveredObject() { return std::exchange(coveredObject_, nullptr); }
    MyArmature* getArmature() const { return armature_; }

private:
    bool initWith(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                  ItemEffectWorld* world, float rotation, int variant);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void playFuseSound();
    void askWorldToRemove(float dt);

    engine2d::CCPoint position_;
    ItemEffectWorld* world_ = nullptr;
    MyArmature* armature_ = nullptr;  // child, or null once removed
    PlacedObject* coveredObject_ = nullptr;
    bool guideTalkShown_ = false;
};

}  // namespace Brivel
