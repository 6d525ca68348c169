/*
 * Sends each input through the shared two-way image check, using the platform PNG decoder.
 */
#include "fuzz/Harnesses.h"
#include "fuzz/ImageDecoding.h"
#include "engine/platform/sdl/PngDecoder.h"

namespace brivelfuzz {

int fuzzPng(const std::uint8_t* data, std::size_t size) {
    decodeBothWays(data, size, engine2d::platform::decodePng);
    return 0;
}

}  // namespace brivelfuzz
