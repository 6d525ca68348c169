/*
 * Reads sprite-sheet property lists into a shared store of named frames and aliases.
 * addSpriteFramesFromPlist opens the list and finds its texture, and addFrames then turns each
 * entry of "frames" into a CCSpriteFrame via readFrame, according to the sheet's format. Only the
 * one-argument load records sheet names, and any removal forgets them all. Lookups try a frame
 * name first, then an alias.
 */
#include "engine/graphics/CCSpriteFrameCache.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCTextureCache.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine2d {
namespace {

// Created by sharedSpriteFrameCache, released and cleared by purgeSharedSpriteFrameCache.
CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// Sheet formats: 0 flat numbers, 1 rectangle texts, 2 adds "rotated", 3 sprite keys and aliases.
constexpr int kLastSheetFormat = 3;

// One frame's values as read from a sheet, all in pixels.
struct FrameValues {
    CCRect rect;  // pixels, in the texture
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

const char* text(const CCDictionary& frame, const char* key) { return frame.valueForKey(key)->getCString(); }

// Format 0 uses numeric keys, and its original sizes are made non-negative with abs. Formats 1 and
// 2 parse rectangle, point and size texts, and only format 2 reads "rotated". Format 3 takes only
// the origin of "textureRect" and replaces the size with "spriteSize".
FrameValues readFrame(const CCDictionary& frame, int format) {
    FrameValues values;
    if (format == 0) {
        values.rect =
            CCRect(frame.valueForKey("x")->floatValue(), frame.valueForKey("y")->floatValue(),
                   frame.valueForKey("width")->floatValue(), frame.valueForKey("height")->floatValue());
        values.offset =
            CCPoint(frame.valueForKey("offsetX")->floatValue(), frame.valueForKey("offsetY")->floatValue());
        values.originalSize =
            CCSize(static_cast<float>(std::abs(frame.valueForKey("originalWidth")->intValue())),
                   static_cast<float>(std::abs(frame.valueForKey("originalHeight")->intValue())));
    } else if (format == 1 || format == 2) {
        values.rect = CCRectFromString(text(frame, "frame"));
        values.rotated = format == 2 && frame.valueForKey("rotated")->boolValue();
        values.offset = CCPointFromString(text(frame, "offset"));
        values.originalSize = CCSizeFromString(text(frame, "sourceSize"));
    } else {
        const CCRect textureRect = CCRectFromString(text(frame, "textureRect"));
        values.rect = CCRect(textureRect.origin.x, textureRect.origin.y, 0.0f, 0.0f);
        values.rect.size = CCSizeFromString(text(frame, "spriteSize"));
        values.rotated = frame.valueForKey("textureRotated")->boolValue();
        values.offset = CCPointFromString(text(frame, "spriteOffset"));
        values.originalSize = CCSizeFromString(text(frame, "spriteSourceSize"));
    }
    return values;
}

// The property-list name with ".png" in place of its extension (sheet.plist -> sheet.png); a
// name without an extension gets ".png" appended.
std::string defaultTexturePath(const std::string& plist) {
    const auto dot = plist.rfind('.');
    const auto slash = plist.rfind('/');
    // A dot counts only after the last slash. For example, "a.b/sheet" has none, so it becomes
    // "a.b/sheet.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

}  // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    // Made on first call; init always returns true, so its result is not checked.
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
        s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    // The next sharedSpriteFrameCache call makes a new, empty cache.
    if (s_sharedSpriteFrameCache) s_sharedSpriteFrameCache->release();
    s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache::CCSpriteFrameCache() = default;

CCSpriteFrameCache::~CCSpriteFrameCache() = default;

bool CCSpriteFrameCache::init() {
    m_pSpriteFrames.adopt(new CCDictionary());
    m_pSpriteFramesAliases.adopt(new CCDictionary());
    m_loadedFileNames.clear();
    return true;
}

void CCSpriteFrameCache::addSpriteFramesFromPlist(const char* plist) {
    // Sheets are recorded by the name exactly as passed, so another spelling of the same path
    // reads it again.
    if (!plist || m_loadedFileNames.count(plist) != 0) return;
    FileSource* fileUtils = FileSource::shared();
    CCDictionary* dictionary =
        CCDictionary::newWithContentsOfFile(fileUtils->fullPathForFilename(plist).c_str());
    if (!dictionary) return;

    std::string texturePath;
    if (auto* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"))) {
        const char* textureFileName = text(*metadata, "textureFileName");
        // An empty "textureFileName" leaves the path empty, which selects the default name below.
        if (*textureFileName) texturePath = fileUtils->fullPathFromRelativeFile(textureFileName, plist);
    }
    if (texturePath.empty()) texturePath = defaultTexturePath(plist);

    // Without its texture the sheet stays unrecorded, so a later call tries again.
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addFrames(dictionary, texture, plist);
        m_loadedFileNames.insert(plist);
    }
    dictionary->release();
}

// Loads whether or not the sheet was read before, and records nothing, so repeated calls re-read
// the file. Frames already in the store are still kept.
void CCSpriteFrameCache::addSpriteFramesFromPlist(const char* plist, CCTexture2D* texture) {
    if (!plist) return;
    const std::string path = FileSource::shared()->fullPathForFilename(plist);
    CCDictionary* dictionary = CCDictionary::newWithContentsOfFile(path.c_str());
    if (!dictionary) return;
    addFrames(dictionary, texture, plist);
    dictionary->release();
}

void CCSpriteFrameCache::addSpriteFramesFromPlist(const char* plist, const char* textureFileName) {
    // A null plist is refused by the two-argument load it calls.
    if (!textureFileName) return;
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName)) {
        addSpriteFramesFromPlist(plist, texture);
    }
}

