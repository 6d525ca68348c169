#pragma once

// Small image files written by the tests themselves (the shared writers: PNG, JPEG, TIFF, WebP),
// and a look at one pixel of a decoded RGBA buffer.

#include "tests/support/TestFiles.h"
#include "tools/writers/ImageWriters.h"

#include <cstddef>
#include <ostream>

namespace testsupport {

using Brivel::writers::encodeJpeg;
using Brivel::writers::encodePng;
using Brivel::writers::encodeRgbaPng;
using Brivel::writers::encodeTiff;
using Brivel::writers::encodeWebp;
using Brivel::writers::PaletteColour;
using Brivel::writers::PngOptions;
using Brivel::writers::solidPng;
using Brivel::writers::TiffAlpha;
using Brivel::writers::TiffOptions;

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
