#pragma once

#include "engine/core/CCCallFunc.h"

namespace Brivel {

// An action that calls one step of the effect, so a sequence can run the effect's steps in turn.
template <class Effect>
engine2d::CCFiniteTimeAction* callStep(Effect* effect, void (Effect::*step)()) {
    return engine2d::CCCallFunc::create(effect, static_cast<engine2d::CCCallFuncSelector>(step));
}

}  // namespace Brivel
