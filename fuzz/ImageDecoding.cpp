/*
 * Runs one image input through a platform decoder and through CCImage, and traps when either
 * reports success without pixel data.
 */
#include "fuzz/ImageDecoding.h"

#include "fuzz/FuzzSession.h"
#include "engine/graphics/CCImage.h"

namespace brivelfuzz {
namespace {

constexpr std::size_t kMaxFuzzedPixels = 1024 * 1024;

}  // namespace

void decodeBothWays(const std::uint8_t* data, std::size_t size, PlatformDecoder decoder) {
    const FuzzSession session;
    engine2d::DecodedImage decoded;
    decoded.maxPixels = kMaxFuzzedPixels;
    // Comparing the two bools catches both cases: success without a nonempty buffer, and failure
    // that still left one.
    if (decoder(data, size, decoded) !=
        (decoded.pixels != nullptr && decoded.width > 0 && decoded.height > 0)) {
        __builtin_trap();
    }
    auto* image = new engine2d::CCImage();
    if (image->initWithImageData(data, static_cast<long>(size), engine2d::kCCImageFormatUnknown) &&
        image->getData() == nullptr) {
        __builtin_trap();
    }
    image->release();
}

}  // namespace brivelfuzz
