#include "engine/graphics/CCTextureCache.h"

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace engine2d {
namespace {

CCTextureCache* s_sharedTextureCache = nullptr;

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Substrings, not endings: "bg.png.jpg" counts as PNG (the decoder looks at the bytes anyway).
CCImageFormat imageFormatForName(const std::string& lowerName) {
    if (contains(lowerName, ".png")) return kCCImageFormatPNG;
    if (contains(lowerName, ".jpg") || contains(lowerName, ".jpeg")) return kCCImageFormatJPEG;
    if (contains(lowerName, ".tif")) return kCCImageFormatTIFF;  // also ".tiff"
    if (contains(lowerName, ".webp")) return kCCImageFormatWEBP;
    return kCCImageFormatUnknown;
}

std::string fullPath(const char* path) { return FileSource::shared()->fullPathForFilename(path); }

}  // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    if (s_sharedTextureCache) s_sharedTextureCache->release();
    s_sharedTextureCache = nullptr;
}

CCTextureCache::CCTextureCache() { m_pTextures.adopt(new CCDictionary()); }

CCTextureCache::~CCTextureCache() = default;

CCTexture2D* CCTextureCache::addImage(const char* path) {
    const std::string key = fullPath(path);
    if (key.empty()) return nullptr;
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return cached;

    const std::string lowerKey = lowerCased(key);
    if (contains(lowerKey, ".pvr")) return addPVRImage(key.c_str());
    if (contains(lowerKey, ".pkm")) return addETCImage(key.c_str());

    auto* image = new CCImage();
    if (!image->initWithImageFile(key.c_str(), imageFormatForName(lowerKey))) {
        image->release();
        return nullptr;
    }
    auto* texture = new CCTexture2D();
    if (texture->initWithImage(image)) {
        m_pTextures->setObject(texture, key);
        texture->release();  // the dictionary's reference is the only one
    } else {
        // Too large for GL: an empty texture, not cached, so a later request tries again. The
        // pool takes the creation reference, which nobody else would give up.
        ccLog(LogLevel::Warning, "texture", "cannot make a texture of '%s': %u x %u pixels is above the maximum of %d",
              path, image->getWidth(), image->getHeight(), CCConfiguration::sharedConfiguration()->getMaxTextureSize());
        texture->autorelease();
    }
    image->release();
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
    if (!path) return nullptr;
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path))) return cached;
    auto* texture = new CCTexture2D();
    if (!texture->initWithPVRFile(fullPath(path).c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, path);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addETCImage(const char* path) {
    if (!path) return nullptr;
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path))) return cached;
    auto* texture = new CCTexture2D();
    if (!texture->initWithETCFile(fullPath(path).c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, path);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addImageWithKey(CCImage* image, const char* key) {
    const std::string fullKey = key ? fullPath(key) : std::string();
    if (!fullKey.empty()) {
        if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullKey))) return cached;
    }
    auto* texture = new CCTexture2D();
    texture->initWithImage(image);
    if (!fullKey.empty()) {
        m_pTextures->setObject(texture, fullKey);
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::getTextureForKey(const char* path) const {
    return static_cast<CCTexture2D*>(m_pTextures->objectForKey(fullPath(path)));
}

void CCTextureCache::removeTextureForKey(const char* path) {
    if (!path) return;
    m_pTextures->removeObjectForKey(fullPath(path));
}

void CCTextureCache::removeUnusedTextures() {
    // Collect first: removing while walking would invalidate the walk.
    std::vector<std::string> unused;
    for (CCDictElement* element : *m_pTextures) {
        if (element->getObject()->retainCount() == 1) unused.emplace_back(element->getStrKey());
    }
    for (const std::string& key : unused) m_pTextures->removeObjectForKey(key);
}

}  // namespace engine2d
