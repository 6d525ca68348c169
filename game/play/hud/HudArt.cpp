/*
 * Looks up a named frame in the shared sprite frame cache and wraps it in a new sprite, returning
 * null when the cache lacks the frame.
 */
#include "game/play/hud/HudArt.h"

#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"

namespace Brivel {

engine2d::CCSprite* hudFrameSprite(const std::string& frameName) {
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName.c_str());
    return frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace Brivel
