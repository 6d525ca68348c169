/*
 * Fills a CCImage with RGBA8888 pixels from one of three sources: encoded bytes, raw pixels, or
 * UTF-8 text drawn by the shared TextRasterizer. Encoded bytes go through decode, which sends WebP
 * to decodeWebp, raw data to initWithRawData and every other format to decodePlatform. Both
 * decoders run the installed ImageCodec with a pixel limit from maxDecodedPixels and hand a
 * successful DecodedImage to adopt. Every init operation starts with reset, so a failure leaves no
 * pixels and all sizes 0. Text is measured line by line in measureText, padded for stroke and
 * shadow, then drawn into a zeroed buffer.
 */
#include "engine/graphics/CCImage.h"

#include "engine/base/CCLog.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/FileSource.h"
#include "engine/graphics/DecodedImage.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace engine2d {

namespace {

// This is 2^31 = 2147483648 pixels, used as the measuring limit in place of a box side of 0 or
// less, so such a side wraps nothing.
constexpr std::int64_t kNoLimit = std::int64_t{1} << 31;  // the measuring limit of a side of 0
constexpr std::int64_t kMaxSide = kMaxImageSide;

struct TextSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Each line feed starts a line measured on its own; the widest gives the width and the
// heights add up.
TextSize measureText(TextRasterizer& rasterizer, TextRasterizer::Font& font,
                     std::string_view text, std::int64_t boxWidth, std::int64_t boxHeight) {
    const std::int64_t maxWidth = boxWidth > 0 ? boxWidth : kNoLimit;
    const std::int64_t maxHeight = boxHeight > 0 ? boxHeight : kNoLimit;
    TextSize size;
    std::size_t start = 0;
    while (true) {
        // Worked through "ab\ncd": the first pass measures "ab" (end 2). The second starts at 3,
        // finds no line feed and passes npos as the count, so substr takes the rest, "cd". A
        // trailing line feed gives one more, empty line whose measured height still counts.
        const std::size_t end = text.find('\n', start);
        const TextRasterizer::Size line = rasterizer.measure(
            font, text.substr(start, end == std::string_view::npos ? end : end - start), maxWidth,
            maxHeight);
        size.width = std::max<std::int64_t>(size.width, line.width);
        size.height += line.height;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return size;
}

// Float arguments turned into whole pixels without undefined conversions.
int truncatedPixels(float value) {
    // NaN would make the clamp and the cast undefined, so it counts as 0. Any other value,
    // infinities included, is clamped to plus or minus kMaxSide, and the cast then truncates
    // toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -float(kMaxSide), float(kMaxSide)));
}

TextRasterizer::Align horizontalAlign(CCImageTextAlign align) {
    // Only the low nibble counts. 2 is right and 3 is centre, while 1 and every other value give
    // left: 0x32 gives right and 0x21 left.
    switch (align & 0x0F) {
        case 2:
            return TextRasterizer::Align::Right;
        case 3:
            return TextRasterizer::Align::Centre;
        default:
            return TextRasterizer::Align::Left;
    }
}

}  // namespace

std::size_t CCImage::maxDecodedPixels() {
    // A side of 0 or less is treated as unknown, so the configuration's cap stands in. The square
    // is formed in size_t, so 4096 gives 16777216 pixels without int overflow, and the result
    // never exceeds kMaxImagePixels.
    int side = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    if (side <= 0) side = CCConfiguration::getMaxTextureSizeCap();
    return std::min(std::size_t(side) * std::size_t(side), kMaxImagePixels);
}

void CCImage::reset() {
    m_pData.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitsPerComponent = 0;
    m_bHasAlpha = false;
    m_bPreMulti = false;
}

bool CCImage::initWithImageFile(const char* path, CCImageFormat format) {
    reset();
    if (path == nullptr) return false;
    FileSource* files = FileSource::shared();
    const std::string fullPath = files->fullPathForFilename(path);
    unsigned long size = 0;
    // The buffer from getFileData is held by a unique_ptr and freed with delete[] on every return.
    const std::unique_ptr<unsigned char[]> data(files->getFileData(fullPath.c_str(), "rb", &size));
    if (!data) return false;  // the file utilities said why
    // This reason is for a file that read as 0 bytes, where decode is skipped. Called with sides
    // of 0, each failing path of decode replaces it with its own.
    std::string why = "the file is empty";
    if (size > 0 && decode(data.get(), static_cast<long>(size), format, 0, 0, 8, why)) return true;
    ccLog(LogLevel::Warning, "image", "cannot decode '%s': %s", path, why.c_str());
    return false;
}

bool CCImage::initWithImageData(const void* data, long length, CCImageFormat format, int width,
                                int height, int bitsPerComponent) {
    // The reason is discarded and nothing is logged.
    std::string why;
    return decode(data, length, format, width, height, bitsPerComponent, why);
}

bool CCImage::decode(const void* data, long length, CCImageFormat format, int width, int height,
                     int bitsPerComponent, std::string& why) {
    reset();
    if (data == nullptr || length <= 0) {
        why = "no data";
        return false;
    }
    switch (format) {
        case kCCImageFormatWEBP:
            return decodeWebp(data, length, why);
        // The byte count is checked by division, so no product can overflow. 10 x 5 pixels need
        // 200 bytes; 199 bytes give 199 / 4 / 10 = 4, which is below 5, so they are refused.
        case kCCImageFormatRawData:
            // The pixels must all be there before they are copied.
            if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
                length / 4 / width < height) {
                why = "raw pixels of an impossible size";
                return false;
            }
            return initWithRawData(data, width, height, bitsPerComponent);
        // JPEG, PNG, TIFF and unknown all land here. The length is positive by the check above, so
        // the size_t cast keeps it.
        default:
            return decodePlatform(static_cast<const unsigned char*>(data), static_cast<std::size_t>(length), why);
    }
}

