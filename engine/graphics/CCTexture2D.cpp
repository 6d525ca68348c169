/*
 * Creates OpenGL ES textures from raw pixel data, decoded images, rendered text and PVR files, and
 * records their sizes, pixel format and alpha mode. Image pixels are first repacked by
 * convertImagePixels into the target format, then uploadLevel0 sends level 0 with linear filtering
 * and edge clamping. A texture made by initWithImageUploadLater holds its image until getName is
 * first called, and the upload happens then. Two process-wide settings steer these loads: the
 * default format for images with alpha, and whether PVR files count as premultiplied.
 */
#include "engine/graphics/CCTexture2D.h"

#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCFontDefinition.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTextureETC.h"
#include "engine/graphics/CCTexturePVR.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace engine2d {

namespace {

// Used only by initWithImage and initWithImagePixels; the upload-later path takes its format as an
// argument.
CCTexturePixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_RGBA8888;
bool g_PVRHaveAlphaPremultiplied = false;

struct UploadFormat {
    // Row bytes are width times this over 8. For example, 30 RGB888 pixels give 90 bytes.
    unsigned int bitsPerPixel;  // for row alignment: RGB888 rows are 3 bytes per pixel
    GLenum format;              // also the internal format
    GLenum type;
};

// Indexed by CCTexturePixelFormat; the PVRTC rows upload nothing.
constexpr UploadFormat kUploadFormats[] = {
    {32, GL_RGBA, GL_UNSIGNED_BYTE},
    {24, GL_RGB, GL_UNSIGNED_BYTE},
    {16, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {8, GL_ALPHA, GL_UNSIGNED_BYTE},
    {8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {16, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {16, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {16, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {4, 0, 0},
    {2, 0, 0},
};

// The largest of 8, 4 and 2 that divides the row length. For example, 90 bytes gives 2 and 15
// bytes gives 1, so GL never reads padding past a row's end.
GLint unpackAlignment(unsigned int bytesPerRow) {
    if (bytesPerRow % 8 == 0) return 8;
    if (bytesPerRow % 4 == 0) return 4;
    if (bytesPerRow % 2 == 0) return 2;
    return 1;
}

// Rec. 601 luma, rounded; channels 0-255.
unsigned char luminance(unsigned int r, unsigned int g, unsigned int b) {
    // The +500 rounds to nearest. For example, white (255, 255, 255) gives 255500/1000 = 255.
    return static_cast<unsigned char>((299u * r + 587u * g + 114u * b + 500u) / 1000u);
}

// Writes in host byte order, the order GL reads packed 16-bit pixels from client memory, and needs
// no 2-byte alignment of out.
void putWord(unsigned char* out, std::uint16_t word) { std::memcpy(out, &word, sizeof word); }

// Zero means the format is not produced by convertImagePixels, so the source bytes are uploaded
// unchanged.
unsigned int outputBytesPerPixel(CCTexturePixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888: return 4;
        case kCCTexture2DPixelFormat_RGB888: return 3;
        case kCCTexture2DPixelFormat_A8:
        case kCCTexture2DPixelFormat_I8: return 1;
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_AI88:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1: return 2;
        default: return 0;
    }
}

// Vertical nibble of the image's alignment code; 0 for an unknown alignment.
unsigned int verticalAlignCode(CCTextVAlignment alignment) {
    // These return values form the high nibble of CCImageTextAlign. An unknown alignment returns
    // zero, which initWithString refuses.
    switch (alignment) {
        case kCCVerticalTextAlignmentTop: return 1;
        case kCCVerticalTextAlignmentCenter: return 3;
        case kCCVerticalTextAlignmentBottom: return 2;
        default: return 0;
    }
}

unsigned int horizontalAlignCode(CCTextAlignment alignment) {
    switch (alignment) {
        case kCCTextAlignmentLeft: return 1;
        case kCCTextAlignmentCenter: return 3;
        // Any alignment other than left or centre is given code 2.
        default: return 2;
    }
}

}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    // Zero means no GL texture was made or it is still pending, so nothing is deleted.
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
}

CCSize CCTexture2D::getContentSize() {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // Stored sizes are in pixels. For example, 256 pixels at scale 2 gives 128 points.
    return CCSize(m_tContentSize.width / scale, m_tContentSize.height / scale);
}

unsigned int CCTexture2D::getName() {
    // Performs a pending upload first, so callers always get a usable name or zero.
    finishUpload();
    return m_uName;
}

void CCTexture2D::setRepeated(bool repeated) {
    // Calls getName rather than reading m_uName, so a pending upload happens before the parameters
    // are set. Zero returns early.
    if (getName() == 0) return;
    const GLint wrap = repeated ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
    m_pShaderProgram.reset(program);
}

bool CCTexture2D::uploadLevel0(const void* data, CCTexturePixelFormat pixelFormat,
                               unsigned int pixelsWide, unsigned int pixelsHigh) {
    // Rejects formats outside the rows of kUploadFormats before indexing it.
    if (pixelFormat < kCCTexture2DPixelFormat_RGBA8888 ||
        pixelFormat > kCCTexture2DPixelFormat_PVRTC2) {
        return false;
    }
    const UploadFormat& upload = kUploadFormats[pixelFormat];
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment(pixelsWide * upload.bitsPerPixel / 8));

    // Any earlier texture is deleted, and a new name is made on every upload.
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // PVRTC rows have format 0. They still get a name and parameters but upload no pixels, and the
    // function still returns true.
    if (upload.format != 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format),
                     static_cast<GLsizei>(pixelsWide), static_cast<GLsizei>(pixelsHigh), 0,
                     upload.format, upload.type, data);
    }
    return true;
}

