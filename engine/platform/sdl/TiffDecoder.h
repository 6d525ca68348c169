#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>

namespace engine2d::platform {

// TIFF bytes into `out`, as decodeImage describes (ImageDecoder.h).
bool decodeTiff(const unsigned char* data, std::size_t length, DecodedImage& out);

}  // namespace engine2d::platform
