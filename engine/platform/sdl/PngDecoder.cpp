#include "engine/platform/sdl/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine2d::platform {

namespace {

// Deflate never expands data more than this, so the compressed rows cannot be shorter than
// the raw rows over it.
constexpr std::size_t kDeflateMaxRatio = 1032;

struct MemoryReader {
    const unsigned char* data;
    std::size_t length;
    std::size_t offset;
};

// What libpng said when it gave up; filled before the jump back.
struct PngError {
    char message[128] = {};
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->length - reader->offset) png_error(png, "truncated data");
    std::memcpy(out, reader->data + reader->offset, count);
    reader->offset += count;
}

// libpng prints and aborts by default; both are replaced by a jump back to readPng, with the
// message kept for the caller's log line.
void jumpOnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message != nullptr ? message : "");
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Everything that may jump back lives here: no object with a destructor is created between
// the setjmp and the last libpng call.
bool readPng(png_structp png, png_infop info, const MemoryReader& reader, DecodedImage& out) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if (!out.checkSize(width, height)) return false;
    // Each raw row is a filter byte and the row's samples.
    const std::uint64_t rawBytes = (std::uint64_t{png_get_rowbytes(png, info)} + 1) * height;
    if (rawBytes / kDeflateMaxRatio > reader.length - reader.offset) {
        return out.fail("the data is too short for the image it declares");
    }

    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The last libpng call on this path: nothing is left for a jump to skip.
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) return out.fail("unsupported PNG pixel layout");
    if (!out.allocate(width, height)) return false;

    // Interlaced images: each pass combines its pixels into the rows already written.
    const std::size_t stride = std::size_t{width} * 4;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(png, out.pixels.get() + row * stride, nullptr);
        }
    }
    png_read_end(png, nullptr);
    if (hasAlpha) out.premultiply();
    return true;
}

}  // namespace

bool decodePng(const unsigned char* data, std::size_t length, DecodedImage& out) {
    out.clear();
    if (data == nullptr) return out.fail("no data");
    PngError error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, jumpOnPngError, ignoreWarning);
    if (png == nullptr) return out.fail("out of memory");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return out.fail("out of memory");
    }
    MemoryReader reader{data, length, 0};
    png_set_read_fn(png, &reader, readFromMemory);
    const bool decoded = readPng(png, info, reader, out);
    png_destroy_read_struct(&png, &info, nullptr);
    // A failure of our own (size, layout) has said why already; libpng's jump has not.
    if (!decoded && out.failure.empty()) return out.fail(std::string("damaged PNG data: ") + error.message);
    return decoded;
}

}  // namespace engine2d::platform
