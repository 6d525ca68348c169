/*
 * Runs the input through decodeBothWays with the TIFF decoder. The harness always returns 0.
 */
#include "fuzz/Harnesses.h"
#include "fuzz/ImageDecoding.h"
#include "engine/platform/sdl/TiffDecoder.h"

namespace brivelfuzz {

int fuzzTiff(const std::uint8_t* data, std::size_t size) {
    decodeBothWays(data, size, engine2d::platform::decodeTiff);
    return 0;
}

}  // namespace brivelfuzz
