/*
 * Reads sprite-sheet property lists, adds their frames to the engine's sprite-frame cache, and
 * records which image each frame name came from. A display name then leads through the image map
 * to an image path, through the texture cache to a texture, and through m_textureAtlases to the
 * one atlas per texture that skins of that image share. The helper is a lazily made singleton held
 * by a bare pointer, and only purgeSpriteFrameCacheHelper deletes it.
 */
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"

#include <algorithm>
#include <cstdlib>

namespace engine2d::extension {

namespace {

// Set by the first sharedSpriteFrameCacheHelper call. After a purge it is null again, so the next
// call makes a helper with empty maps.
CCSpriteFrameCacheHelper* s_sharedHelper = nullptr;

// Every atlas starts with room for this many quads and grows as skins are added.
constexpr unsigned int kAtlasCapacity = 4;

float frameFloat(const CCDictionary& frame, const char* key) { return frame.valueForKey(key)->floatValue(); }

const char* frameText(const CCDictionary& frame, const char* key) { return frame.valueForKey(key)->getCString(); }

// A frame of the sheet formats this reader takes (0 to 2); null for any other.
CCSpriteFrame* makeFrame(const CCDictionary& values, int format, CCTexture2D* texture) {
    CCRect rect;
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
    // Format 0 keeps each number under its own key; formats 1 and 2 hold rectangles, points and
    // sizes as strings parsed by the FromString helpers.
    if (format == 0) {
        rect = CCRect(frameFloat(values, "x"), frameFloat(values, "y"), frameFloat(values, "width"),
                      frameFloat(values, "height"));
        offset = CCPoint(frameFloat(values, "offsetX"), frameFloat(values, "offsetY"));
        // Original sizes are read as integers and made positive, so -32 yields 32.
        originalSize = CCSize(static_cast<float>(std::abs(values.valueForKey("originalWidth")->intValue())),
                              static_cast<float>(std::abs(values.valueForKey("originalHeight")->intValue())));
    } else if (format == 1 || format == 2) {
        rect = CCRectFromString(frameText(values, "frame"));
        // Only format 2 reads a rotated flag; format 1 frames come out unrotated.
        rotated = format == 2 && values.valueForKey("rotated")->boolValue();
        offset = CCPointFromString(frameText(values, "offset"));
        originalSize = CCSizeFromString(frameText(values, "sourceSize"));
    } else {
        return nullptr;
    }
    // Returned holding the reference from new; the caller releases it after the cache has taken
    // the frame.
    auto* frame = new CCSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    return frame;
}

}  // namespace

CCSpriteFrameCacheHelper* CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper() {
    // Has no lock, so this lazy creation relies on main-thread-only use.
    if (!s_sharedHelper) s_sharedHelper = new CCSpriteFrameCacheHelper();
    return s_sharedHelper;
}

CCSpriteFrameCacheHelper::CCSpriteFrameCacheHelper() = default;

CCSpriteFrameCacheHelper::~CCSpriteFrameCacheHelper() = default;

void CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper() {
    delete s_sharedHelper;
    s_sharedHelper = nullptr;
}

bool CCSpriteFrameCacheHelper::addSpriteFrameFromFile(const char* plistPath, const char* imagePath) {
    if (!plistPath || !imagePath) {
        ccLog(LogLevel::Warning, "armature", "cannot load a sprite sheet: no property list or image given");
        return false;
    }
    // Only the list path is resolved through the file source; the image path goes to the texture
    // cache as given.
    const std::string fullPath = FileSource::shared()->fullPathForFilename(plistPath);
    CCDictionary* dictionary = CCDictionary::newWithContentsOfFile(fullPath.c_str());
    if (!dictionary) {
        ccLog(LogLevel::Warning, "armature", "cannot read sprite sheet '%s': missing or not a property list",
              plistPath);
        return false;
    }
    // The texture is loaded before any frame is read, so a sheet whose image fails adds neither
    // frames nor name mappings.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imagePath);
    if (texture) {
        addSpriteFrameFromDict(dictionary, texture, imagePath);
    } else {
        ccLog(LogLevel::Warning, "armature", "cannot load sprite sheet '%s': image '%s' does not load", plistPath,
              imagePath);
    }
    // The dictionary from newWithContentsOfFile is released here whether or not the image loaded.
    dictionary->release();
    return texture != nullptr;
}

void CCSpriteFrameCacheHelper::addSpriteFrameFromDict(CCDictionary* dictionary, CCTexture2D* texture,
                                                      const char* imagePath) {
    if (!dictionary || !imagePath) return;
    const auto* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    // A sheet without metadata is read as format 0.
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    const auto* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames) return;

    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Every listed name is mapped to the image, including names whose frame is skipped below.
    for (CCDictElement* element : *frames) {
        std::string name = element->getStrKey();
        std::replace(name.begin(), name.end(), '\\', '/');  // sheets made on Windows
        m_displayImageMap[name] = imagePath;
        if (cache->getSpriteFrameByName(name.c_str())) continue;
        const auto* values = dynamic_cast<CCDictionary*>(element->getObject());
        // An entry that is not a dictionary adds no frame but keeps its name mapping.
        if (!values) continue;
        if (CCSpriteFrame* frame = makeFrame(*values, format, texture)) {
            cache->addSpriteFrame(frame, name.c_str());
            // The cache now holds the frame, so makeFrame's reference is dropped.
            frame->release();
        }
    }
}

std::string CCSpriteFrameCacheHelper::getDisplayImagePath(const char* displayName) const {
    if (!displayName) return {};
    const auto found = m_displayImageMap.find(displayName);
    // Returns a copy, which stays valid however the map changes later.
    return found == m_displayImageMap.end() ? std::string() : found->second;
}

CCTextureAtlas* CCSpriteFrameCacheHelper::getTextureAtlasWithImagePath(const char* imagePath) {
    // Also covers the empty path that getDisplayImagePath returns for an unknown name.
    if (!imagePath || !*imagePath) return nullptr;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imagePath);
    if (!texture) {
        ccLog(LogLevel::Warning, "armature", "no texture atlas for '%s': the image does not load", imagePath);
        return nullptr;
    }
    return getTextureAtlasWithTexture(texture);
}

CCTextureAtlas* CCSpriteFrameCacheHelper::getTextureAtlasWithTexture(CCTexture2D* texture) {
    if (!texture) return nullptr;
    // operator[] inserts an empty handle for a new texture, which the lines below either fill or
    // erase.
    CCRetained<CCTextureAtlas>& atlas = m_textureAtlases[texture];
    if (!atlas) {
        // Begins with kAtlasCapacity slots.
        atlas.reset(CCTextureAtlas::createWithTexture(texture, kAtlasCapacity));
        if (!atlas) {
            // Erasing keeps null entries out of the map, so a later call tries to create the atlas
            // again.
            m_textureAtlases.erase(texture);
            return nullptr;
        }
    }
    return atlas;
}

CCTextureAtlas* CCSpriteFrameCacheHelper::getTextureAtlas(const char* displayName) {
    // An unlisted name gives an empty path and therefore null.
    return getTextureAtlasWithImagePath(getDisplayImagePath(displayName).c_str());
}

}  // namespace engine2d::extension
