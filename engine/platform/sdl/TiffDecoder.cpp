/*
 * Decodes TIFF bytes held in memory into RGBA8 pixels through libtiff. decodeTiff hands libtiff a
 * MemoryFile through read, seek and size callbacks, sends its errors into a TiffError that keeps
 * only the first, and caps libtiff's own allocations. readTiff then checks the layout and the
 * size, lets libtiff's RGBA conversion fill the output buffer, and reorders each 32-bit word into
 * R, G, B, A bytes. The TiffError and MemoryFile live on decodeTiff's stack and are used by the
 * callbacks until TIFFClose.
 */
#include "engine/platform/sdl/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace engine2d::platform {

namespace {

// libtiff's allocations for one file (strip buffers, tables); the pixels are ours.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{256} * 1024 * 1024;

struct MemoryFile {
    const unsigned char* data;
    std::uint64_t length;
    std::uint64_t offset;  // may lie past the end; reads there give nothing
};

MemoryFile& fileOf(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

tmsize_t readMemory(thandle_t handle, void* buffer, tmsize_t size) {
    MemoryFile& file = fileOf(handle);
    // A negative size is an error; at or past the end the read gives 0 bytes; otherwise it copies
    // what remains, up to size.
    if (size < 0) return -1;
    if (file.offset >= file.length) return 0;
    const std::uint64_t count =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(size), file.length - file.offset);
    std::memcpy(buffer, file.data + file.offset, static_cast<std::size_t>(count));
    file.offset += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t refuseWrite(thandle_t, void*, tmsize_t) { return -1; }

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = fileOf(handle);
    std::uint64_t base = 0;
    // SEEK_SET takes the offset as it is, even past the end.
    if (whence == SEEK_CUR) {
        base = file.offset;
    } else if (whence == SEEK_END) {
        base = file.length;
    } else if (whence != SEEK_SET) {
        return static_cast<toff_t>(-1);
    }
    // Relative seeks backwards arrive as wrapped-around unsigned offsets.
    const std::uint64_t target = base + offset;
    // An offset in the upper half is a backward step, and its sum wraps below base unless it goes
    // before 0: base 10 minus 2 gives 8, while base 1 minus 2 gives a target above base and is
    // refused.
    if (whence != SEEK_SET && offset > UINT64_MAX / 2 && target > base) {
        return static_cast<toff_t>(-1);
    }
    file.offset = target;
    return target;
}

int closeMemory(thandle_t) { return 0; }
toff_t sizeOfMemory(thandle_t handle) { return fileOf(handle).length; }
// Reports no mapping, so libtiff reads through readMemory.
int refuseMap(thandle_t, void**, toff_t*) { return 0; }
void unmapNothing(thandle_t, void*, toff_t) {}

// The first error libtiff reported for one file.
struct TiffError {
    // An empty message means no error has been reported yet.
    char message[256] = {};
};

// Returning 1 keeps libtiff from passing the message on to its printing handlers.
int keepFirstError(TIFF*, void* userData, const char*, const char* format, va_list arguments) {
    auto* error = static_cast<TiffError*>(userData);
    // Later errors are dropped, and the text is cut to 255 characters.
    if (error->message[0] == '\0') std::vsnprintf(error->message, sizeof error->message, format, arguments);
    return 1;
}

int swallowMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

void silenceGlobalHandlers() {
    static std::once_flag once;
    // The process-wide handlers are cleared only once, so libtiff prints nothing through them;
    // this file's handlers come with each open.
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// Uncompressed samples must all be in the file.
bool holdsItsSamples(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::uint64_t length) {
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t samplesPerPixel = 1;
    std::uint16_t bitsPerSample = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // Compressed sizes can't be checked this way. Example: 100 by 100 pixels with 3 samples of 8
    // bits needs 30000 bytes, so a 10000-byte file is refused.
    if (compression != COMPRESSION_NONE) return true;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    const std::uint64_t bits =
        std::uint64_t{width} * height * samplesPerPixel * std::uint64_t{bitsPerSample};
    return bits / 8 <= length;
}

bool readTiff(TIFF* tiff, const TiffError& error, std::uint64_t length, DecodedImage& out) {
    char message[1024] = {};
    // Layouts that libtiff's RGBA conversion cannot handle are refused, with libtiff's reason in
    // message.
    if (TIFFRGBAImageOK(tiff, message) == 0) return out.fail(std::string("unsupported TIFF layout: ") + message);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // Refused before libtiff allocates anything for the pixels.
    if (!out.checkSize(width, height)) return false;
    if (!holdsItsSamples(tiff, width, height, length)) return out.fail("the data is shorter than the image it declares");
    TIFFRGBAImage image{};
    if (TIFFRGBAImageBegin(&image, tiff, 1, message) == 0) {
        return out.fail(std::string("unsupported TIFF layout: ") + message);
    }
    // Rows in storage order: the orientation tag is ignored.
    image.orientation = ORIENTATION_TOPLEFT;
    image.req_orientation = ORIENTATION_TOPLEFT;
    const bool hasAlpha = image.alpha != 0;
    // allocate records its own failure when it refuses.
    bool decoded = out.allocate(image.width, image.height);
    if (decoded) {
        // new[] memory is aligned for any scalar, so the buffer can take 32-bit words.
        auto* raster = reinterpret_cast<std::uint32_t*>(out.pixels.get());
        // libtiff writes width*height 32-bit words, one per pixel.
        decoded = TIFFRGBAImageGet(&image, raster, image.width, image.height) != 0;
    }
    TIFFRGBAImageEnd(&image);
    // When allocate already failed, its reason stays; otherwise the first libtiff error is
    // appended.
    if (!decoded) return out.failure.empty() ? out.fail(std::string("damaged TIFF data: ") + error.message) : false;

    // Words are 0xAABBGGRR whatever the byte order; unassociated alpha is premultiplied
    // already by libtiff.
    unsigned char* pixel = out.pixels.get();
    const std::size_t count = std::size_t{out.width} * out.height;
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        std::uint32_t word = 0;
        // The word is copied out before its four bytes are overwritten in place.
        std::memcpy(&word, pixel, 4);
        pixel[0] = static_cast<unsigned char>(TIFFGetR(word));
        pixel[1] = static_cast<unsigned char>(TIFFGetG(word));
        pixel[2] = static_cast<unsigned char>(TIFFGetB(word));
        // Without alpha, every pixel is opaque.
        pixel[3] = hasAlpha ? static_cast<unsigned char>(TIFFGetA(word)) : 255;
    }
    out.premultiplied = hasAlpha;
    return true;
}

}  // namespace

bool decodeTiff(const unsigned char* data, std::size_t length, DecodedImage& out) {
    // Cleared first, so every failure path leaves a reset out with its reason.
    out.clear();
    if (data == nullptr) return out.fail("no data");
    silenceGlobalHandlers();
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return out.fail("out of memory");
    TiffError error;
    TIFFOpenOptionsSetErrorHandlerExtR(options, keepFirstError, &error);
    TIFFOpenOptionsSetWarningHandlerExtR(options, swallowMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    MemoryFile file{data, length, 0};
    // "m": never map the file; all reads go through readMemory's bounds checks.
    TIFF* tiff = TIFFClientOpenExt("memory", "rm", &file, readMemory, refuseWrite, seekMemory,
                                   closeMemory, sizeOfMemory, refuseMap, unmapNothing, options);
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr) return out.fail(std::string("damaged TIFF data: ") + error.message);
    const bool decoded = readTiff(tiff, error, length, out);
    // tiff is closed before file and error go out of scope.
    TIFFClose(tiff);
    return decoded;
}

}  // namespace engine2d::platform
