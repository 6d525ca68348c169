#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace brivelfuzz {

using PlatformDecoder = bool (*)(const unsigned char*, std::size_t,
                                 engine2d::DecodedImage&);

// The bytes through one platform decoder (at most a megapixel, to keep runs fast) and through
// CCImage as an image of unknown format; a success must describe a whole buffer. Traps
// otherwise.
void decodeBothWays(const std::uint8_t* data, std::size_t size, PlatformDecoder decoder);

}  // namespace brivelfuzz
