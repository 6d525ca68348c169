#include "engine/platform/sdl/ImageDecoder.h"
#include "engine/platform/sdl/JpegDecoder.h"
#include "engine/platform/sdl/PngDecoder.h"
#include "engine/platform/sdl/TiffDecoder.h"
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d::platform;
using engine2d::DecodedImage;
using namespace testsupport;

namespace {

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

void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

class PngDecoding : public ::testing::TestWithParam<PngCase> {};

std::string caseName(const ::testing::TestParamInfo<PngCase>& info) { return info.param.name; }

}  // namespace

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

TEST(ImageDecoder, TiffUnassociatedAlphaIsPremultiplied) {
    const Bytes file =
        encodeTiff(2, 1, 4, 8, {200, 100, 50, 128, 10, 20, 30, 255}, TiffAlpha::Unassociated);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_TRUE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{100, 50, 25, 128}, {10, 20, 30, 255}}));
}

TEST(ImageDecoder, TiffAssociatedAlphaIsKeptAsStored) {
    const Bytes file = encodeTiff(1, 1, 4, 8, {100, 50, 25, 128}, TiffAlpha::Associated);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_TRUE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{100, 50, 25, 128}}));
}

TEST(ImageDecoder, SixteenBitGreyTiffIsReducedAndExpanded) {
    const std::uint16_t samples[] = {0xFFFF, 0x0000};
    Bytes bytes(reinterpret_cast<const unsigned char*>(samples),
                reinterpret_cast<const unsigned char*>(samples) + sizeof samples);
    const Bytes file = encodeTiff(2, 1, 1, 16, bytes);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{255, 255, 255, 255}, {0, 0, 0, 255}}));
}

TEST(ImageDecoder, TiffOrientationTagIsIgnored) {
    const Bytes file = encodeTiff(1, 2, 1, 8, {10, 200}, TiffAlpha::None, ORIENTATION_BOTLEFT);
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<Rgba>{{10, 10, 10, 255}, {200, 200, 200, 255}}));
}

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

TEST(ImageDecoder, FailureAfterSuccessLeavesTheImageEmpty) {
    const Bytes file = encodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    DecodedImage image;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image));
    EXPECT_FALSE(decodeImage(file.data(), file.size() - 1, image));
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(image.height, 0u);
    EXPECT_FALSE(image.premultiplied);
}
