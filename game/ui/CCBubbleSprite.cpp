/*
 * Builds a bubble sprite from a cached frame name. A null name or a missing frame gives null and a
 * warning.
 */
#include "game/ui/CCBubbleSprite.h"

#include "engine/base/CCLog.h"

CCBubbleSprite* CCBubbleSprite::create(const char* frameName) {
    CCBubbleSprite* bubble = engine2d::ccCreateWith(new CCBubbleSprite(), [&](CCBubbleSprite* sprite) {
        return frameName && sprite->initWithSpriteFrameName(frameName);
    });
    // The log prints an empty name when the frame name is null.
    if (!bubble) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "bubble", "no sprite frame '%s'", frameName ? frameName : "");
    }
    return bubble;
}