void CCSpriteFrameCache::addSpriteFramesFromDictionary(CCDictionary* dictionary, CCTexture2D* texture) {
    addFrames(dictionary, texture, "a sprite-sheet dictionary");
}

void CCSpriteFrameCache::addFrames(CCDictionary* dictionary, CCTexture2D* texture, const char* source) {
    if (!dictionary) return;
    const auto* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    // A sheet without metadata is read as format 0.
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    // A format this reader does not know would give frames of garbage.
    if (format < 0 || format > kLastSheetFormat) {
        ccLog(LogLevel::Warning, "sprite sheet", "cannot read '%s': format %d is not one of 0 to %d", source, format,
              kLastSheetFormat);
        return;
    }
    const auto* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames) {
        ccLog(LogLevel::Warning, "sprite sheet", "cannot read '%s': it has no \"frames\" dictionary", source);
        return;
    }

    // Counts only entries whose value is not a dictionary. Nameless and already-defined frames are
    // not counted.
    int skipped = 0;
    for (CCDictElement* element : *frames) {
        const char* name = element->getStrKey();
        // A name that starts with a NUL byte reads as empty, which no frame can be stored under.
        if (*name == '\0') {
            ccLog(LogLevel::Warning, "sprite frames", "a frame without a name is skipped");
            continue;
        }
        // A sheet never replaces a frame that an earlier sheet defined.
        if (m_pSpriteFrames->objectForKey(name)) continue;
        const auto* frameDictionary = dynamic_cast<CCDictionary*>(element->getObject());
        if (!frameDictionary) {
            ++skipped;
            continue;
        }

        const FrameValues values = readFrame(*frameDictionary, format);
        // Aliases are read only for format 3 and only for frames not already stored, since
        // duplicates were skipped above.
        if (format == 3) {
            if (auto* aliases = dynamic_cast<CCArray*>(frameDictionary->objectForKey("aliases"))) {
                // One string is shared by every alias of this frame; this local reference is
                // released once the aliases are set.
                auto* frameName = new CCString(name);
                for (CCObject* alias : *aliases) {
                    const auto* aliasText = dynamic_cast<CCString*>(alias);
                    // Non-string and empty entries are skipped without a log line.
                    if (!aliasText || aliasText->length() == 0) continue;
                    if (*aliasText->getCString() == '\0') {
                        ccLog(LogLevel::Warning, "sprite frames",
                              "an alias without a name is skipped (frame '%s')", name);
                        continue;
                    }
                    // An alias of the same name given earlier is replaced, so the last sheet read
                    // decides it.
                    m_pSpriteFramesAliases->setObject(frameName, aliasText->getCString());
                }
                frameName->release();
            }
        }

        // The frame takes the sheet's texture as given, which may be null.
        auto* frame = new CCSpriteFrame();
        frame->initWithTexture(texture, values.rect, values.rotated, values.offset, values.originalSize);
        m_pSpriteFrames->setObject(frame, name);
        // The dictionary keeps the frame alive after this reference is dropped.
        frame->release();
    }
    if (skipped > 0) {
        // Builds a singular or plural message, e.g. "skipped 1 frame that is" or "skipped 3 frames
        // that are".
        ccLog(LogLevel::Warning, "sprite sheet", "'%s': skipped %d frame%s that %s not a dictionary", source, skipped,
              skipped == 1 ? "" : "s", skipped == 1 ? "is" : "are");
    }
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* frameName) {
    if (!frameName) return;
    m_pSpriteFrames->setObject(frame, frameName);
}

CCSpriteFrame* CCSpriteFrameCache::getSpriteFrameByName(const char* name) const {
    if (!name) return nullptr;
    // A frame name wins over an alias spelled the same.
    if (auto* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name))) return frame;
    if (const auto* target = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name))) {
        // An alias whose frame was removed resolves to null.
        return static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(target->getCString()));
    }
    return nullptr;
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name) {
    if (!name) return;
    if (const auto* target = dynamic_cast<CCString*>(m_pSpriteFramesAliases->objectForKey(name))) {
        // Copied first: removing the alias may free the string.
        const std::string frameName = target->getCString();
        m_pSpriteFramesAliases->removeObjectForKey(name);
        // Only this alias goes; other aliases of the same frame stay and then resolve to null.
        m_pSpriteFrames->removeObjectForKey(frameName);
    } else {
        // Aliases that name this frame are kept and then resolve to null.
        m_pSpriteFrames->removeObjectForKey(name);
    }
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeAllSpriteFrames() {
    m_pSpriteFrames->removeAllObjects();
    m_pSpriteFramesAliases->removeAllObjects();
    m_loadedFileNames.clear();
}

}  // namespace engine2d
