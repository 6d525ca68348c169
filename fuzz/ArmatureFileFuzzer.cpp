#include "fuzz/FuzzGL.h"
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/base/CCDictionary.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"

#include <string>
#include <vector>

namespace brivelfuzz {
namespace {

using namespace engine2d;
using namespace engine2d::extension;

// The bytes as the export file of that name, read through the armature data manager; then
// every armature it stored is built (its sprites in a GL context) and plays its first movement
// for a second. The stores, the reader (which reads each path once) and the caches are emptied
// again afterwards.
int readArmatureFile(const char* fileName, const std::uint8_t* data, std::size_t size) {
    useGLContext();
    const FuzzSession session;
    FuzzSession::writeArchive(fileName, data, size);
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfo(fileName);
    std::vector<std::string> names;
    for (const CCDictElement* element : *manager->getArmatureDatas()) names.emplace_back(element->getStrKey());
    for (const std::string& name : names) {
        CCArmature* armature = CCArmature::create(name);
        if (armature == nullptr) continue;
        armature->getAnimation()->playByIndex(0);
        for (int step = 0; step < 4; ++step) armature->update(0.25f);
        armature->cleanup();  // as when it leaves a scene: the scheduler lets go of it
    }
    CCDataReaderHelper::purgeDataReaderHelper();
    CCArmatureDataManager::purgeArmatureDataManager();
    CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    return 0;
}

}  // namespace

int fuzzArmatureJson(const std::uint8_t* data, std::size_t size) {
    return readArmatureFile("hero.ExportJson", data, size);
}

int fuzzArmatureXml(const std::uint8_t* data, std::size_t size) {
    return readArmatureFile("hero.xml", data, size);
}

}  // namespace brivelfuzz