void CCTexture2D::describe(CCTexturePixelFormat pixelFormat, unsigned int pixelsWide,
                           unsigned int pixelsHigh, const CCSize& contentSize) {
    // Resets the premultiplied and mipmap flags. Callers that know the alpha mode must set it
    // after this call.
    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // The fraction of the texture the content covers. For example, 100 content pixels in 128 gives
    // 0.78125; a zero dimension gives 0.
    m_fMaxS = pixelsWide != 0 ? contentSize.width / static_cast<float>(pixelsWide) : 0.0f;
    m_fMaxT = pixelsHigh != 0 ? contentSize.height / static_cast<float>(pixelsHigh) : 0.0f;
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTexture));
}

bool CCTexture2D::initWithData(const void* data, CCTexturePixelFormat pixelFormat,
                               unsigned int pixelsWide, unsigned int pixelsHigh,
                               const CCSize& contentSize) {
    // Drops any image still waiting for upload, so getName cannot later overwrite this data.
    m_pPendingImage.reset();
    if (!uploadLevel0(data, pixelFormat, pixelsWide, pixelsHigh)) return false;
    describe(pixelFormat, pixelsWide, pixelsHigh, contentSize);
    return true;
}

bool CCTexture2D::fitsMaxTextureSize(CCImage* image) {
    // Fails on a null image, an image without pixels, or one wider or taller than the GL maximum.
    if (image == nullptr || image->getData() == nullptr) return false;
    const auto maxSize =
        static_cast<unsigned int>(CCConfiguration::sharedConfiguration()->getMaxTextureSize());
    return image->getWidth() <= maxSize && image->getHeight() <= maxSize;
}

bool CCTexture2D::initWithImage(CCImage* image) {
    if (!fitsMaxTextureSize(image)) return false;
    return initWithImagePixels(image, image->getWidth(), image->getHeight());
}

bool CCTexture2D::initWithImageUploadLater(CCImage* image, CCTexturePixelFormat alphaFormat) {
    if (!fitsMaxTextureSize(image)) return false;
    // Name zero marks the texture as not yet uploaded until finishUpload runs.
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    m_uName = 0;
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    describe(pixelFormatFor(image, alphaFormat), width, height, CCSize(static_cast<float>(width), static_cast<float>(height)));
    // Set after describe, which would otherwise reset it to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    // Retained until finishUpload. The pixel format chosen here is the one used at upload.
    m_pPendingImage.reset(image);
    return true;
}

void CCTexture2D::finishUpload() {
    if (!m_pPendingImage) return;
    // Moving the image out first clears the pending state, so it uploads once, and the local
    // reference keeps it alive during the upload.
    const CCRetained<CCImage> image(std::move(m_pPendingImage));
    uploadImage(image);
}

CCTexturePixelFormat CCTexture2D::pixelFormatFor(CCImage* image, CCTexturePixelFormat alphaFormat) {
    if (image->hasAlpha()) return alphaFormat;
    // An opaque image with 8 or more bits per component becomes RGB888, and fewer become RGB565.
    return image->getBitsPerComponent() >= 8 ? kCCTexture2DPixelFormat_RGB888 : kCCTexture2DPixelFormat_RGB565;
}

