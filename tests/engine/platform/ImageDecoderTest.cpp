/*
 * Checks the format-dispatching decodeImage and the per-format decoders against small files built
 * in memory by the test-support encoders. Every result is expected as RGBA, with the premultiplied
 * flag set exactly when the source carries alpha. A parameterised PNG suite covers colour types,
 * bit depths, transparency and interlacing, while single tests cover JPEG colour spaces, TIFF
 * alpha kinds and orientation, and refusals. Several refusal tests rewrite the declared sides of a
 * valid file, or hand-build a TIFF, so that the header promises more than maxPixels, the 16-bit
 * side limit or the data allows. Any failed decode must leave the DecodedImage with null pixels,
 * even after an earlier success.
 */
#include "engine/platform/sdl/ImageDecoder.h"
#include "engine/platform/sdl/JpegDecoder.h"
#include "engine/platform/sdl/PngDecoder.h"
#include "engine/platform/sdl/TiffDecoder.h"
#include "engine/platform/sdl/WebpDecoder.h"
#include "tests/support/ImageEncoders.h"

#include <png.h>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d::platform;
using engine2d::DecodedImage;
using namespace testsupport;

namespace {

// Flattens the decoded buffer row by row, top to bottom, so the result compares directly with a
// case's expected list; pixelAt is given the image width as its row stride.
std::vector<Rgba> pixelsOf(const DecodedImage& image) {
    std::vector<Rgba> pixels;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            pixels.push_back(pixelAt(image.pixels.get(), static_cast<int>(image.width),
                                     static_cast<int>(x), static_cast<int>(y)));
        }
    }
    return pixels;
}

// One PNG case: rows are the raw scanlines handed to encodePng, already packed at bitDepth;
// options carry the palette, the transparency entries and the interlace switch; expected is the
// exact RGBA output in row order.
struct PngCase {
    std::string name;
    int width;
    int height;
    int colourType;
    int bitDepth;
    Bytes rows;
    PngOptions options;
    bool premultiplied;
    std::vector<Rgba> expected;
};

// Lets gtest print a failing parameter by its name rather than dumping its bytes.
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

class PngDecoding : public ::testing::TestWithParam<PngCase> {};

// Each instantiated case is named by its name field, so names must be unique and valid test
// identifiers.
std::string caseName(const ::testing::TestParamInfo<PngCase>& info) { return info.param.name; }

}  // namespace

