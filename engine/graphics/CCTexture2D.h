#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <cstddef>
#include <vector>

namespace engine2d {

class CCGLProgram;
class CCImage;
struct CCFontDefinition;

// Layout of a texture's pixels. 16-bit formats are native-order 16-bit words.
enum CCTexturePixelFormat : int {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,  // 3 bytes per pixel in memory
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_PVRTC4 = 8,  // only PVR files carry the PVRTC formats
    kCCTexture2DPixelFormat_PVRTC2 = 9,
};

// One GL texture with what drawing needs from it: format, size in pixels, the part holding the
// picture (content size, max S and max T) and whether its colours are premultiplied by alpha.
class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;  // deletes the GL texture

    virtual CCTexturePixelFormat getPixelFormat() { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() { return m_uPixelsWide; }
    virtual unsigned int getPixelsHigh() { return m_uPixelsHigh; }
    // GL name; 0 without a GL texture. A texture whose upload waits is uploaded first.
    virtual unsigned int getName();
    virtual float getMaxS() { return m_fMaxS; }
    virtual void setMaxS(float maxS) { m_fMaxS = maxS; }
    virtual float getMaxT() { return m_fMaxT; }
    virtual void setMaxT(float maxT) { m_fMaxT = maxT; }
    virtual CCSize getContentSize();  // points: pixels divided by the content scale factor
    virtual CCGLProgram* getShaderProgram() { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);  // retained
    // Binds the texture and makes coordinates outside 0..1 wrap around in both directions, or
    // clamp to the edge (as uploaded) when not repeated.
    void setRepeated(bool repeated);

    // Uploads level 0 from `data`: pixelsWide x pixelsHigh pixels, rows without padding.
    // False, with no GL texture made, only for a format outside the enumeration.
    bool initWithData(const void* data, CCTexturePixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // False for a null image, one without pixels, or one larger than the maximum texture size.
    bool initWithImage(CCImage* image);
    // As initWithImage (the same sizes and alpha, the format chosen with alphaFormat in place
    // of the default alpha format), but the image is kept and its pixels go to GL only when the
    // texture is first needed (getName) or finishUpload is called: a texture nothing draws
    // costs no upload.
    bool initWithImageUploadLater(CCImage* image, CCTexturePixelFormat alphaFormat);
    bool isUploadPending() const { return m_pPendingImage != nullptr; }
    void finishUpload();  // nothing when no upload waits
    // Chooses the format (the default alpha format for images with alpha), converts, uploads.
    bool initWithImagePixels(CCImage* image, unsigned int width, unsigned int height);
    // Renders the UTF-8 text into an image and uploads it. False for an unknown vertical
    // alignment or when the text cannot be rendered.
    bool initWithString(const char* text, const CCFontDefinition& definition);
    bool initWithPVRFile(const char* path);
    bool initWithETCFile(const char* path);  // ETC1 files never load: always false

    CCSize getContentSizeInPixels() const { return m_tContentSize; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }

    static void setDefaultAlphaPixelFormat(CCTexturePixelFormat format);
    static CCTexturePixelFormat getDefaultAlphaPixelFormat();
    static void setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

    // The bytes initWithImagePixels uploads in `format` for `count` pixels of an image, which are
    // RGBA8888 when the image has alpha and packed RGB888 otherwise. I8 and AI88 take the Rec. 601
    // luma of the colour. Empty when the image's bytes are uploaded as they are (RGBA8888 from
    // RGBA, RGB888 from RGB) and for the PVRTC formats, which have no conversion.
    static std::vector<unsigned char> convertImagePixels(const unsigned char* pixels,
                                                         std::size_t count, bool hasAlpha,
                                                         CCTexturePixelFormat format);

private:
    // The format initWithImagePixels chooses for the image: alphaFormat for images with alpha.
    static CCTexturePixelFormat pixelFormatFor(CCImage* image, CCTexturePixelFormat alphaFormat);
    static bool fitsMaxTextureSize(CCImage* image);
    // Level 0 of a new GL texture, replacing the one held; false for a format outside the
    // enumeration.
    bool uploadLevel0(const void* data, CCTexturePixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh);
    // Everything but the GL name: format, sizes, max S and T, no alpha premultiplied, no mipmaps.
    void describe(CCTexturePixelFormat pixelFormat, unsigned int pixelsWide, unsigned int pixelsHigh,
                  const CCSize& contentSize);
    void uploadImage(CCImage* image);  // converts to the texture's format

    CCTexturePixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    unsigned int m_uName = 0;
    float m_fMaxS = 0.0f;  // content width / pixels wide
    float m_fMaxT = 0.0f;  // content height / pixels high
    CCSize m_tContentSize;  // pixels
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    CCRetained<CCGLProgram> m_pShaderProgram;
    CCRetained<CCImage> m_pPendingImage;  // pixels waiting for their upload
};

}  // namespace engine2d
