#pragma once

#include "engine/base/CCDictionary.h"

#include <string_view>
#include <thread>

namespace engine2d::extension {

class ArmatureDataBatch;
class CCAnimationData;
class CCArmatureData;
class CCTextureData;

// The one store of loaded armature data: armature, animation and texture records by name, kept
// until the process ends (or removeAll). A name stored again replaces the earlier record.
//
// Threads: every operation is for the main thread, and lookups take no lock. Records read on a
// background thread never enter the store from there. The loader builds them into an
// ArmatureDataBatch on its own thread, passes the batch to the main thread through its locked
// result queue, and the main thread stores it with addDataBatch: the single point where data
// loaded in the background is handed over. So a record found by a lookup is never replaced or
// released behind the main thread's back.
class CCArmatureDataManager : public CCObject {
public:
    static CCArmatureDataManager* sharedArmatureDataManager();  // made on first use
    static void purgeArmatureDataManager();  // releases the singleton and every record it holds

    ~CCArmatureDataManager() override;
    virtual bool init();

    // Each store retains the record; a record given an empty name is not stored (one log line).
    void addArmatureData(std::string_view id, CCArmatureData* armatureData);
    CCArmatureData* getArmatureData(std::string_view id) const;  // null when never stored
    void addAnimationData(std::string_view id, CCAnimationData* animationData);  // id: the armature's name
    CCAnimationData* getAnimationData(std::string_view id) const;
    void addTextureData(std::string_view id, CCTextureData* textureData);  // id: the image's name
    CCTextureData* getTextureData(std::string_view id) const;

    // Stores everything the batch holds, in the order it was staged (armatures, then animations,
    // then textures), and leaves the batch empty.
    void addDataBatch(ArmatureDataBatch& batch);

    // Reads an export file (once per path) and loads the sprite sheets it lists, which sit
    // beside it ("hero.png" listed in "anim/a.ExportJson" loads "anim/hero.plist" with
    // "anim/hero.png").
    void addArmatureFileInfo(const char* configFilePath);
    // Reads an export file without the sheets it lists, then loads the given sheet.
    void addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    // Queues an export file for the background loader; the listed sheets are loaded when its
    // records arrive, and the target's selector (both may be null) is told the progress of
    // the files queued, 0 to 1, on the main thread. See CCDataReaderHelper.
    void addArmatureFileInfoAsync(const char* configFilePath, CCObject* target = nullptr,
                                  CCScheduleSelector selector = nullptr);
    // Loads a sprite sheet through the armature sheet helper (CCSpriteFrameCacheHelper).
    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);

    // Whether reading an export file also loads the sprite sheets the file lists: set by the
    // last entry point above that reads an export file.
    bool isAutoLoadSpriteFile() const { return m_autoLoadSpriteFile; }

    // Empties the three stores, and lets every export file be read again.
    void removeAll();

    virtual CCDictionary* getArmatureDatas();
    virtual CCDictionary* getAnimationDatas();
    virtual CCDictionary* getTextureDatas();

protected:
    CCArmatureDataManager();

    bool m_autoLoadSpriteFile = false;  // set by the file-loading entry points

private:
    void checkMainThread() const;
    void removeAllRecords();

    CCDictionary m_armatureDatas;  // CCArmatureData by armature name
    CCDictionary m_animationDatas;  // CCAnimationData by armature name
    CCDictionary m_textureDatas;  // CCTextureData by image name
    std::thread::id m_mainThread;  // the thread that made the singleton
};

}  // namespace engine2d::extension
