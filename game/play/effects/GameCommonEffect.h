#pragma once

#include "engine/core/CCNode.h"
#include "engine/extension/signals/sigslot.h"

namespace Brivel {

class GameEffectDelegate;

// Base of the armature compositions that tell a listener, by name, when they have played to
// their end. Each connects its own handler to the movement events of its armatures; its slot
// holder disconnects them all when the effect goes.
class GameCommonEffect : public engine2d::CCNode, public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    GameEffectDelegate* delegate = nullptr;  // not owned; the creator sets it after create
};

}  // namespace Brivel
