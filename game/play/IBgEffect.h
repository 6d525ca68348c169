#pragma once

#include "engine/core/CCNode.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

// An animated theme background that its owner adds over the background picture and drives.
class IBgEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Shows the next burst of motion.
    virtual void play() = 0;
    // Hides what play showed.
    virtual void hide() = 0;
};

// The background effect of a type (0 space, 1 Egypt, 2 ocean, 3 flower, 4 city, 5 forest,
// 6 west city), autoreleased; null for another type.
IBgEffect* createBgEffect(int type, engine2d::CCNode* owner, int width, int height, int count);

}  // namespace Brivel
