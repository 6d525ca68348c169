/*
 * Encodes rows of packed samples into PNG bytes with libpng, which calls appendBytes to grow a
 * vector instead of writing a file. encodePng sets the header, then the optional palette and
 * transparency, then hands libpng one pointer per row. encodeRgbaPng and solidPng are narrower
 * entry points that both end in encodePng. A libpng error longjmps back to encodePng, which
 * destroys its structures and answers empty bytes.
 */
#include "tools/writers/ImageWriters.h"

#include <png.h>

namespace Brivel::writers {
namespace {

// libpng's write callback: the io pointer is the Bytes vector registered in encodePng, and each
// chunk of output is appended to its end.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The output already lives in memory, so a flush has nothing to do.
void flushNothing(png_structp) {}

}  // namespace

Bytes encodePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
                const PngOptions& options) {
    // The row stride comes from rows.size() / height, so the size must divide evenly: 3 rows of 12
    // bytes make 36 bytes and a stride of 12.
    if (width <= 0 || height <= 0 || rows.size() % static_cast<std::size_t>(height) != 0) return {};
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    if (options.compressionLevel >= 0) png_set_compression_level(png, options.compressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colourType, options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!options.palette.empty()) {
        std::vector<png_color> palette;
        for (const PaletteColour& colour : options.palette) palette.push_back({colour.red, colour.green, colour.blue});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!options.transparency.empty()) {
        // For a palette image the bytes are alphas for the palette entries. Otherwise they form
        // one colour key: the first byte is grey or red, then green and blue, with missing ones
        // taken as zero.
        if (colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, options.transparency.data(), static_cast<int>(options.transparency.size()),
                         nullptr);
        } else {
            png_color_16 key{};
            key.gray = key.red = options.transparency[0];
            key.green = options.transparency.size() > 1 ? options.transparency[1] : 0;
            key.blue = options.transparency.size() > 2 ? options.transparency[2] : 0;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    const std::size_t stride = rows.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> pointers;
    for (int row = 0; row < height; ++row) {
        pointers.push_back(const_cast<png_bytep>(rows.data() + static_cast<std::size_t>(row) * stride));
    }
    // When interlaced, png_write_image runs the Adam7 passes itself over these same row pointers.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeRgbaPng(int width, int height, const Bytes& pixels, const PngOptions& options) {
    return encodePng(width, height, PNG_COLOR_TYPE_RGBA, 8, pixels, options);
}

Bytes solidPng(int width, int height, std::uint32_t rgba) {
    // Four bytes per pixel hold the packed colour from its high byte to its low byte: 0xFF0000FF
    // gives 255, 0, 0, 255, which is opaque red.
    Bytes pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return encodeRgbaPng(width, height, pixels);
}

}  // namespace Brivel::writers