// Width, height, the premultiplied flag and every pixel must match exactly; there is no tolerance
// because PNG is lossless.
TEST_P(PngDecoding, GivesRgbaPremultipliedExactlyWhenTheSourceHasAlpha) {
    const PngCase& c = GetParam();
    const Bytes file = encodePng(c.width, c.height, c.colourType, c.bitDepth, c.rows, c.options);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(image.width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(image.height, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(image.premultiplied, c.premultiplied);
    EXPECT_EQ(pixelsOf(image), c.expected);
}

// Worked numbers: RGBA 200,100,50 at alpha 128 becomes 100,50,25 (200·128/255 ≈ 100.4, 50·128/255
// ≈ 25.1); grey 200 at alpha 51 gives 40. A palette alpha of 0x80 halves red 255 to 128, and alpha
// 0 zeroes the pixel. A 16-bit sample of 0x8080 scales to 128. Only the pixel matching the RGB
// colour key turns transparent, and the flag then reads true although the file has no alpha
// channel. In the one-bit case 0x80 packs a set first pixel (white) and a clear second (black).
INSTANTIATE_TEST_SUITE_P(
    ImageDecoder, PngDecoding,
    ::testing::Values(
        PngCase{"RgbaIsPremultiplied", 2, 1, PNG_COLOR_TYPE_RGBA, 8,
                {200, 100, 50, 128, 10, 20, 30, 255}, {}, true,
                {{100, 50, 25, 128}, {10, 20, 30, 255}}},
        PngCase{"RgbIsOpaque", 2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252}, {}, false,
                {{1, 2, 3, 255}, {250, 251, 252, 255}}},
        PngCase{"GreyIsExpanded", 2, 1, PNG_COLOR_TYPE_GRAY, 8, {77, 0}, {}, false,
                {{77, 77, 77, 255}, {0, 0, 0, 255}}},
        PngCase{"OneBitGreyIsExpanded", 2, 1, PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}, false,
                {{255, 255, 255, 255}, {0, 0, 0, 255}}},
        PngCase{"GreyAlphaIsPremultiplied", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 51}, {},
                true, {{40, 40, 40, 51}}},
        PngCase{"PaletteWithTransparencyIsPremultiplied", 3, 1, PNG_COLOR_TYPE_PALETTE, 2,
                {0x18},  // 2-bit indices 0, 1, 2
                {{{255, 0, 0}, {0, 0, 255}, {0, 255, 0}}, {0x80, 0x00}}, true,
                {{128, 0, 0, 128}, {0, 0, 0, 0}, {0, 255, 0, 255}}},
        PngCase{"PaletteWithoutTransparencyIsOpaque", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0},
                {{{255, 0, 0}, {0, 0, 255}}, {}}, false, {{0, 0, 255, 255}, {255, 0, 0, 255}}},
        PngCase{"RgbColourKeyBecomesTransparent", 2, 1, PNG_COLOR_TYPE_RGB, 8,
                {10, 20, 30, 40, 50, 60}, {{}, {10, 20, 30}}, true,
                {{0, 0, 0, 0}, {40, 50, 60, 255}}},
        PngCase{"SixteenBitRgbIsScaledToEight", 1, 1, PNG_COLOR_TYPE_RGB, 16,
                {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00}, {}, false, {{255, 128, 0, 255}}},
        PngCase{"SixteenBitGreyAlphaIsScaledAndPremultiplied", 1, 1, PNG_COLOR_TYPE_GRAY_ALPHA,
                16, {0xFF, 0xFF, 0x80, 0x80}, {}, true, {{128, 128, 128, 128}}},
        PngCase{"InterlacedRowsAreReassembled", 3, 3, PNG_COLOR_TYPE_RGB, 8,
                {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9},
                {{}, {}, true}, false,
                {{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}, {5, 5, 5, 255},
                 {6, 6, 6, 255}, {7, 7, 7, 255}, {8, 8, 8, 255}, {9, 9, 9, 255}}}),
    caseName);

// JPEG is lossy, so a flat colour is checked only within 4 levels; alpha must still be exactly 255
// and the image reported as not premultiplied.
TEST(ImageDecoder, JpegIsOpaqueAndNotPremultiplied) {
    Bytes samples;
    for (int i = 0; i < 64; ++i) samples.insert(samples.end(), {200, 50, 20});
    const Bytes file = encodeJpeg(8, 8, 3, samples);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(image.width, 8u);
    EXPECT_EQ(image.height, 8u);
    EXPECT_FALSE(image.premultiplied);
    for (const Rgba& pixel : pixelsOf(image)) {
        EXPECT_NEAR(pixel.r, 200, 4);
        EXPECT_NEAR(pixel.g, 50, 4);
        EXPECT_NEAR(pixel.b, 20, 4);
        EXPECT_EQ(pixel.a, 255);
    }
}

// A one-component JPEG must come out as equal R, G and B within 2 of the encoded grey, and fully
// opaque.
TEST(ImageDecoder, GreyJpegIsExpandedToRgb) {
    const Bytes file = encodeJpeg(4, 2, 1, Bytes(8, 100));
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    for (const Rgba& pixel : pixelsOf(image)) {
        EXPECT_NEAR(pixel.r, 100, 2);
        EXPECT_EQ(pixel.r, pixel.g);
        EXPECT_EQ(pixel.g, pixel.b);
        EXPECT_EQ(pixel.a, 255);
    }
}

