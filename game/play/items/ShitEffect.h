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

// The obstacle dropped on the playfield: plays its three drop movements, takes the object it
// covers off the field, then fades out; at the fade's end it asks the world to remove the
// oldest obstacle.
class ShitEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased; the world (may be null) is told of the new obstacle.
    static ShitEffect* create(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                              ItemEffectWorld* world);
    // For the bubble round: no world, no object, the given art variant (1 to 3).
    static ShitEffect* createForBonusRound(const engine2d::CCPoint& point, float fadeDuration, int variant);

    void pause();   // freezes the animation and the fade
    void resume();  // goes on and fades from now on
    void removeArmature();

    const engine2d::CCPoint& getDropPoint() const { return position_; }
    // The object still under the drop, which the effect forgets; null once it was taken off.
    PlacedObject* takeCoveredObject() { return std::exchange(coveredObject_, nullptr); }
    MyArmature* getArmature() const { return armature_; }

private:
    bool initWith(const engine2d::CCPoint& point, float fadeDuration, PlacedObject* coveredObject,
                  ItemEffectWorld* world, int variant);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void askWorldToRemove(float dt);

    engine2d::CCPoint position_;
    ItemEffectWorld* world_ = nullptr;
    MyArmature* armature_ = nullptr;  // child, or null once removed
    float fadeDuration_ = 0.0f;       // seconds
    PlacedObject* coveredObject_ = nullptr;
};

}  // namespace Brivel
