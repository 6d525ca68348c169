/*
 * Turns pixel buffers held in memory into PNG, JPEG, TIFF and WebP file bytes for test fixtures.
 * Each encoder gets its bytes from the library differently. PNG uses a write callback that appends
 * to the result vector. JPEG uses a libjpeg memory destination that is copied out and freed. TIFF
 * is written to a file in a temporary directory and read back. WebP copies out of a buffer the
 * library allocates. PNG and TIFF failures add a non-fatal test failure and answer an empty
 * vector.
 */
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>
#include <webp/encode.h>

// jpeglib.h needs the standard I/O declarations first, and declares global names such as
// `boolean`: it stays in this file.
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <string>

namespace testsupport {

namespace {

// libpng calls this for every block it emits; the I/O pointer is the Bytes given to
// png_set_write_fn, so the blocks pile up in file order.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

Bytes encodePng(int width, int height, int colourType, int bitDepth, const Bytes& rows,
                const PngOptions& options) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any libpng error after this point jumps back here: both structs are freed and the caller
    // gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "cannot write the PNG fixture";
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colourType,
                 options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!options.palette.empty()) {
        png_set_PLTE(png, info, options.palette.data(), static_cast<int>(options.palette.size()));
    }
    if (!options.transparency.empty()) {
        // Palette images take one alpha per palette entry. Other types take a single colour key,
        // where the first value serves as grey and red and any missing green or blue is 0; for
        // example, {200} on an RGB image keys out (200, 0, 0).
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
    // The row length comes from the buffer size, so `rows` must hold exactly `height` rows of
    // equal length; a 4x2 RGBA 8-bit image has 32 bytes, giving a stride of 16.
    const std::size_t stride = rows.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> pointers;
    for (int row = 0; row < height; ++row) {
        pointers.push_back(const_cast<png_bytep>(rows.data() + row * stride));
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes solidPng(int width, int height, std::uint32_t rgba) {
    // `rgba` is packed with red in the top byte: 0xFF000080 gives the pixels (255, 0, 0, 128).
    Bytes pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
    }
    return encodeRgbaPng(width, height, pixels);
}

Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows `buffer` itself and sets `size` when compression finishes, so
    // the bytes are copied before the buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // One component is grey and three are RGB; any other count is taken as CMYK.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    // The quality is set after jpeg_set_defaults because the defaults reset the quantisation
    // tables.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Samples are packed tightly, `width * components` bytes per row, with no padding between
        // rows.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + std::size_t(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

Bytes encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, const Bytes& samples,
                 TiffAlpha alpha, int orientation) {
    // libtiff writes files; a directory of its own keeps parallel test programs apart.
    TempDirectory directory;
    const fs::path path = directory.path() / "fixture.tif";
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (tiff == nullptr) {
        ADD_FAILURE() << "cannot write the TIFF fixture";
        return {};
    }
    // The alpha sample is not counted as colour: 4 samples with alpha leave 3 colour samples,
    // giving RGB, while 2 with alpha leave 1, giving grey.
    const int colourSamples = alpha == TiffAlpha::None ? samplesPerPixel : samplesPerPixel - 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, colourSamples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    if (alpha != TiffAlpha::None) {
        const std::uint16_t extra = alpha == TiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // The row size is in bytes: width 3, 4 samples and 16 bits make 24 bytes.
    const std::size_t stride = std::size_t(width) * samplesPerPixel * bitsPerSample / 8;
    for (int row = 0; row < height; ++row) {
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(samples.data() + row * stride), row, 0);
    }
    TIFFClose(tiff);
    // TIFFClose has flushed the file by now, and it is read before `directory` removes it at scope
    // end.
    return readBytes(path);
}

Bytes encodeWebp(int width, int height, const Bytes& rgba) {
    std::uint8_t* output = nullptr;
    // The lossless encoder returns 0 on failure, which gives an empty vector here.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

}  // namespace testsupport
