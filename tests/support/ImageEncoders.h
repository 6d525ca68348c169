#pragma once

// Small image files written by the tests themselves, in memory: PNG (libpng), JPEG (libjpeg),
// TIFF (libtiff) and WebP (libwebp), and a look at one pixel of a decoded RGBA buffer.

#include "tests/support/TestFiles.h"

#include <png.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace testsupport {

struct PngOptions {
    std::vector<png_color> palette;  // colour type 3 only
    Bytes transparency;              // tRNS: palette alphas, or one grey / RGB key of 16-bit values
    bool interlaced = false;
};

// rows: packed samples of every row, top first (16-bit samples big-endian). Fails the test and
// gives nothing when libpng refuses.
Bytes encodePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
                const PngOptions& options = {});

// A width x height RGBA PNG of straight-alpha RGBA bytes, top row first.
inline Bytes encodeRgbaPng(int width, int height, const Bytes& pixels) {
    return encodePng(width, height, PNG_COLOR_TYPE_RGBA, 8, pixels);
}

// A width x height RGBA PNG filled with one straight-alpha colour, 0xRRGGBBAA.
Bytes solidPng(int width, int height, std::uint32_t rgba = 0xFF0000FF);

// components: 1 (grey), 3 (RGB) or 4 (CMYK, with an Adobe marker), samples packed top row first.
Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality = 100,
                 bool progressive = false);

enum class TiffAlpha { None, Unassociated, Associated };

// samples: packed, top row first; 16-bit samples in the machine's byte order. orientation is
// the TIFF tag's value (1 top left, 4 bottom left).
Bytes encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, const Bytes& samples,
                 TiffAlpha alpha = TiffAlpha::None, int orientation = 1);

// Lossless, from straight-alpha RGBA.
Bytes encodeWebp(int width, int height, const Bytes& rgba);

// One RGBA pixel of a decoded buffer.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
    return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << ")";
}

inline Rgba pixelAt(const unsigned char* pixels, int width, int x, int y) {
    const unsigned char* p = pixels + (std::size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace testsupport