bool CCImage::initWithRawData(const void* data, int width, int height, int bitsPerComponent) {
    reset();
    if (data == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    // The copy is always 4 bytes a pixel; bitsPerComponent is only stored. Both sides are at most
    // kMaxSide, and the product is taken in size_t.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    // The nothrow new turns an allocation failure into a false return instead of an exception, and
    // the image stays empty.
    m_pData.reset(new (std::nothrow) unsigned char[bytes]);
    if (!m_pData) return false;
    std::memcpy(m_pData.get(), data, bytes);
    m_nWidth = static_cast<unsigned short>(width);
    m_nHeight = static_cast<unsigned short>(height);
    m_nBitsPerComponent = bitsPerComponent;
    // m_bPreMulti keeps the false set by reset, so raw colours count as straight alpha.
    m_bHasAlpha = true;
    return true;
}

bool CCImage::initWithWebpData(const void* data, long length) {
    std::string why;
    return decodeWebp(data, length, why);
}

bool CCImage::decodeWebp(const void* data, long length, std::string& why) {
    reset();
    if (data == nullptr || length <= 0) {
        why = "no data";
        return false;
    }
    ImageCodec* codec = ImageCodec::installed();
    if (codec == nullptr) {
        why = "no image decoders are installed";
        return false;
    }
    DecodedImage decoded;
    // The limit is handed to the codec before it decodes.
    decoded.maxPixels = maxDecodedPixels();
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!codec->decodeWebp(bytes, static_cast<std::size_t>(length), decoded)) {
        // The codec's failure text becomes the reason the caller reports.
        why = decoded.failure;
        return false;
    }
    adopt(decoded);
    return true;
}

bool CCImage::decodePlatform(const unsigned char* data, std::size_t length, std::string& why) {
    // Reached only through decode, which has already refused null data and a length of 0 or less.
    ImageCodec* codec = ImageCodec::installed();
    DecodedImage decoded;
    decoded.maxPixels = maxDecodedPixels();
    if (codec == nullptr) {
        why = "no image decoders are installed";
        return false;
    }
    if (!codec->decode(data, length, decoded)) {
        why = decoded.failure;
        return false;
    }
    adopt(decoded);
    return true;
}

bool CCImage::initWithDecodedImage(DecodedImage& decoded) {
    // reset runs first, so a refused picture leaves this image empty while its pixels stay in
    // decoded. A side of 0 or above kMaxSide is refused in the same way as missing pixels.
    reset();
    if (!decoded.pixels || decoded.width == 0 || decoded.height == 0 || decoded.width > kMaxSide ||
        decoded.height > kMaxSide) {
        return false;
    }
    adopt(decoded);
    return true;
}

void CCImage::adopt(DecodedImage& decoded) {
    // The move empties decoded.pixels, so the caller's DecodedImage no longer holds the buffer.
    // Bits per component is always 8 here.
    m_pData = std::move(decoded.pixels);
    m_nWidth = static_cast<unsigned short>(decoded.width);
    m_nHeight = static_cast<unsigned short>(decoded.height);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = true;
    m_bPreMulti = decoded.premultiplied;
}

