#pragma once

#include "engine/base/CCRetained.h"
#include "engine/graphics/CCSprite.h"

namespace Brivel {

class ObjectInfo;

// One bubble of the bubble round: the bubble picture carrying an object's picture, rising and
// swaying. The state owns the record; the record holds one reference to its sprite, which
// leaves its parent when the record goes.
class RisingBubble {
public:
    static constexpr float kSize = 64.0f;  // points across

    // Carries the object, or one drawn from the library (never a time bonus or a lucky bean)
    // when none is given. Without a library the bubble carries nothing and has no sprite.
    explicit RisingBubble(const ObjectInfo* carried = nullptr);
    ~RisingBubble();
    RisingBubble(const RisingBubble&) = delete;
    RisingBubble& operator=(const RisingBubble&) = delete;

    bool alive = true;        // until it bursts or rises out of the screen
    float swayClock = 0.0f;   // seconds since the sway last turned
    int swayDirection = 1;    // +1 or -1
    engine2d::CCSprite* picture = nullptr;  // the object's picture, a child of sprite
    engine2d::CCRetained<engine2d::CCSprite> sprite;  // "buble.png"
    const ObjectInfo* object = nullptr;  // owned by the library

    int kind() const;  // the object's kind; ordinary without an object
};

// Whether the two objects have the same name (pack and picture); false when either is null.
bool sameObjectName(const ObjectInfo* a, const ObjectInfo* b);

}  // namespace Brivel