void CCTexture2D::uploadImage(CCImage* image) {
    const unsigned int width = image->getWidth();
    const unsigned int height = image->getHeight();
    const std::vector<unsigned char> converted = convertImagePixels(
        image->getData(), std::size_t{width} * height, image->hasAlpha(), m_ePixelFormat);
    // An empty result means the image bytes already match m_ePixelFormat. The return value of
    // uploadLevel0 is not passed on.
    uploadLevel0(converted.empty() ? image->getData() : converted.data(), m_ePixelFormat, width, height);
}

bool CCTexture2D::initWithImagePixels(CCImage* image, unsigned int width, unsigned int height) {
    const CCTexturePixelFormat format = pixelFormatFor(image, g_defaultAlphaPixelFormat);
    const std::vector<unsigned char> converted = convertImagePixels(
        image->getData(), std::size_t{width} * height, image->hasAlpha(), format);
    const bool uploaded =
        initWithData(converted.empty() ? image->getData() : converted.data(), format, width,
                     height, CCSize(static_cast<float>(width), static_cast<float>(height)));
    // Set after initWithData, whose describe call resets it.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return uploaded;
}

std::vector<unsigned char> CCTexture2D::convertImagePixels(const unsigned char* pixels,
                                                           std::size_t count, bool hasAlpha,
                                                           CCTexturePixelFormat format) {
    // Only RGBA into RGBA8888 and RGB into RGB888 need no copy. PVRTC formats, with zero output
    // size, also return empty.
    const bool asTheyAre = (hasAlpha && format == kCCTexture2DPixelFormat_RGBA8888) ||
                           (!hasAlpha && format == kCCTexture2DPixelFormat_RGB888);
    const unsigned int outStride = outputBytesPerPixel(format);
    if (asTheyAre || outStride == 0) return {};

    std::vector<unsigned char> out(count * outStride);
    // One loop per format, so that each compiles to straight-line code.
    const auto convert = [&](auto&& pixel) {
        // Source pixels are 4 bytes with alpha and 3 without; missing alpha reads as 255.
        const unsigned int inStride = hasAlpha ? 4 : 3;
        const unsigned char* in = pixels;
        unsigned char* o = out.data();
        for (std::size_t i = 0; i < count; ++i, in += inStride, o += outStride) {
            pixel(in[0], in[1], in[2], hasAlpha ? in[3] : 255u, o);
        }
    };
    using Byte = unsigned char;
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888:
            convert([](unsigned r, unsigned g, unsigned b, unsigned a, Byte* o) {
                o[0] = Byte(r), o[1] = Byte(g), o[2] = Byte(b), o[3] = Byte(a);
            });
            break;
        case kCCTexture2DPixelFormat_RGB888:
            convert([](unsigned r, unsigned g, unsigned b, unsigned, Byte* o) {
                o[0] = Byte(r), o[1] = Byte(g), o[2] = Byte(b);
            });
            break;
        case kCCTexture2DPixelFormat_RGB565:
            convert([](unsigned r, unsigned g, unsigned b, unsigned, Byte* o) {
                // Keeps the top 5, 6 and 5 bits. For example, white gives 31<<11 | 63<<5 | 31 =
                // 0xFFFF.
                putWord(o, static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3));
            });
            break;
        case kCCTexture2DPixelFormat_RGBA4444:
            convert([](unsigned r, unsigned g, unsigned b, unsigned a, Byte* o) {
                // Keeps the top 4 bits of each channel. For example, (255, 128, 0, 255) gives
                // 0xF80F.
                putWord(o, static_cast<std::uint16_t>((r >> 4) << 12 | (g >> 4) << 8 |
                                                      (b >> 4) << 4 | a >> 4));
            });
            break;
        case kCCTexture2DPixelFormat_RGB5A1:
            convert([](unsigned r, unsigned g, unsigned b, unsigned a, Byte* o) {
                // Alpha becomes one bit: 1 for 128 and above, 0 below.
                putWord(o, static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 3) << 6 |
                                                      (b >> 3) << 1 | a >> 7));
            });
            break;
        case kCCTexture2DPixelFormat_A8:
            convert([](unsigned, unsigned, unsigned, unsigned a, Byte* o) { o[0] = Byte(a); });
            break;
        case kCCTexture2DPixelFormat_I8:
            convert([](unsigned r, unsigned g, unsigned b, unsigned, Byte* o) {
                o[0] = luminance(r, g, b);
            });
            break;
        case kCCTexture2DPixelFormat_AI88:
            convert([](unsigned r, unsigned g, unsigned b, unsigned a, Byte* o) {
                o[0] = luminance(r, g, b);
                o[1] = Byte(a);
            });
            break;
        default:
            break;
    }
    return out;
}

