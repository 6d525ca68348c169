#pragma once

#include "engine/core/CCLayer.h"

namespace Brivel {

// A full-screen state that hosts modules. Every state makes itself the host with
// setCurrentState from its init; the module stack switches its input off while modules cover
// it and on again when the last one closes.
class StateEnableModuleUI : public engine2d::CCLayer {
public:
    StateEnableModuleUI() = default;
    // A state that goes while it is still the host takes its modules with it
    // (setCurrentState(nullptr)), so the stack never points at a freed state.
    ~StateEnableModuleUI() override;

    // Input back on: the last module has closed.
    virtual void enableStateInput() = 0;
    // Input off: a module covers the state.
    virtual void disableStateInput() = 0;

    // The module stack's per-frame timer on its host: releases the closed modules.
    void releasePendingModulesEachFrame(float dt);
};

}  // namespace Brivel
