/*
 * Sends each input through the shared two-way image check, using the platform JPEG decoder.
 */
#include "fuzz/Harnesses.h"
#include "fuzz/ImageDecoding.h"
#include "engine/platform/sdl/JpegDecoder.h"

namespace brivelfuzz {

int fuzzJpeg(const std::uint8_t* data, std::size_t size) {
    decodeBothWays(data, size, engine2d::platform::decodeJpeg);
    return 0;
}

}  // namespace brivelfuzz
