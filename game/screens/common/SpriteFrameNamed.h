#pragma once

#include "engine/graphics/CCSpriteFrameCache.h"

#include <string>

namespace Brivel {

// The cached sprite frame of the name; null when the cache has none.
inline engine2d::CCSpriteFrame* frameNamed(const std::string& name) {
    return engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name.c_str());
}

}  // namespace Brivel
