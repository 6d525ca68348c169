#pragma once

#include "engine/core/CCNode.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

// An animated theme background: a small node tree its owner adds above the background picture
// and drives with play (the next burst of motion) and hide. It schedules nothing of its own.
class IBgEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    virtual void play() = 0;
    virtual void hide() = 0;
};

// The effect of a type: 0 space (without meteors), 1 Egypt, 2 ocean, 3 flower, 4 city, 5 forest,
// 6 west city; null for any other type. Autoreleased.
IBgEffect* createBgEffect(int type, engine2d::CCNode* owner, int width, int height, int count);

}  // namespace Brivel
