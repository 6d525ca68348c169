#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>

namespace engine2d::platform {

// WebP bytes into `out` as RGBA8 with straight alpha (WebP is not premultiplied here).
// Damaged, truncated or oversized data gives false and an empty `out` whose `failure` says why.
bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out);

}  // namespace engine2d::platform