TEST(ImageDecoder, AdobeCmykJpegIsConvertedToRgb) {
    // Adobe CMYK is stored inverted: these are red and black.
    Bytes samples;
    // The first 32 samples fill rows 0 to 3 of the 8-wide image and the next 32 fill rows 4 to 7,
    // so pixels (0,0) and (0,7) each sample one half.
    for (int i = 0; i < 32; ++i) samples.insert(samples.end(), {255, 0, 0, 255});
    for (int i = 0; i < 32; ++i) samples.insert(samples.end(), {255, 255, 255, 0});
    const Bytes file = encodeJpeg(8, 8, 4, samples);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    const Rgba red = pixelAt(image.pixels.get(), 8, 0, 0);
    const Rgba black = pixelAt(image.pixels.get(), 8, 0, 7);
    EXPECT_NEAR(red.r, 255, 4);
    EXPECT_NEAR(red.g, 0, 4);
    EXPECT_NEAR(black.r, 0, 4);
    EXPECT_EQ(black.a, 255);
}

TEST(ImageDecoder, TiffRgbIsOpaque) {
    const Bytes file = encodeTiff(2, 1, 3, 8, {1, 2, 3, 250, 251, 252});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_FALSE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{1, 2, 3, 255}, {250, 251, 252, 255}}));
}

// Unassociated alpha is multiplied in by the decoder, giving the same numbers as the PNG RGBA
// case.
TEST(ImageDecoder, TiffUnassociatedAlphaIsPremultiplied) {
    const Bytes file =
        encodeTiff(2, 1, 4, 8, {200, 100, 50, 128, 10, 20, 30, 255}, {TiffAlpha::Unassociated});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_TRUE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{100, 50, 25, 128}, {10, 20, 30, 255}}));
}

// Associated alpha is already premultiplied in the file, so the samples pass through unchanged
// while the flag still reads true.
TEST(ImageDecoder, TiffAssociatedAlphaIsKeptAsStored) {
    const Bytes file = encodeTiff(1, 1, 4, 8, {100, 50, 25, 128}, {TiffAlpha::Associated});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_TRUE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{100, 50, 25, 128}}));
}

TEST(ImageDecoder, SixteenBitGreyTiffIsReducedAndExpanded) {
    const std::uint16_t samples[] = {0xFFFF, 0x0000};
    Bytes bytes(reinterpret_cast<const unsigned char*>(samples),
                reinterpret_cast<const unsigned char*>(samples) + sizeof samples);
    // The two 16-bit samples reduce to 255 and 0, and each grey is expanded to three equal
    // channels.
    const Bytes file = encodeTiff(2, 1, 1, 16, bytes);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{255, 255, 255, 255}, {0, 0, 0, 255}}));
}

TEST(ImageDecoder, TiffOrientationTagIsIgnored) {
    // A bottom-left orientation tag does not flip the rows: the stored first row, 10, still comes
    // out on top.
    const Bytes file = encodeTiff(1, 2, 1, 8, {10, 200}, {TiffAlpha::None, ORIENTATION_BOTLEFT});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{10, 10, 10, 255}, {200, 200, 200, 255}}));
}

// An unknown signature, null input of length zero and a truncated PNG signature are all refused,
// and none of them leaves a pixel buffer behind.
TEST(ImageDecoder, UnrecognisedBytesAreRefused) {
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    DecodedImage image;
    EXPECT_FALSE(decodeImage(reinterpret_cast<const unsigned char*>(gif.data()), gif.size(),
                             image));
    EXPECT_FALSE(decodeImage(nullptr, 0, image));
    const unsigned char pngStart[] = {0x89, 'P', 'N'};
    EXPECT_FALSE(decodeImage(pngStart, sizeof pngStart, image));
    EXPECT_EQ(image.pixels, nullptr);
}

// 70000 is above 65535, the largest side held in 16 bits. It is tested as a PNG width and as a
// TIFF height, calling each decoder directly so the limit is checked inside it rather than only by
// the dispatcher. A 65535-wide PNG still decodes, so the limit is inclusive.
TEST(ImageDecoder, SidesAboveSixteenBitsAreRefused) {
    DecodedImage image;
    const Bytes png = encodePng(70000, 1, PNG_COLOR_TYPE_GRAY, 8, Bytes(70000, 9));
    EXPECT_FALSE(decodePng(png.data(), png.size(), image));
    const Bytes tiff = encodeTiff(1, 70000, 1, 8, Bytes(70000, 9));
    EXPECT_FALSE(decodeTiff(tiff.data(), tiff.size(), image));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0u);

    const Bytes widest = encodePng(65535, 1, PNG_COLOR_TYPE_GRAY, 8, Bytes(65535, 9));
    EXPECT_TRUE(decodePng(widest.data(), widest.size(), image));
}

