#include "engine/platform/sdl/JpegDecoder.h"

// jpeglib.h needs the standard I/O declarations first.
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <string>
#include <cstdint>

namespace engine2d::platform {

namespace {

// Coefficients of four full-size components take 8 bytes a pixel; twice that is room enough.
constexpr std::size_t kLibraryBytesPerPixel = 16;

struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    bool corrupt;  // a warning said the entropy-coded data is damaged
    char message[JMSG_LENGTH_MAX];  // what libjpeg said when it gave up
};

void jumpOnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about the data; higher levels are trace messages.
void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    // Stray bytes before a marker are common in files from some encoders and harmless.
    if (level < 0 && errors->base.msg_code != JWRN_EXTRANEOUS_DATA) errors->corrupt = true;
}

void printNothing(j_common_ptr) {}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// The whole file is in the buffer from the start, so needing more means it was cut short.
boolean failAtEnd(j_decompress_ptr info) {
    info->err->msg_code = JERR_INPUT_EOF;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
    return FALSE;
}

void skipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer) failAtEnd(info);
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// CMYK as written by Adobe applications is stored inverted.
void cmykToRgba(DecodedImage& image, bool inverted) {
    unsigned char* pixel = image.pixels.get();
    const std::size_t count = std::size_t{image.width} * image.height;
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        unsigned ink[4];
        for (int channel = 0; channel < 4; ++channel) {
            ink[channel] = inverted ? pixel[channel] : 255u - pixel[channel];
        }
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<unsigned char>((ink[channel] * ink[3] + 127) / 255);
        }
        pixel[3] = 255;
    }
}

// Everything that may jump back lives here: no object with a destructor is created between
// the setjmp and the last libjpeg call.
bool readJpeg(jpeg_decompress_struct& info, ErrorManager& errors, jpeg_source_mgr& source,
              const unsigned char* data, std::size_t length, DecodedImage& out) {
    if (setjmp(errors.jump)) return false;

    jpeg_create_decompress(&info);
    info.src = &source;
    source.next_input_byte = data;
    source.bytes_in_buffer = length;
    source.init_source = initSource;
    source.fill_input_buffer = failAtEnd;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;

    jpeg_read_header(&info, TRUE);
    if (!out.checkSize(info.image_width, info.image_height)) return false;
    // Huffman codes are at least a bit long and every block of a component starts with one,
    // so a file holds at least a bit per block of its largest component.
    if (info.arith_code == FALSE) {
        std::uint64_t blocks = 0;
        for (int i = 0; i < info.num_components; ++i) {
            const jpeg_component_info& component = info.comp_info[i];
            blocks = std::max<std::uint64_t>(
                blocks, std::uint64_t{component.width_in_blocks} * component.height_in_blocks);
        }
        if (blocks / 8 > length) return out.fail("the data is too short for the image it declares");
    }
    // libjpeg's own buffers (whole-image coefficients for progressive files) within bounds too.
    info.mem->max_memory_to_use = static_cast<long>(out.maxPixels * kLibraryBytesPerPixel);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;  // RGBA fills A with 255
    jpeg_calc_output_dimensions(&info);
    if (!out.allocate(info.output_width, info.output_height)) return false;

    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t{out.width} * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.get() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (cmyk) cmykToRgba(out, info.saw_Adobe_marker != 0);
    jpeg_finish_decompress(&info);
    return !errors.corrupt;
}

}  // namespace

bool decodeJpeg(const unsigned char* data, std::size_t length, DecodedImage& out) {
    out.clear();
    if (data == nullptr) return out.fail("no data");
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpOnJpegError;
    errors.base.emit_message = noteWarning;
    errors.base.output_message = printNothing;
    jpeg_source_mgr source{};
    const bool decoded = readJpeg(info, errors, source, data, length, out);
    jpeg_destroy_decompress(&info);  // safe on a partly created decompressor
    if (decoded || !out.failure.empty()) return decoded;  // a size failure has said why
    return out.fail(errors.corrupt ? std::string("damaged JPEG data")
                                   : std::string("damaged JPEG data: ") + errors.message);
}

}  // namespace engine2d::platform
