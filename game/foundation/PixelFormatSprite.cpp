/*
 * Loads one sprite while the engine's default alpha pixel format is switched to the requested one,
 * then sets it back.
 */
#include "game/foundation/PixelFormatSprite.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LayoutConstants.h"

namespace Brivel {

engine2d::CCSprite* createSpriteWithPixelFormat(const char* file, engine2d::CCTexturePixelFormat format) {
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(format);
    engine2d::CCSprite* sprite = engine2d::CCSprite::create(file);
    // Set back before the null check, so a failed load also leaves the layout constant in place,
    // not the format the caller held before.
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(LayoutConstants::defaultTextureFormat);
    if (!sprite) engine2d::ccLog(engine2d::LogLevel::Warning, "sprite", "cannot load '%s'", file ? file : "");
    return sprite;
}

}  // namespace Brivel
