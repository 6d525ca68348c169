#pragma once

#include "engine/graphics/CCSprite.h"

// A bubble of the animated backgrounds.
class CCBubbleSprite : public engine2d::CCSprite {
public:
    // The cached sprite frame of that name; autoreleased, or null with one log line when the
    // frame cache has no such frame.
    static CCBubbleSprite* create(const char* frameName);

    bool isShown() { return isVisible(); }
};
