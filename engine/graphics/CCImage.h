#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d {

struct DecodedImage;

// What the bytes handed to CCImage::initWithImageData are. Only WebP and raw data choose a
// decoder of their own; the others go to the platform decoder, which looks at the bytes.
enum CCImageFormat : int {
    kCCImageFormatJPEG = 0,
    kCCImageFormatPNG = 1,
    kCCImageFormatTIFF = 2,
    kCCImageFormatWEBP = 3,
    kCCImageFormatRawData = 4,  // RGBA8888
    kCCImageFormatUnknown = 5,
};

// Text placement: high nibble vertical (1 top, 3 centre, 2 bottom), low nibble horizontal
// (1 left, 3 centre, 2 right).
enum CCImageTextAlign : std::uint8_t {
    kCCImageAlignTopLeft = 0x11,
    kCCImageAlignTopRight = 0x12,
    kCCImageAlignTop = 0x13,
    kCCImageAlignBottomLeft = 0x21,
    kCCImageAlignBottomRight = 0x22,
    kCCImageAlignBottom = 0x23,
    kCCImageAlignLeft = 0x31,
    kCCImageAlignRight = 0x32,
    kCCImageAlignCenter = 0x33,
};

// A decoded picture in main memory: RGBA8888 pixels, rows top to bottom. Filled from image
// bytes (platform decoder or WebP), raw pixels, or rendered text. Main thread only.
class CCImage : public CCObject {
public:
    CCImage() = default;
    ~CCImage() override = default;

    virtual unsigned short getWidth() { return m_nWidth; }    // pixels
    virtual unsigned short getHeight() { return m_nHeight; }  // pixels
    virtual int getBitsPerComponent() { return m_nBitsPerComponent; }

    // Resolved through the file source and read whole; false, with one log line saying why, when
    // nothing can be read or decoded.
    bool initWithImageFile(const char* path, CCImageFormat format = kCCImageFormatPNG);
    // Raw data (format 4) must hold width x height x 4 bytes. A decoded image larger than a
    // texture of the configuration's maximum texture size (and than 8192 x 8192) is refused
    // before its pixels are allocated. Data carries no name to report: its caller logs.
    bool initWithImageData(const void* data, long length,
                           CCImageFormat format = kCCImageFormatUnknown, int width = 0,
                           int height = 0, int bitsPerComponent = 8);
    // Copies width x height x 4 bytes; the colours are taken as not premultiplied.
    bool initWithRawData(const void* data, int width, int height, int bitsPerComponent = 8);
    // Straight (not premultiplied) alpha.
    bool initWithWebpData(const void* data, long length);
    // Takes the pixels of a picture the image decoders made (on any thread); false, keeping
    // nothing, for one without pixels.
    bool initWithDecodedImage(DecodedImage& decoded);

    // Renders UTF-8 text into a premultiplied image at least as large as the box (pixels, 0 =
    // no limit). Colours are 0-1; shadow opacity is accepted but not used.
    bool initWithString(const char* text, unsigned int width = 0, unsigned int height = 0,
                        CCImageTextAlign align = kCCImageAlignCenter,
                        const char* fontName = nullptr, int fontSize = 0,
                        float textRed = 1.0f, float textGreen = 1.0f, float textBlue = 1.0f,
                        bool shadow = false, float shadowOffsetX = 0.0f,
                        float shadowOffsetY = 0.0f, float shadowOpacity = 0.0f,
                        float shadowBlur = 0.0f, bool stroke = false, float strokeRed = 1.0f,
                        float strokeGreen = 1.0f, float strokeBlue = 1.0f,
                        float strokeSize = 1.0f);

    // The size, in whole pixels, of text drawn in the named font (or the system font) with
    // lines wrapped inside the box (0 = no limit); (0, 0) when no font exists.
    static CCSize measureString(const char* text, const char* fontName, int fontSize,
                                const CCSize& box);

    // The most pixels a decoded image may have: a texture of the largest side the GL context
    // takes (the cap when no context was asked yet), never more than the platform's bound.
    static std::size_t maxDecodedPixels();

    unsigned char* getData() { return m_pData.get(); }  // null until an init succeeds
    std::size_t getDataLen() const { return std::size_t{m_nWidth} * m_nHeight * 4; }
    bool hasAlpha() const { return m_bHasAlpha; }
    bool isPremultipliedAlpha() const { return m_bPreMulti; }

private:
    // The decoders behind the init operations; on failure `why` says what was wrong.
    bool decode(const void* data, long length, CCImageFormat format, int width, int height,
                int bitsPerComponent, std::string& why);
    bool decodeWebp(const void* data, long length, std::string& why);
    bool decodePlatform(const unsigned char* data, std::size_t length, std::string& why);
    void adopt(DecodedImage& decoded);  // takes the pixels
    void reset();  // no data, all sizes 0, flags false

    unsigned short m_nWidth = 0;
    unsigned short m_nHeight = 0;
    int m_nBitsPerComponent = 0;
    std::unique_ptr<unsigned char[]> m_pData;  // width x height x 4 bytes
    bool m_bHasAlpha = false;
    bool m_bPreMulti = false;
};

}  // namespace engine2d
