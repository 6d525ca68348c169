/*
 * Compresses samples into an in-memory JPEG with libjpeg at quality 80, optionally as a
 * progressive scan. samples must hold width*height*components bytes, row after row. Errors go to
 * libjpeg's standard error manager.
 */
#include "fuzz/SeedEncoders.h"

// jpeglib.h needs the standard I/O declarations first.
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>

namespace brivelfuzz {

Seed encodeJpeg(int width, int height, int components, const Seed& samples, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // Any component count other than 1 or 3 is tagged as CMYK.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 80, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // next_scanline advances with each write. A row starts at next_scanline*width*components,
        // so row 2 of a 4-wide RGB picture starts at byte 24.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() +
                                            std::size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out before the compressor is destroyed. The buffer jpeg_mem_dest filled is then
    // released with free.
    Seed out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace brivelfuzz