namespace {

// Writes the low width bytes of value, most significant first, starting at at; the caller must
// keep at + width within the buffer, since operator[] does not check.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * (width - 1 - i)));
    }
}

// The same file declaring other sides: the IHDR chunk (with its CRC) or the SOF segment.
Bytes pngDeclaring(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The IHDR width sits at offset 16 and the height at 20: 8 signature bytes, then the chunk's
    // 4-byte length and 4-byte type.
    putBigEndian(png, 16, width, 4);
    putBigEndian(png, 20, height, 4);
    // The CRC covers the chunk type and its 13 data bytes (17 bytes from offset 12) and follows
    // them at offset 29. Recomputing it makes the file fail on the declared size rather than on a
    // bad checksum.
    putBigEndian(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), 4);
    return png;
}

// Finds the first baseline (C0) or progressive (C2) start-of-frame marker. After the marker come a
// 2-byte length and a 1-byte precision, so the height is at +5 and the width at +7. The bound at +
// 9 < size keeps both writes in range, and a file without such a marker is returned unchanged.
Bytes jpegDeclaring(Bytes jpeg, std::uint32_t width, std::uint32_t height) {
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            putBigEndian(jpeg, at + 5, height, 2);
            putBigEndian(jpeg, at + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

// An uncompressed 8-bit RGB TIFF, little-endian, whose one strip holds dataBytes bytes.
Bytes tiffDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t dataBytes) {
    // Each entry is {tag, TIFF type, value}, with type 3 a short and type 4 a long. The tags are
    // width, length, 8 bits per sample, no compression, RGB photometric, strip offset, 3 samples
    // per pixel, rows per strip equal to the height (so there is one strip) and strip byte count.
    const std::vector<std::array<std::uint32_t, 3>> tags = {
        {256, 4, width}, {257, 4, height}, {258, 3, 8},  {259, 3, 1},          {262, 3, 2},
        {273, 4, 0},     {277, 3, 3},      {278, 4, height}, {279, 4, dataBytes}};
    // A little-endian header whose first IFD starts at offset 8, directly after it.
    Bytes out = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // Appends value little-endian in the given number of bytes.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(tags.size()), 2);
    // Pixel data follows the 8-byte header, the 2-byte entry count, 12 bytes per entry and the
    // 4-byte next-IFD offset; with 9 tags that is 8 + 2 + 108 + 4 = 122.
    const std::uint32_t dataAt = 8 + 2 + static_cast<std::uint32_t>(tags.size()) * 12 + 4;
    for (const auto& [tag, type, value] : tags) {
        put(tag, 2);
        put(type, 2);
        put(1, 4);
        // Every entry has count 1 and its value in the 4-byte field; little-endian order puts a
        // short in the first two bytes. Only the strip offset is computed here, as dataAt.
        put(tag == 273 ? dataAt : value, 4);
    }
    // A next-IFD offset of 0 ends the directory chain.
    put(0, 4);
    // The strip holds only dataBytes filler bytes, which can be far fewer than the width × height
    // × 3 the tags declare.
    out.resize(out.size() + dataBytes, 0x80);
    return out;
}

}  // namespace

