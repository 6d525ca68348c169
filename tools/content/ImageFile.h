#pragma once

#include "tools/content/Canvas.h"

#include <cstdint>
#include <vector>

namespace Brivel::content {

// Encodes a canvas as a PNG (RGBA) or, flattened on black, a baseline JPEG of the quality.
std::vector<std::uint8_t> encodePng(const Canvas& canvas);
std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality);

}  // namespace Brivel::content
