#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/graphics/CCImage.h"

namespace brivelfuzz {

// Decodes the input as WebP through CCImage. It traps when initialisation reports success yet
// leaves no pixel data.
int fuzzWebp(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    auto* image = new engine2d::CCImage();
    if (image->initWithImageData(data, static_cast<long>(size), engine2d::kCCImageFormatWEBP) &&
        image->getData() == nullptr) {
        __builtin_trap();
    }
    // The image is ended with release, not delete.
    image->release();
    return 0;
}

}  // namespace brivelfuzz
