#pragma once

#include "engine/graphics/CCLabelTTF.h"

// A system-font label drawn with its texture repeating in both directions, so that an owner
// moving the texture rectangle past the text's edge scrolls the text round.
class BVScrollLabelTTF : public engine2d::CCLabelTTF {
public:
    // No box, centred, top-aligned; autoreleased, or null when its init fails.
    static BVScrollLabelTTF* create(const char* text, const char* fontName, float fontSize);

    // Drawn on its own (never batched with other sprites), one draw call.
    void draw() override;
};
