#pragma once

#include "engine/core/CCLayer.h"

// A layer that clips its children (and itself) to a rectangle with the GL scissor test. The
// rectangle is the axis-aligned box of its two corners in world space; it is not intersected
// with an enclosing clip, and the scissor test is off again after the layer is drawn.
class ClipLayer : public engine2d::CCLayer {
public:
    // Autoreleased, or null when the layer's init fails.
    static ClipLayer* create(const engine2d::CCPoint& origin, const engine2d::CCSize& size);

    void visit() override;

    engine2d::CCSize clipSize;      // points
    engine2d::CCPoint clipOrigin;   // lower-left corner, in the layer's own space
    bool clippingEnabled = true;    // owners switch it directly
};
