#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>

namespace engine2d::platform {

// PNG bytes into `out`, as decodeImage describes (ImageDecoder.h).
bool decodePng(const unsigned char* data, std::size_t length, DecodedImage& out);

}  // namespace engine2d::platform
