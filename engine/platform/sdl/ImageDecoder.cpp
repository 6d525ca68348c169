/*
 * Identifies an image format by its leading signature bytes and passes the buffer to the PNG, JPEG
 * or TIFF decoder. Anything unrecognised fails with a reason in `out`.
 */
#include "engine/platform/sdl/ImageDecoder.h"

#include "engine/platform/sdl/JpegDecoder.h"
#include "engine/platform/sdl/PngDecoder.h"
#include "engine/platform/sdl/TiffDecoder.h"

#include <cstring>

namespace engine2d::platform {

namespace {

bool startsWith(const unsigned char* data, std::size_t length, const char* signature,
                std::size_t signatureLength) {
    // The length test comes first, so memcmp never reads past a buffer shorter than the signature.
    return length >= signatureLength && std::memcmp(data, signature, signatureLength) == 0;
}

}  // namespace

bool decodeImage(const unsigned char* data, std::size_t length, DecodedImage& out) {
    // Cleared first, so every failure, including early ones, leaves `out` empty.
    out.clear();
    if (data == nullptr || length == 0) return out.fail("no data");
    // The eight-byte PNG signature; JPEG is tested only after it.
    if (startsWith(data, length, "\x89PNG\r\n\x1a\n", 8)) return decodePng(data, length, out);
    if (startsWith(data, length, "\xff\xd8\xff", 3)) return decodeJpeg(data, length, out);
    // Classic and big TIFF, either byte order.
    if (startsWith(data, length, "II*\0", 4) || startsWith(data, length, "MM\0*", 4) ||
        startsWith(data, length, "II+\0", 4) || startsWith(data, length, "MM\0+", 4)) {
        // All four TIFF variants go to the same decoder, which is left to tell them apart.
        return decodeTiff(data, length, out);
    }
    return out.fail("not a PNG, JPEG or TIFF image");
}

}  // namespace engine2d::platform