bool CCTexture2D::initWithString(const char* text, const CCFontDefinition& definition) {
    const unsigned int vertical = verticalAlignCode(definition.m_vertAlignment);
    // An unknown vertical alignment fails before any image is made.
    if (vertical == 0) return false;
    // For example, centre with centre gives 3<<4 | 3 = 0x33, and top with left gives 0x11.
    const auto align = static_cast<CCImageTextAlign>(
        vertical << 4 | horizontalAlignCode(definition.m_alignment));

    const CCFontShadow& shadow = definition.m_shadow;
    const CCFontStroke& stroke = definition.m_stroke;
    const CCColor3B fill = definition.m_fontFillColor;
    // Maps 0-255 to 0.0-1.0; for example, 255 gives 1.0.
    const auto channel = [](std::uint8_t byte) { return static_cast<float>(byte / 255.0); };

    auto* image = new CCImage();
    // Disabled shadow and stroke settings are passed as zeros. The dimensions are truncated toward
    // zero through int.
    const bool rendered = image->initWithString(
        text, static_cast<unsigned int>(static_cast<int>(definition.m_dimensions.width)),
        static_cast<unsigned int>(static_cast<int>(definition.m_dimensions.height)), align,
        definition.m_fontName.c_str(), definition.m_fontSize, channel(fill.r), channel(fill.g),
        channel(fill.b), shadow.m_shadowEnabled,
        shadow.m_shadowEnabled ? shadow.m_shadowOffset.width : 0.0f,
        shadow.m_shadowEnabled ? shadow.m_shadowOffset.height : 0.0f,
        shadow.m_shadowEnabled ? shadow.m_shadowOpacity : 0.0f,
        shadow.m_shadowEnabled ? shadow.m_shadowBlur : 0.0f, stroke.m_strokeEnabled,
        stroke.m_strokeEnabled ? channel(stroke.m_strokeColor.r) : 0.0f,
        stroke.m_strokeEnabled ? channel(stroke.m_strokeColor.g) : 0.0f,
        stroke.m_strokeEnabled ? channel(stroke.m_strokeColor.b) : 0.0f,
        stroke.m_strokeEnabled ? stroke.m_strokeSize : 0.0f);
    // The rendered image passes through initWithImage, so the size limit and default alpha format
    // apply to text too.
    const bool loaded = rendered && initWithImage(image);
    image->release();
    return loaded;
}

bool CCTexture2D::initWithPVRFile(const char* path) {
    auto* pvr = new CCTexturePVR();
    if (!pvr->initWithContentsOfFile(path)) return false;  // the reader released itself

    // Called before the reader is released, since m_uName now holds its GL name and this texture's
    // destructor deletes it.
    pvr->setRetainName(true);
    m_pPendingImage.reset();
    if (m_uName != 0) ccGLDeleteTexture(m_uName);
    m_uName = pvr->getName();
    // The PVR content fills the whole texture, so the content size equals the pixel size.
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize =
        CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_bHasPremultipliedAlpha = g_PVRHaveAlphaPremultiplied;
    m_ePixelFormat = pvr->getFormat();
    // A single level means no mipmaps.
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    return true;
}

bool CCTexture2D::initWithETCFile(const char* path) {
    auto* etc = new CCTextureETC();
    const bool loaded = etc->initWithFile(path);
    etc->release();
    return loaded;
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexturePixelFormat format) {
    // Affects later image loads only; textures already made keep their format.
    g_defaultAlphaPixelFormat = format;
}

CCTexturePixelFormat CCTexture2D::getDefaultAlphaPixelFormat() {
    return g_defaultAlphaPixelFormat;
}

void CCTexture2D::setPVRImagesHavePremultipliedAlpha(bool haveAlphaPremultiplied) {
    g_PVRHaveAlphaPremultiplied = haveAlphaPremultiplied;
}

bool CCTexture2D::getPVRImagesHavePremultipliedAlpha() { return g_PVRHaveAlphaPremultiplied; }

}  // namespace engine2d
