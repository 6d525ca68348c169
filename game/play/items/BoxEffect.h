#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace engine2d::extension {
class CCArmature;
}

namespace Brivel {

class ItemEffectWorld;
class PlacedObject;

// The treasure chest that opens over its object, hands its content to the world and goes. The
// content kinds are the world's: 0 coins, 1 time, 2 obstacle, 3 bomb, 4 lucky bean.
class BoxEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased; hides the chest object's sprite.
    static BoxEffect* create(const engine2d::CCPoint& point, PlacedObject* chestObject, ItemEffectWorld* world,
                             int contentKind);

private:
    bool initWith(const engine2d::CCPoint& point, PlacedObject* chestObject, ItemEffectWorld* world, int contentKind);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

    ItemEffectWorld* world_ = nullptr;
    engine2d::extension::CCArmature* armature_ = nullptr;  // child, or null once opened
    PlacedObject* chestObject_ = nullptr;
    int contentKind_ = 0;
};

}  // namespace Brivel
