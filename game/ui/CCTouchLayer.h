#pragma once

#include "engine/core/CCLayer.h"

// A layer that takes single touches, without swallowing them, at its own touch priority while
// it is on the stage. Its subclass handles the touches.
class CCTouchLayer : public engine2d::CCLayer {
public:
    // Leaves the content size zero (the layer's own init is not run).
    bool init() override;
    void onEnter() override;
    void onExit() override;
};
