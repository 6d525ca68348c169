#pragma once

#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

class EyePicObjDownEffect;
class ItemEffectWorld;
class PlacedObject;

// The eye item's highlight of a target: an eye opens over it, then a turning light takes over
// (an EyePicObjDownEffect added to the world's board). The world removes both the next time it
// removes a placed object.
class EyePicObjUpEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static EyePicObjUpEffect* create(ItemEffectWorld* world, PlacedObject* target);

    EyePicObjDownEffect* getDownEffect() const { return downEffect_; }
    PlacedObject* getTarget() const { return target_; }

private:
    bool initFor(ItemEffectWorld* world, PlacedObject* target);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    PlacedObject* target_ = nullptr;
    ItemEffectWorld* world_ = nullptr;
    EyePicObjDownEffect* downEffect_ = nullptr;  // on the world's board, not owned
};

}  // namespace Brivel
