/*
 * Keeps the singleton that stores armature, animation and texture records in three dictionaries by
 * name, and passes file loading on to the reader and sprite-sheet helpers. Every entry point that
 * calls checkMainThread asserts that it runs on the thread that built the manager; data loaded in
 * the background reaches the stores only through addDataBatch. The file entry points set
 * m_autoLoadSpriteFile before calling the reader.
 */
#include "engine/extension/armature/CCArmatureDataManager.h"

#include "engine/extension/armature/ArmatureDataBatch.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/NamedRecordStore.h"

#include <cassert>

namespace engine2d::extension {

namespace {

// Null until the first sharedArmatureDataManager call, and null again after
// purgeArmatureDataManager.
CCArmatureDataManager* s_sharedManager = nullptr;

template <class Record>
void storeAll(CCDictionary& records, std::vector<std::pair<std::string, CCRetained<Record>>>& entries,
              const char* kind) {
    // Each entry is stored under its staged name; the staged list is then cleared, so the batch
    // ends empty and gives up its own handles only after the dictionary holds the records.
    for (auto& entry : entries) storeNamedRecord(records, entry.second, entry.first, kind);
    entries.clear();
}

}  // namespace

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager() {
    if (!s_sharedManager) {
        auto* manager = new CCArmatureDataManager();
        // A failed init releases the new manager and returns null, leaving the pointer unset so
        // the next call tries again.
        if (!manager->init()) {
            manager->release();
            return nullptr;
        }
        s_sharedManager = manager;
    }
    return s_sharedManager;
}

void CCArmatureDataManager::purgeArmatureDataManager() {
    // Released rather than deleted; with no singleton this is a no-op.
    if (s_sharedManager) s_sharedManager->release();
    s_sharedManager = nullptr;
}

// The thread that constructs the manager becomes the only one checkMainThread accepts.
CCArmatureDataManager::CCArmatureDataManager() : m_mainThread(std::this_thread::get_id()) {}

// Leaves the reader alone: ending the manager must not make a reader singleton.
CCArmatureDataManager::~CCArmatureDataManager() { removeAllRecords(); }

bool CCArmatureDataManager::init() { return true; }

void CCArmatureDataManager::checkMainThread() const {
    // Checked by assert only, so builds with NDEBUG skip the check.
    assert(std::this_thread::get_id() == m_mainThread &&
           "CCArmatureDataManager: main thread only; a loader hands its records over with addDataBatch");
}

void CCArmatureDataManager::addArmatureData(std::string_view id, CCArmatureData* armatureData) {
    checkMainThread();
    assert(armatureData && "CCArmatureDataManager::addArmatureData: the record must not be null");
    storeNamedRecord(m_armatureDatas, armatureData, id, "armature");
}

CCArmatureData* CCArmatureDataManager::getArmatureData(std::string_view id) const {
    checkMainThread();
    return static_cast<CCArmatureData*>(m_armatureDatas.objectForKey(id));
}

void CCArmatureDataManager::addAnimationData(std::string_view id, CCAnimationData* animationData) {
    checkMainThread();
    assert(animationData && "CCArmatureDataManager::addAnimationData: the record must not be null");
    storeNamedRecord(m_animationDatas, animationData, id, "animation");
}

CCAnimationData* CCArmatureDataManager::getAnimationData(std::string_view id) const {
    checkMainThread();
    return static_cast<CCAnimationData*>(m_animationDatas.objectForKey(id));
}

void CCArmatureDataManager::addTextureData(std::string_view id, CCTextureData* textureData) {
    checkMainThread();
    assert(textureData && "CCArmatureDataManager::addTextureData: the record must not be null");
    storeNamedRecord(m_textureDatas, textureData, id, "texture");
}

CCTextureData* CCArmatureDataManager::getTextureData(std::string_view id) const {
    checkMainThread();
    return static_cast<CCTextureData*>(m_textureDatas.objectForKey(id));
}

void CCArmatureDataManager::addDataBatch(ArmatureDataBatch& batch) {
    checkMainThread();
    storeAll(m_armatureDatas, batch.m_armatures, "armature");
    storeAll(m_animationDatas, batch.m_animations, "animation");
    storeAll(m_textureDatas, batch.m_textures, "texture");
}

void CCArmatureDataManager::addArmatureFileInfo(const char* configFilePath) {
    checkMainThread();
    // Set before the reader runs: true here means the sheets the file lists load with it, while
    // the three-argument form sets false and loads its one given sheet after the read.
    m_autoLoadSpriteFile = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
}

void CCArmatureDataManager::addArmatureFileInfo(const char* imagePath, const char* plistPath,
                                                const char* configFilePath) {
    checkMainThread();
    m_autoLoadSpriteFile = false;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

void CCArmatureDataManager::addArmatureFileInfoAsync(const char* configFilePath, CCObject* target,
                                                     CCScheduleSelector selector) {
    checkMainThread();
    m_autoLoadSpriteFile = true;
    CCDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync(configFilePath, target, selector);
}

void CCArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath) {
    checkMainThread();
    CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

void CCArmatureDataManager::removeAll() {
    // Besides emptying the stores, this clears the reader's list of files already read, so a later
    // addArmatureFileInfo with the same path reads the file again.
    removeAllRecords();
    CCDataReaderHelper::sharedDataReaderHelper()->clearLoadedFiles();
}

void CCArmatureDataManager::removeAllRecords() {
    checkMainThread();
    // Removing the records from each dictionary drops the dictionary's references; a record still
    // held elsewhere stays alive.
    m_armatureDatas.removeAllObjects();
    m_animationDatas.removeAllObjects();
    m_textureDatas.removeAllObjects();
}

// A pointer into the manager itself, valid as long as the manager lives.
CCDictionary* CCArmatureDataManager::getArmatureDatas() { return &m_armatureDatas; }

CCDictionary* CCArmatureDataManager::getAnimationDatas() { return &m_animationDatas; }

CCDictionary* CCArmatureDataManager::getTextureDatas() { return &m_textureDatas; }

}  // namespace engine2d::extension
