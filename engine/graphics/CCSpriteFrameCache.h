#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <set>
#include <string>

namespace engine2d {

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// The process-wide name-to-frame store. Reads sprite-sheet property lists ("metadata"/"format"
// 0 to 3) and answers lookups by frame name or alias. A sheet never replaces a frame that an
// earlier sheet already defined. Main thread only.
class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();  // created on first use
    static void purgeSharedSpriteFrameCache();

    CCSpriteFrameCache();
    ~CCSpriteFrameCache() override;

    bool init();

    // Loads a sheet once: its texture is "textureFileName" of the metadata (relative to the
    // property list), else the property-list name with ".png" in place of its extension. When
    // the list or the texture cannot be read nothing is added and the sheet is not recorded.
    void addSpriteFramesFromPlist(const char* plist);
    // Reads the frames with the given texture; does not record the sheet as loaded.
    void addSpriteFramesFromPlist(const char* plist, CCTexture2D* texture);
    // The texture cache's texture for the image file; nothing when it does not load.
    void addSpriteFramesFromPlist(const char* plist, const char* textureFileName);
    void addSpriteFramesFromDictionary(CCDictionary* dictionary, CCTexture2D* texture);

    // Replaces any frame of that name.
    void addSpriteFrame(CCSpriteFrame* frame, const char* frameName);
    // The frame of that name, else of the frame the alias names, else null.
    CCSpriteFrame* getSpriteFrameByName(const char* name) const;

    // Removes the frame (and the alias, when the name is one) and forgets every loaded sheet,
    // since the cache cannot tell which sheet the frame came from. Null does nothing.
    void removeSpriteFrameByName(const char* name);
    void removeAllSpriteFrames();

private:
    // source names the sheet in log lines.
    void addFrames(CCDictionary* dictionary, CCTexture2D* texture, const char* source);

    CCRetained<CCDictionary> m_pSpriteFrames;         // frame name -> CCSpriteFrame
    CCRetained<CCDictionary> m_pSpriteFramesAliases;  // alias -> CCString holding a frame name
    std::set<std::string> m_loadedFileNames;         // sheets read by the one-argument load
};

}  // namespace engine2d