bool CCImage::initWithString(const char* text, unsigned int width, unsigned int height,
                             CCImageTextAlign align, const char* fontName, int fontSize,
                             float textRed, float textGreen, float textBlue, bool shadow,
                             float shadowOffsetX, float shadowOffsetY, float /*shadowOpacity*/,
                             float shadowBlur, bool stroke, float strokeRed, float strokeGreen,
                             float strokeBlue, float strokeSize) {
    reset();
    if (text == nullptr) return false;
    TextRasterizer* rasterizer = TextRasterizer::shared();
    if (rasterizer == nullptr) return false;
    // A null font name is passed as the empty name, and a font the rasterizer cannot find ends the
    // render.
    TextRasterizer::Font* font =
        rasterizer->findFont(fontName != nullptr ? fontName : "", fontSize);
    if (font == nullptr) return false;

    const std::int64_t boxWidth = width;
    const std::int64_t boxHeight = height;
    const TextSize measured = measureText(*rasterizer, *font, text, boxWidth, boxHeight);

    std::int64_t startY = 0;
    // Vertical placement only matters when the box is taller than the text. High nibble 1 keeps
    // the text at the top, 3 centres it, and 2 or any other value puts it at the bottom. A box 100
    // high with text 40 high leaves room 60, so centring starts at row 30 and bottom placement at
    // row 60.
    if (boxHeight > measured.height) {
        const std::int64_t room = boxHeight - measured.height;
        switch (align >> 4) {
            case 1:
                break;
            case 3:
                startY = room / 2;
                break;
            default:
                startY = room;
                break;
        }
    }
    // Text wider or taller than the box grows the image instead of being cut, so a box side of 0
    // gives exactly the measured size.
    std::int64_t imageWidth = std::max(boxWidth, measured.width);
    std::int64_t imageHeight = std::max(boxHeight, measured.height);

    // Room for the stroke and the shadow.
    int padX = 0;
    int padY = 0;
    // Padding is added once per axis, not on both sides. A stroke size of 2.3 gives a pad of 3,
    // and a shadow offset of (4, -5) then raises it to 4 across and 5 down. Text measured 80 x 20
    // in a 0 x 0 box thus gives an 84 x 25 image.
    if (stroke) {
        padX = padY = std::max(0, truncatedPixels(std::ceil(strokeSize)));
    }
    const int offsetX = truncatedPixels(shadowOffsetX);
    const int offsetY = truncatedPixels(shadowOffsetY);
    if (shadow) {
        padX = std::max(padX, std::abs(offsetX));
        padY = std::max(padY, std::abs(offsetY));
    }
    imageWidth += padX;
    imageHeight += padY;
    // The sides are 16-bit, and the buffer size is an int.
    if (imageWidth <= 0 || imageHeight <= 0 || imageWidth > kMaxSide || imageHeight > kMaxSide ||
        imageWidth * imageHeight > std::numeric_limits<int>::max() / 4) {
        return false;
    }

    const std::size_t bytes = std::size_t(imageWidth) * std::size_t(imageHeight) * 4;
    // The () value-initialises every byte to 0, so pixels the text does not cover stay fully
    // transparent.
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bytes]());
    if (!pixels) return false;

    // Drawing coordinates run down from row padY; a shadow cast upwards (offset y above 0)
    // needs the padding above the text, one cast downwards below it.
    const std::int64_t drawY = shadowOffsetY > 0.0f ? startY : startY - padY;
    TextRasterizer::Rect rect;
    // A shadow cast left (negative x offset) needs the padding on the left, so the text starts at
    // column padX. Otherwise it starts at 0 and the padding lies to the right. Either way the text
    // area is the image less one pad per axis.
    rect.x = shadowOffsetX < 0.0f ? padX : 0;
    rect.y = static_cast<int>(padY + drawY);
    rect.width = static_cast<int>(imageWidth - padX);
    rect.height = static_cast<int>(imageHeight - padY);

    TextRasterizer::Paint paint;
    paint.red = textRed;
    paint.green = textGreen;
    paint.blue = textBlue;
    paint.stroke = stroke;
    paint.strokeRed = strokeRed;
    paint.strokeGreen = strokeGreen;
    paint.strokeBlue = strokeBlue;
    paint.strokeSize = strokeSize;
    paint.shadow = shadow;
    paint.shadowOffsetX = shadowOffsetX;
    paint.shadowOffsetY = shadowOffsetY;
    paint.shadowBlur = shadowBlur;

    TextRasterizer::Canvas canvas;
    canvas.pixels = pixels.get();
    canvas.width = static_cast<int>(imageWidth);
    canvas.height = static_cast<int>(imageHeight);
    // The canvas only points at the buffer, which is still owned here; the pixels move into the
    // image only after drawing.
    rasterizer->draw(*font, text, rect, horizontalAlign(align), paint, canvas);

    m_pData = std::move(pixels);
    m_nWidth = static_cast<unsigned short>(imageWidth);
    m_nHeight = static_cast<unsigned short>(imageHeight);
    m_nBitsPerComponent = 8;
    m_bHasAlpha = true;
    // Rendered text is premultiplied, unlike raw or WebP data.
    m_bPreMulti = true;
    return true;
}

CCSize CCImage::measureString(const char* text, const char* fontName, int fontSize,
                              const CCSize& box) {
    TextRasterizer* rasterizer = TextRasterizer::shared();
    if (text == nullptr || rasterizer == nullptr) return CCSize();
    TextRasterizer::Font* font =
        rasterizer->findFont(fontName != nullptr ? fontName : "", fontSize);
    if (font == nullptr) return CCSize();
    // Box sides of 0 or less, and NaN, become 0, which measureText reads as no limit. Larger
    // values are capped at kNoLimit so the float-to-integer cast stays defined.
    const auto side = [](float value) {
        return value > 0.0f ? static_cast<std::int64_t>(std::min(value, float(kNoLimit))) : 0;
    };
    const TextSize size = measureText(*rasterizer, *font, text, side(box.width), side(box.height));
    return CCSize(static_cast<float>(size.width), static_cast<float>(size.height));
}

}  // namespace engine2d
