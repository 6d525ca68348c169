/*
 * Holds an image of four bytes per pixel, alpha last. allocate clears the image, checks the size
 * with fits and then sizes the buffer. premultiply scales the colour channels by alpha in place.
 */
#include "engine/platform/sdl/DecodedImage.h"

#include <cstdint>
#include <new>

namespace engine2d::platform {

bool DecodedImage::fits(std::uint32_t pixelsWide, std::uint32_t pixelsHigh) const {
    if (pixelsWide == 0 || pixelsHigh == 0 || pixelsWide > kMaxImageSide ||
        pixelsHigh > kMaxImageSide) {
        return false;
    }
    // The product is taken in 64 bits, so it cannot overflow before the comparisons.
    const std::uint64_t count = std::uint64_t{pixelsWide} * pixelsHigh;
    // The SIZE_MAX / 4 bound keeps the byte count, width × height × 4, within size_t.
    return count <= maxPixels && count <= SIZE_MAX / 4;
}

bool DecodedImage::allocate(std::uint32_t pixelsWide, std::uint32_t pixelsHigh) {
    // Cleared first, so a failed allocate leaves an empty image.
    clear();
    if (!fits(pixelsWide, pixelsHigh)) return false;
    const std::size_t bytes = std::size_t{pixelsWide} * pixelsHigh * 4;
    pixels.reset(new (std::nothrow) unsigned char[bytes]);
    if (!pixels) return false;
    width = pixelsWide;
    height = pixelsHigh;
    return true;
}

void DecodedImage::clear() {
    pixels.reset();
    width = 0;
    height = 0;
    premultiplied = false;
}

void DecodedImage::premultiply() {
    unsigned char* pixel = pixels.get();
    const std::size_t count = std::size_t{width} * height;
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        const unsigned alpha = pixel[3];
        for (int channel = 0; channel < 3; ++channel) {
            // Rounded to nearest, for example 200 × 128 + 127 = 25727, and 25727 / 255 = 100.
            pixel[channel] = static_cast<unsigned char>((pixel[channel] * alpha + 127) / 255);
        }
    }
    premultiplied = true;
}

}  // namespace engine2d::platform
