#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <string>

namespace engine2d {

class CCTexture2D;

// One picture of a sprite sheet: its rectangle in the texture, whether it is stored turned by
// 90 degrees, and how it was trimmed. Pixel values are kept as read from the sheet; the point
// values are the pixel values divided by the director's content scale factor.
class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame();
    ~CCSpriteFrame() override;

    // Arguments in pixels; the texture may be null.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels,
                                            const CCSize& originalSizeInPixels);

    bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                         const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);
    // No texture is held; getTexture loads the file through the texture cache on demand.
    bool initWithTextureFilename(const char* filename, const CCRect& rectInPixels, bool rotated,
                                 const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

    // A new frame owned by the caller (not autoreleased) sharing this frame's texture.
    CCObject* copyWithZone(CCZone* zone) override;

    // The held texture; else the texture cache's texture for the file name (not stored here);
    // else null.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);  // retains the new, releases the old

    const CCPoint& getOffset() const { return m_obOffset; }             // points
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }  // points, untrimmed
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    bool isRotated() const { return m_bRotated; }
    const CCRect& getRect() const { return m_obRect; }  // points
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

private:
    void setPixelValues(const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                        const CCSize& originalSizeInPixels);

    CCPoint m_obOffset;       // points: trimmed centre relative to the untrimmed centre
    CCSize m_obOriginalSize;  // points: size before the transparent border was cut
    CCRect m_obRectInPixels;  // in the texture, unrotated size
    bool m_bRotated = false;  // stored turned by 90 degrees in the texture
    CCRect m_obRect;          // points
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCRetained<CCTexture2D> m_pobTexture;  // may be null
    std::string m_strTextureFilename;     // used when no texture is held
};

}  // namespace engine2d
