#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

// The small puff where an object was taken away: plays once, then drops its armature; the empty
// node stays with its parent.
class DispearEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static DispearEffect* create(const engine2d::CCPoint& position);

    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);

private:
    bool initAt(const engine2d::CCPoint& position);
};

}  // namespace Brivel
