#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>

namespace engine2d::platform {

// The platform's image decoder: recognises PNG, JPEG and TIFF by their signatures and hands
// the bytes to decodePng, decodeJpeg or decodeTiff. Every one of them fills `out` with RGBA8
// pixels, premultiplied exactly when the source has alpha (opaque sources get A = 255);
// 16-bit samples are reduced to 8, palettes and grey expanded, colour profiles and
// orientation tags ignored. Damaged, truncated or oversized data gives false and an empty
// `out` whose `failure` says why; nothing is read outside [data, data + length) and nothing is
// printed (the caller, who knows the file, logs). An image of more than out.maxPixels pixels,
// or whose declared size the data cannot hold, is refused before its pixels are allocated.
bool decodeImage(const unsigned char* data, std::size_t length, DecodedImage& out);

}  // namespace engine2d::platform
