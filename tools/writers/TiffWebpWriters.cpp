/*
 * Encodes TIFF and WebP images from packed samples. libtiff writes only to a named file here. So
 * encodeTiff makes a unique temporary file, writes the tags and rows through libtiff, reads the
 * finished file back into memory and removes it. encodeWebp calls libwebp's one-shot RGBA encoders
 * and copies their buffer out before freeing it.
 */
#include "tools/writers/ImageWriters.h"

#include <tiffio.h>
#include <webp/encode.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace Brivel::writers {

Bytes encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, const Bytes& samples,
                 const TiffOptions& options) {
    // Bytes in one row: width 3 with 4 samples of 16 bits gives 3*4*16/8 = 24.
    const std::size_t stride = std::size_t(width) * samplesPerPixel * bitsPerSample / 8;
    if (width <= 0 || height <= 0 || samples.size() < stride * height) return {};
    // libtiff writes files: a file of our own in the temporary folder, gone when done.
    std::string path = (std::filesystem::temp_directory_path() / "brivel-tiff-XXXXXX").string();
    // mkstemp rewrites the XXXXXX in place and creates the file. The descriptor is closed at once,
    // and only the name is kept for TIFFOpen.
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) return {};
    close(descriptor);
    Bytes out;
    if (TIFF* tiff = TIFFOpen(path.c_str(), "w")) {
        // With alpha, the last sample is not a colour, so a two-sample grey-plus-alpha image
        // counts as one colour sample and gets min-is-black.
        const int colourSamples = options.alpha == TiffAlpha::None ? samplesPerPixel : samplesPerPixel - 1;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, colourSamples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, options.orientation);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, options.compression);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
        if (options.alpha != TiffAlpha::None) {
            const std::uint16_t extra =
                options.alpha == TiffAlpha::Associated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
        }
        bool written = true;
        // The loop stops at the first row libtiff refuses. The file is then closed but never read
        // back, so out stays empty.
        for (int row = 0; row < height && written; ++row) {
            written = TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(samples.data() + row * stride),
                                        static_cast<std::uint32_t>(row), 0) == 1;
        }
        TIFFClose(tiff);
        if (written) {
            std::ifstream in(path, std::ios::binary);
            out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    std::filesystem::remove(path);
    return out;
}

Bytes encodeWebp(int width, int height, const Bytes& rgba, bool lossless, float quality) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) return {};
    std::uint8_t* output = nullptr;
    // Both encoders return 0 on failure, which leaves out empty. The stride is width*4 because the
    // rows are packed RGBA.
    const std::size_t size = lossless
                                 ? WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output)
                                 : WebPEncodeRGBA(rgba.data(), width, height, width * 4, quality, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

}  // namespace Brivel::writers
