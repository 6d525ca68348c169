/*
 * Holds a decoded RGBA8 picture or the reason a decode failed. Decoders call checkSize before
 * asking a library for anything, allocate to get the buffer, fail on any error, and premultiply
 * once the pixels are filled.
 */
#include "engine/graphics/DecodedImage.h"

#include <cstdint>
#include <new>
#include <utility>

namespace engine2d {

bool DecodedImage::checkSize(std::uint32_t pixelsWide, std::uint32_t pixelsHigh) {
    const std::string size = std::to_string(pixelsWide) + " x " + std::to_string(pixelsHigh) + " pixels";
    if (pixelsWide == 0 || pixelsHigh == 0 || pixelsWide > kMaxImageSide || pixelsHigh > kMaxImageSide) {
        return fail(size + ": a side is 0 or above " + std::to_string(kMaxImageSide));
    }
    // Multiplied in 64 bits, so 65535 x 65535 cannot wrap; the SIZE_MAX / 4 test keeps the later *
    // 4 in allocate within size_t.
    const std::uint64_t count = std::uint64_t{pixelsWide} * pixelsHigh;
    if (count > maxPixels || count > SIZE_MAX / 4) {
        return fail(size + ": more than the " + std::to_string(maxPixels) + " an image may have");
    }
    return true;
}

bool DecodedImage::allocate(std::uint32_t pixelsWide, std::uint32_t pixelsHigh) {
    clear();
    if (!checkSize(pixelsWide, pixelsHigh)) return false;
    const std::size_t bytes = std::size_t{pixelsWide} * pixelsHigh * 4;
    // With nothrow, new gives null instead of throwing, and the null becomes a failure reason.
    pixels.reset(new (std::nothrow) unsigned char[bytes]);
    if (!pixels) return fail("out of memory");
    width = pixelsWide;
    height = pixelsHigh;
    return true;
}

void DecodedImage::clear() {
    pixels.reset();
    width = 0;
    height = 0;
    premultiplied = false;
    failure.clear();
}

bool DecodedImage::fail(std::string why) {
    clear();
    failure = std::move(why);  // after clear, which empties it
    return false;
}

void DecodedImage::premultiply() {
    unsigned char* pixel = pixels.get();
    const std::size_t count = std::size_t{width} * height;
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            // Rounded to nearest: 200 with alpha 128 gives (25600 + 127) / 255 = 100.
            pixel[channel] = static_cast<unsigned char>((pixel[channel] * alpha + 127) / 255);
        }
    }
    premultiplied = true;
}

}  // namespace engine2d
