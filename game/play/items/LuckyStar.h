#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

// The lucky bean that jumps up and plays once; afterwards the effect node stays, empty.
class LuckyStar : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static LuckyStar* create(const engine2d::CCPoint& point);

private:
    bool initAt(const engine2d::CCPoint& point);
    void onMovementEvent(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
};

}  // namespace Brivel
