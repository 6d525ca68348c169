/*
 * Creates the one shared animation cache on first request and looks animations up by name in its
 * dictionary; purging releases it, so the next request builds a new, empty cache.
 */
#include "engine/graphics/CCAnimationCache.h"

#include "engine/base/CCDictionary.h"
#include "engine/graphics/CCAnimation.h"

namespace engine2d {
namespace {

CCAnimationCache* s_sharedAnimationCache = nullptr;

}  // namespace

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!s_sharedAnimationCache) s_sharedAnimationCache = new CCAnimationCache();
    return s_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    if (s_sharedAnimationCache) s_sharedAnimationCache->release();
    s_sharedAnimationCache = nullptr;
}

CCAnimationCache::CCAnimationCache() { m_pAnimations.adopt(new CCDictionary()); }

CCAnimationCache::~CCAnimationCache() = default;

CCAnimation* CCAnimationCache::getAnimationByName(const char* name) const {
    // A null name returns null without reaching the dictionary.
    if (!name) return nullptr;
    return static_cast<CCAnimation*>(m_pAnimations->objectForKey(name));
}

}  // namespace engine2d
