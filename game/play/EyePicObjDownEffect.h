#pragma once

#include "engine/core/CCNode.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

class GameWorld;
class PlacedObject;

// The second half of the eye item: a turning light over the target while the target wiggles,
// both until the world takes the effect away.
class EyePicObjDownEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static EyePicObjDownEffect* create(GameWorld* world, PlacedObject* target);

private:
    bool initFor(PlacedObject* target);
};

}  // namespace Brivel
