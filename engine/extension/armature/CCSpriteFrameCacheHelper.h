#pragma once

#include "engine/base/CCDictionary.h"
#include "engine/base/CCRetained.h"

#include <map>
#include <string>

namespace engine2d {
class CCTexture2D;
class CCTextureAtlas;
}  // namespace engine2d

namespace engine2d::extension {

// Loads the sprite sheets armatures draw from into the engine's sprite-frame cache and
// remembers which image each frame lives in, so that every skin cut from one image shares one
// texture atlas and an armature draws them in one call. Main thread only.
class CCSpriteFrameCacheHelper {
public:
    static CCSpriteFrameCacheHelper* sharedSpriteFrameCacheHelper();  // made on first use
    // Ends the singleton and releases its atlases; the frames stay in the sprite-frame cache.
    static void purgeSpriteFrameCacheHelper();

    CCSpriteFrameCacheHelper(const CCSpriteFrameCacheHelper&) = delete;
    CCSpriteFrameCacheHelper& operator=(const CCSpriteFrameCacheHelper&) = delete;

    // Reads the property list and adds its frames over the image's texture. False, with one log
    // line and nothing added, when the list or the image cannot be read.
    bool addSpriteFrameFromFile(const char* plistPath, const char* imagePath);
    // Adds the frames of a sheet dictionary ("metadata"/"format" 0 to 2) over the texture. A
    // frame name the cache already has keeps its frame, but the name is mapped to this image.
    void addSpriteFrameFromDict(CCDictionary* dictionary, CCTexture2D* texture, const char* imagePath);

    // The image recorded for a frame name; empty for a name no sheet of this helper listed.
    std::string getDisplayImagePath(const char* displayName) const;
    // The one atlas of an image, made on first request over the texture cache's texture. Null
    // when the image cannot be loaded (or the path is empty).
    CCTextureAtlas* getTextureAtlasWithImagePath(const char* imagePath);
    // The atlas of the image a frame lives in; null for a frame no sheet of this helper listed.
    CCTextureAtlas* getTextureAtlas(const char* displayName);
    // The one atlas of a texture, made on first request; null for a null texture. Skins whose
    // frames came into the sprite-frame cache some other way share atlases through it.
    CCTextureAtlas* getTextureAtlasWithTexture(CCTexture2D* texture);

private:
    CCSpriteFrameCacheHelper();
    ~CCSpriteFrameCacheHelper();

    std::map<std::string, std::string> m_displayImageMap;  // frame name -> image path
    // One atlas per texture; each atlas retains its texture, so a key never dangles.
    std::map<CCTexture2D*, CCRetained<CCTextureAtlas>> m_textureAtlases;
};

}  // namespace engine2d::extension
