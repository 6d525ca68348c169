/*
 * Builds small PNG, TIFF and WebP files in memory for image-decoding tests and reads single pixels
 * out of decoded RGBA buffers. Each encoder takes packed samples, top row first, sets the format's
 * header from its arguments and returns the encoded bytes; the PNG and TIFF encoders return an
 * empty buffer with a recorded test failure when they cannot write. Rgba and pixelAt let a test
 * compare one decoded pixel and print it when the comparison fails.
 */
#pragma once

// Small image files written by the tests themselves, in memory: PNG (libpng), TIFF (libtiff,
// through a temporary file) and WebP (libwebp's encoder). JPEG is in ImageJpegFixture.h, apart,
// because jpeglib.h declares global names such as `boolean`.

#include <png.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace imagetest {

using Bytes = std::vector<unsigned char>;

// Optional PNG chunks: an empty palette or transparency writes no PLTE or tRNS chunk.
struct PngOptions {
    std::vector<png_color> palette;  // colour type 3 only
    Bytes transparency;              // tRNS: palette alphas, or one grey / RGB key of 16-bit values
    bool interlaced = false;
};

// libpng's write callback: the io pointer is the Bytes passed to png_set_write_fn, and each piece
// of output is appended to it.
inline void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// rows: packed samples of every row, top first (16-bit samples big-endian).
inline Bytes encodePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
                       const PngOptions& options = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back here; the structs are freed and the fixture returns
    // empty.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "cannot write the PNG fixture";
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colourType,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!options.palette.empty()) {
        png_set_PLTE(png, info, options.palette.data(), static_cast<int>(options.palette.size()));
    }
    if (!options.transparency.empty()) {
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, options.transparency.data(),
                         static_cast<int>(options.transparency.size()), nullptr);
        } else {
            // Non-palette keys take one byte per component: the first is both grey and red, the
            // second green, the third blue, missing ones 0.
            png_color_16 key{};
            key.gray = key.red = options.transparency[0];
            key.green = options.transparency.size() > 1 ? options.transparency[1] : 0;
            key.blue = options.transparency.size() > 2 ? options.transparency[2] : 0;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // rows must hold height rows of equal length: e.g. 3×2 pixels of 8-bit RGB are 18 bytes, a
    // stride of 9.
    const std::size_t stride = rows.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> pointers;
    for (int row = 0; row < height; ++row) {
        pointers.push_back(const_cast<png_bytep>(rows.data() + row * stride));
    }
    // png_write_image writes every row and runs the Adam7 passes itself when interlaced.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

enum class TiffAlpha { None, Unassociated, Associated };

// samples: packed, top row first; 16-bit samples in the machine's byte order.
inline Bytes encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample,
                        const Bytes& samples, TiffAlpha alpha = TiffAlpha::None,
                        int orientation = ORIENTATION_TOPLEFT) {
    // The process id keeps parallel test processes from writing the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("brivel-fixture-" + std::to_string(getpid()) + ".tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) {
        ADD_FAILURE() << "cannot write the TIFF fixture";
        return {};
    }
    // Alpha is the one extra sample, so 4 samples with alpha are RGB and 2 with alpha are
    // min-is-black grey.
    const int colourSamples = alpha == TiffAlpha::None ? samplesPerPixel : samplesPerPixel - 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                 colourSamples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // Two rows per strip splits taller images into several LZW strips.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    if (alpha != TiffAlpha::None) {
        const std::uint16_t extra =
            alpha == TiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // Bytes per row: width 3 with 4 samples of 16 bits gives 3 × 4 × 16 / 8 = 24.
    const std::size_t stride = std::size_t(width) * samplesPerPixel * bitsPerSample / 8;
    for (int row = 0; row < height; ++row) {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(samples.data() + row * stride), row, 0);
    }
    TIFFClose(tiff);
    // The file is read back whole and then removed.
    std::ifstream in(path, std::ios::binary);
    Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return out;
}

inline Bytes encodeWebp(int width, int height, const Bytes& rgba) {
    std::uint8_t* output = nullptr;
    // Lossless, so a decoder returns the same RGBA bytes; rows are width × 4 bytes apart.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    Bytes out(output, output + size);
    // The encoder's buffer belongs to libwebp and is freed with its own function once copied.
    WebPFree(output);
    return out;
}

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
    // Offset (y × width + x) × 4: in a 3-wide buffer, pixel (1, 2) starts at byte 28.
    const unsigned char* p = pixels + (std::size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace imagetest