// An image of more pixels than the caller allows is refused on its declared size, whatever
// the format.
TEST(ImageDecoder, ImagesOverThePixelLimitAreRefused) {
    // Each file is 64 × 32 = 2048 pixels, in every format the dispatcher knows, including the
    // progressive JPEG path.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"PNG", encodePng(64, 32, PNG_COLOR_TYPE_RGB, 8, Bytes(64 * 32 * 3, 9))},
        {"JPEG", encodeJpeg(64, 32, 3, Bytes(64 * 32 * 3, 9))},
        {"progressive JPEG", encodeJpeg(64, 32, 3, Bytes(64 * 32 * 3, 9), 90, true)},
        {"TIFF", encodeTiff(64, 32, 3, 8, Bytes(64 * 32 * 3, 9))},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        DecodedImage image;
        // One pixel under the image's size must be refused with no buffer left, and exactly the
        // image's size accepted, so maxPixels is an inclusive limit.
        image.maxPixels = 64 * 32 - 1;
        EXPECT_FALSE(decodeImage(file.data(), file.size(), image));
        EXPECT_EQ(image.pixels, nullptr);
        image.maxPixels = 64 * 32;
        EXPECT_TRUE(decodeImage(file.data(), file.size(), image));
    }

    // WebP has a decoder of its own.
    const Bytes webp = encodeWebp(64, 32, Bytes(64 * 32 * 4, 200));
    DecodedImage image;
    image.maxPixels = 64 * 32 - 1;
    // WebP is called through decodeWebp directly and must keep the same inclusive limit.
    EXPECT_FALSE(decodeWebp(webp.data(), webp.size(), image));
    EXPECT_EQ(image.pixels, nullptr);
    image.maxPixels = 64 * 32;
    EXPECT_TRUE(decodeWebp(webp.data(), webp.size(), image));
}

// Small files declaring huge pictures: refused before the pixels are allocated, by the bound
// of 8192 x 8192 or because the data cannot hold what the header declares.
TEST(ImageDecoder, DeclaredSizesBeyondTheBoundOrTheDataAreRefused) {
    // Valid 16 × 16 seeds whose headers are rewritten below, so only the declared sides differ
    // from a sound file.
    const Bytes png = encodePng(16, 16, PNG_COLOR_TYPE_RGB, 8, Bytes(16 * 16 * 3, 9));
    const Bytes baseline = encodeJpeg(16, 16, 3, Bytes(16 * 16 * 3, 9));
    const Bytes progressive = encodeJpeg(16, 16, 3, Bytes(16 * 16 * 3, 9), 90, true);
    // Every side is at most 65535, so the 16-bit limit cannot catch these. The first three exceed
    // 8192 × 8192 = 67,108,864 pixels (for example 20000 × 20000 = 400,000,000). The 8000 × 8000
    // ones (64,000,000) fit the bound and must fail because a few hundred bytes cannot hold the
    // declared pixels.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"progressive JPEG of 28177 x 32773", jpegDeclaring(progressive, 28177, 32773)},
        {"baseline JPEG of 20039 x 35152", jpegDeclaring(baseline, 20039, 35152)},
        {"TIFF of 20000 x 20000", tiffDeclaring(20000, 20000, 64)},
        {"PNG of 8000 x 8000", pngDeclaring(png, 8000, 8000)},
        {"baseline JPEG of 8000 x 8000", jpegDeclaring(baseline, 8000, 8000)},
        {"progressive JPEG of 8000 x 8000", jpegDeclaring(progressive, 8000, 8000)},
        {"TIFF of 8000 x 8000", tiffDeclaring(8000, 8000, 64)},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        DecodedImage image;
        // A fresh DecodedImage starts with the default bound of 8192 × 8192 pixels.
        EXPECT_EQ(image.maxPixels, std::size_t{8192} * 8192);
        EXPECT_FALSE(decodeImage(file.data(), file.size(), image));
        EXPECT_EQ(image.pixels, nullptr);
    }
    // The hand-made TIFF itself is sound.
    const Bytes tiff = tiffDeclaring(4, 2, 24);
    DecodedImage image;
    EXPECT_TRUE(decodeImage(tiff.data(), tiff.size(), image));
}

TEST(ImageDecoder, FailureAfterSuccessLeavesTheImageEmpty) {
    const Bytes file = encodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    // Dropping the final byte makes the second decode fail, and the pixels, sides and flag left by
    // the first success must all be cleared.
    EXPECT_FALSE(decodeImage(file.data(), file.size() - 1, image));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(image.height, 0u);
    EXPECT_FALSE(image.premultiplied);
}
