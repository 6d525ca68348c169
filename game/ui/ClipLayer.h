#pragma once

#include "engine/core/CCLayer.h"

// A layer that clips its children (and itself) to a rectangle with the GL scissor test. The
// rectangle is the axis-aligned box of its two corners in world space, cut to the clip of an
// enclosing clip layer; after the layer is drawn the enclosing clip holds again.
class ClipLayer : public engine2d::CCLayer {
public:
    // Autoreleased, or null when the layer's init fails.
    static ClipLayer* create(const engine2d::CCPoint& origin, const engine2d::CCSize& size);

    void visit() override;

    engine2d::CCSize clipSize;      // points
    engine2d::CCPoint clipOrigin;   // lower-left corner, in the layer's own space
    bool clippingEnabled = true;    // owners switch it directly

private:
    // The clip rectangle in world space.
    engine2d::CCRect clipBox();
};
