#include "fuzz/FuzzGL.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/extension/gui/CCSReader.h"
#include "engine/extension/gui/UIActionManager.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"

namespace brivelfuzz {

// The bytes as a UI file: its widget tree is built (its sprites in a GL context), then
// destroyed, and the reader, its helpers and the caches it filled are emptied again.
int fuzzUIFile(const std::uint8_t* data, std::size_t size) {
    using namespace engine2d::extension;
    useGLContext();
    const FuzzSession session;
    FuzzSession::writeArchive("ui/main.json", data, size);
    if (UIWidget* root = CCSReader::sharedReader()->widgetFromFile("ui/main.json")) {
        root->removeFromParentAndCleanup(true);
    }
    UIActionManager::purgeSharedManager();
    UIHelper::purgeSharedHelper();
    CCSReader::purgeSharedReader();
    engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    engine2d::CCTextureCache::purgeSharedTextureCache();
    return 0;
}

}  // namespace brivelfuzz
