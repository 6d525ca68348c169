/*
 * Builds sprite frames from pixel rectangles, offsets and sizes, and keeps both the pixel values
 * and their point equivalents. A frame either holds its texture or only a file name. getTexture
 * resolves that name through the texture cache each time it is asked. Copies carry the pixel
 * values, the file name and the held texture.
 */
#include "engine/graphics/CCSpriteFrame.h"

#include "engine/core/CCDirector.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"

namespace engine2d {

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels,
                                                bool rotated, const CCPoint& offsetInPixels,
                                                const CCSize& originalSizeInPixels) {
    return ccCreateWith(new CCSpriteFrame(), [&](CCSpriteFrame* frame) {
        return frame->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    });
}

CCSpriteFrame::CCSpriteFrame() = default;

CCSpriteFrame::~CCSpriteFrame() = default;

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
    // The texture is set before the values. setPixelValues does not touch the texture, so the
    // order only matters to subclasses that might.
    setTexture(texture);
    setPixelValues(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels,
                                            const CCSize& originalSizeInPixels) {
    // Drops any held texture, so getTexture falls back to the file name. A null name becomes
    // empty, and getTexture then returns null.
    setTexture(nullptr);
    m_strTextureFilename = filename ? filename : "";
    setPixelValues(rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    return true;
}

void CCSpriteFrame::setPixelValues(const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                                   const CCSize& originalSizeInPixels) {
    // Each point value is the pixel value divided by this factor. For example, a 200x100 pixel
    // rect at scale 2 gives a 100x50 point rect.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    m_obRectInPixels = rectInPixels;
    m_bRotated = rotated;
    m_obOffsetInPixels = offsetInPixels;
    m_obOriginalSizeInPixels = originalSizeInPixels;
    m_obRect = CCRect(rectInPixels.origin.x / scale, rectInPixels.origin.y / scale,
                      rectInPixels.size.width / scale, rectInPixels.size.height / scale);
    m_obOffset = offsetInPixels / scale;
    m_obOriginalSize = originalSizeInPixels / scale;
}

CCObject* CCSpriteFrame::copyWithZone(CCZone*) {
    auto* copy = new CCSpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                  m_obOffsetInPixels, m_obOriginalSizeInPixels);
    // Set after initWithTextureFilename, which clears the texture. When the source holds none, the
    // copy keeps only the file-name fallback.
    copy->setTexture(m_pobTexture);
    return copy;
}

CCTexture2D* CCSpriteFrame::getTexture() {
    if (m_pobTexture) return m_pobTexture;
    if (!m_strTextureFilename.empty()) {
        // The result is not stored, so every call asks the cache again.
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    }
    return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
    // An unchanged texture returns early rather than being released and retained again.
    if (texture == m_pobTexture) return;
    m_pobTexture.reset(texture);
}

}  // namespace engine2d
