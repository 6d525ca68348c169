#pragma once

// Small image files made in memory, for the content generator and for the tests, fuzz seeds
// and benchmarks that need a picture: PNG, JPEG, TIFF and WebP. Each answers empty bytes when
// its library refuses.

#include <cstdint>
#include <vector>

namespace Brivel::writers {

using Bytes = std::vector<std::uint8_t>;

struct PaletteColour {
    std::uint8_t red, green, blue;
};

struct PngOptions {
    std::vector<PaletteColour> palette;  // colour type 3 only
    Bytes transparency;                  // tRNS: palette alphas, or one grey / RGB key
    bool interlaced = false;
    int compressionLevel = -1;           // zlib's level; -1 leaves libpng's default
};

// rows: packed samples of every row, top first (16-bit samples big-endian); colourType and
// bitDepth as libpng numbers them.
Bytes encodePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
                const PngOptions& options = {});
// Straight-alpha RGBA bytes, top row first.
Bytes encodeRgbaPng(int width, int height, const Bytes& pixels, const PngOptions& options = {});
// One straight-alpha colour, 0xRRGGBBAA.
Bytes solidPng(int width, int height, std::uint32_t rgba = 0xFF0000FF);

// components: 1 (grey), 3 (RGB) or 4 (CMYK, with an Adobe marker), packed top row first.
Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality = 100,
                 bool progressive = false);

enum class TiffAlpha { None, Unassociated, Associated };

struct TiffOptions {
    TiffAlpha alpha = TiffAlpha::None;  // the last sample is alpha unless None
    int orientation = 1;                // the TIFF tag's value (1 top left, 4 bottom left)
    int compression = 5;                // the TIFF tag's value (5 LZW)
};

// samples: packed, top row first; 16-bit samples in the machine's byte order.
Bytes encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, const Bytes& samples,
                 const TiffOptions& options = {});

// From straight-alpha RGBA; lossy at quality 0-100 unless lossless.
Bytes encodeWebp(int width, int height, const Bytes& rgba, bool lossless = true, float quality = 75);

}  // namespace Brivel::writers
