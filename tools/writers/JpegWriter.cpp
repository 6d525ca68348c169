/*
 * Compresses packed grey, RGB or CMYK samples into a JPEG held in memory through libjpeg's memory
 * destination. An error inside libjpeg jumps back to the setjmp point in encodeJpeg, which
 * destroys the compressor, frees the buffer and answers empty bytes.
 */
#include "tools/writers/ImageWriters.h"

// jpeglib.h needs the standard I/O declarations first, and declares global names such as
// `boolean`: it stays in this file.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

namespace Brivel::writers {
namespace {

// libjpeg ends the process on an error unless the handler jumps out.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// Installed as error_exit; casting err back to JpegErrors works because manager is its first
// member, so both share one address.
[[noreturn]] void leave(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

}  // namespace

Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality, bool progressive) {
    if (width <= 0 || height <= 0 ||
        samples.size() < static_cast<std::size_t>(width) * height * static_cast<std::size_t>(components)) {
        return {};
    }
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Nonzero only when leave jumps here after a libjpeg error.
    if (setjmp(errors.escape)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // Any count other than 1 or 3 is declared CMYK.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation values within baseline's 1-255 range.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Each row starts width*components bytes after the one before: at width 4 with RGB, row 2
    // starts at byte 24.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() +
                                            std::size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace Brivel::writers
