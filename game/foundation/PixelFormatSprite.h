#pragma once

#include "engine/graphics/CCTexture2D.h"

namespace engine2d {
class CCSprite;
}

namespace Brivel {

// A sprite of the image file whose texture is made in `format` (when the texture cache does
// not hold it yet); autoreleased, or null with one log line when the image cannot be loaded.
// The default alpha pixel format is LayoutConstants::defaultTextureFormat afterwards, either way.
engine2d::CCSprite* createSpriteWithPixelFormat(const char* file, engine2d::CCTexturePixelFormat format);

}  // namespace Brivel
