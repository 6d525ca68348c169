#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"

namespace brivelfuzz {

// The bytes as a sheet's property list, loaded with no texture and with the sheet's own (which
// the archive does not hold), then looked up and removed by a few names.
int fuzzSpriteSheet(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    FuzzSession::writeArchive("sheet.plist", data, size);
    engine2d::CCSpriteFrameCache* cache = engine2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesFromPlist("sheet.plist", static_cast<engine2d::CCTexture2D*>(nullptr));
    cache->addSpriteFramesFromPlist("sheet.plist");
    for (const char* name : {"a.png", "", "frame", "alias"}) {
        cache->getSpriteFrameByName(name);
        cache->removeSpriteFrameByName(name);
    }
    engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    engine2d::CCTextureCache::purgeSharedTextureCache();
    return 0;
}

}  // namespace brivelfuzz
