#pragma once

#include "engine/graphics/DecodedImage.h"

#include <cstddef>

namespace engine2d {

// How CCImage turns file bytes into pixels. The platform layer implements the decoders and
// installs them at start-up. Damaged, truncated or oversized data gives false and an empty
// `out`; nothing is read outside [data, data + length).
class ImageCodec {
public:
    static void install(ImageCodec* codec);  // not owned; null removes it
    static ImageCodec* installed();          // null when none is installed

    virtual ~ImageCodec() = default;

    // PNG, JPEG or TIFF, recognised by signature: premultiplied exactly when the source has
    // alpha.
    virtual bool decode(const unsigned char* data, std::size_t length, DecodedImage& out) = 0;
    // WebP, straight alpha.
    virtual bool decodeWebp(const unsigned char* data, std::size_t length, DecodedImage& out) = 0;
};

}  // namespace engine2d
