#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCAction.h"
#include "engine/core/CCNode.h"
#include "engine/extension/signals/sigslot.h"
#include "engine/graphics/CCSprite.h"

namespace Brivel {

class ItemEffectWorld;
class PlacedObject;

// The second half of the eye item: a turning light over the target while the target wiggles,
// both until the world takes the effect away; the target then rests at its own angle again.
class EyePicObjDownEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static EyePicObjDownEffect* create(ItemEffectWorld* world, PlacedObject* target);

    void onExit() override;

private:
    bool initFor(ItemEffectWorld* world, PlacedObject* target);

    engine2d::CCRetained<engine2d::CCSprite> targetSprite_;  // the wiggling sprite
    engine2d::CCRetained<engine2d::CCAction> wiggle_;
    float restRotation_ = 0.0f;  // degrees
};

}  // namespace Brivel
