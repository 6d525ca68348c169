#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

class ItemEffectWorld;

// The broom item's sweep: the broom loops four passes; stars fly after the first, the world's
// obstacles and bombs are cleared at the ends of passes 2, 3 and 4, and the broom goes after
// the fourth (the empty effect node stays).
class CleanEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Autoreleased.
    static CleanEffect* create(ItemEffectWorld* world, const engine2d::CCPoint& point);

private:
    bool initWith(ItemEffectWorld* world, const engine2d::CCPoint& point);
    void onBroomMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                         const char* movementName);
    void onStarMovement(engine2d::extension::CCArmature* armature, engine2d::extension::MovementEventType type,
                        const char* movementName);
    void addStars();

    int loops_ = 0;
    ItemEffectWorld* world_ = nullptr;
    engine2d::CCPoint sweepPoint_;
};

}  // namespace Brivel
