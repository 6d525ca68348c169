/*
 * Exercises CCImage's loading paths: files from a test archive, encoded bytes chosen by format
 * code, WebP, and raw pixel buffers. Each test checks dimensions, pixel values and alpha flags,
 * and that bad input is refused without leaving data behind. Encoded fixtures are built in memory
 * by the test-support encoders. Single pixels are read through pixelAt using the image's width.
 */
#include "engine/graphics/CCImage.h"
#include "tests/support/ImageEncoders.h"

#include <png.h>
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace testsupport;

namespace {

// Two 8-bit RGBA pixels: (200, 100, 50) at alpha 128, and (10, 20, 30) fully opaque.
Bytes rgbaPng() {
    return encodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128, 10, 20, 30, 255});
}

Rgba pixel(CCImage& image, int x, int y) {
    return pixelAt(image.getData(), image.getWidth(), x, y);
}

class ImageFileTest : public testsupport::ResourceFixture {
protected:
    // The base SetUp runs before the archive is written. The archive holds one valid PNG and one
    // zero-byte entry.
    void SetUp() override {
        ResourceFixture::SetUp();
        writeArchive({{"a.png", rgbaPng()}, {"empty.png", {}}});
    }
};

}  // namespace

TEST_F(ImageFileTest, ArchiveEntryIsDecoded) {
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile("a.png", kCCImageFormatPNG));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    // Premultiplied by 128/255: 200 gives about 100.4, so 100; 100 gives 50.2, so 50; 50 gives
    // 25.1, so 25.
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{100, 50, 25, 128}));
}

TEST_F(ImageFileTest, MissingOrEmptyFileGivesFalse) {
    CCImage image;
    EXPECT_FALSE(image.initWithImageFile("missing.png", kCCImageFormatPNG));
    EXPECT_FALSE(image.initWithImageFile("empty.png", kCCImageFormatPNG));
    EXPECT_FALSE(image.initWithImageFile(nullptr, kCCImageFormatPNG));
    EXPECT_EQ(image.getData(), nullptr);
}

// PNG bytes decode under the JPEG, TIFF and unknown codes too, so these codes do not pick the
// decoder. Under the WebP code the same bytes fail.
TEST(Image, FormatCodesOtherThanWebpAndRawAllReachThePlatformDecoder) {
    const Bytes png = rgbaPng();
    for (const CCImageFormat format :
         {kCCImageFormatJPEG, kCCImageFormatPNG, kCCImageFormatTIFF, kCCImageFormatUnknown}) {
        CCImage image;
        EXPECT_TRUE(image.initWithImageData(png.data(), static_cast<long>(png.size()), format))
            << "format " << format;
        EXPECT_EQ(image.getWidth(), 2);
    }
    CCImage image;
    EXPECT_FALSE(
        image.initWithImageData(png.data(), static_cast<long>(png.size()), kCCImageFormatWEBP));
}

// hasAlpha is true for every case, opaque sources included. Only the PNG with real alpha comes
// back premultiplied.
TEST(Image, PremultipliedOnlyForDecodedSourcesWithAlpha) {
    const Bytes opaquePng = encodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    Bytes samples;
    // Four grey pixels of (9, 9, 9) for a 2x2 JPEG.
    for (int i = 0; i < 4; ++i) samples.insert(samples.end(), {9, 9, 9});
    const Bytes jpeg = encodeJpeg(2, 2, 3, samples);
    struct Case {
        const char* name;
        Bytes bytes;
        CCImageFormat format;
        bool premultiplied;
    };
    const Case cases[] = {
        {"PNG with alpha", rgbaPng(), kCCImageFormatPNG, true},
        {"opaque PNG", opaquePng, kCCImageFormatPNG, false},
        {"JPEG", jpeg, kCCImageFormatJPEG, false},
        {"WebP with alpha", encodeWebp(1, 1, {200, 100, 50, 128}), kCCImageFormatWEBP, false},
    };
    for (const Case& c : cases) {
        CCImage image;
        ASSERT_TRUE(
            image.initWithImageData(c.bytes.data(), static_cast<long>(c.bytes.size()), c.format))
            << c.name;
        EXPECT_EQ(image.isPremultipliedAlpha(), c.premultiplied) << c.name;
        EXPECT_TRUE(image.hasAlpha()) << c.name;
        EXPECT_EQ(image.getBitsPerComponent(), 8) << c.name;
    }
}

TEST(Image, OpaqueSourcesGetFullAlpha) {
    const Bytes png = encodePng(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3});
    CCImage image;
    // No format argument is given here. Alpha 255 is added to the RGB pixel.
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<long>(png.size())));
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{1, 2, 3, 255}));
}

TEST(Image, WebpKeepsStraightAlpha) {
    const Bytes webp = encodeWebp(2, 1, {200, 100, 50, 128, 10, 20, 30, 255});
    CCImage image;
    ASSERT_TRUE(image.initWithWebpData(webp.data(), static_cast<long>(webp.size())));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{200, 100, 50, 128}));
    EXPECT_EQ(pixel(image, 1, 0), (Rgba{10, 20, 30, 255}));
    EXPECT_FALSE(image.isPremultipliedAlpha());
}

TEST(Image, RawDataIsCopiedAndNotPremultiplied) {
    const Bytes raw = {1, 2, 3, 4, 5, 6, 7, 8};
    CCImage image;
    // The bits-per-component value 4 is kept as given, yet the data is still 8 bytes for 2x1
    // pixels.
    ASSERT_TRUE(image.initWithImageData(raw.data(), 8, kCCImageFormatRawData, 2, 1, 4));
    EXPECT_EQ(image.getBitsPerComponent(), 4);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_EQ(image.getDataLen(), 8u);
    EXPECT_EQ(Bytes(image.getData(), image.getData() + 8), raw);
    // A different address shows the bytes were copied rather than borrowed.
    EXPECT_NE(image.getData(), raw.data());
}

TEST(Image, RawDataWithoutRoomForItsPixelsIsRefused) {
    const Bytes raw(16, 0);
    struct Case {
        long length;
        int width;
        int height;
    };
    // Zero or negative sides are refused. 15 bytes is one short of the 16 that 2x2 pixels at four
    // bytes need. The last two cases need far more than 16 bytes, and 65536 x 65536 x 4 = 2^34
    // does not fit in 32 bits.
    const Case cases[] = {{16, 0, 1}, {16, 1, 0},     {16, -2, -2},
                          {15, 2, 2}, {16, 70000, 1}, {16, 65536, 65536}};
    for (const Case& c : cases) {
        CCImage image;
        EXPECT_FALSE(
            image.initWithImageData(raw.data(), c.length, kCCImageFormatRawData, c.width, c.height))
            << c.width << "x" << c.height << " in " << c.length;
        EXPECT_EQ(image.getData(), nullptr);
    }
}

TEST(Image, RawDataWithAnEmptyOrOversizedSideIsRefused) {
    const Bytes raw(16, 0);
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-1, 4}, {65536, 1}, {1, 65536}}) {
        CCImage image;
        EXPECT_FALSE(image.initWithRawData(raw.data(), width, height)) << width << "x" << height;
    }
}

TEST(Image, MissingBytesGiveFalse) {
    const Bytes png = rgbaPng();
    CCImage image;
    // A null pointer, a zero length and a negative length each give false.
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
    EXPECT_FALSE(image.initWithImageData(png.data(), 0));
    EXPECT_FALSE(image.initWithImageData(png.data(), -1));
    EXPECT_FALSE(image.initWithWebpData(nullptr, 10));
}

TEST(Image, FailedDecodeAfterASuccessLeavesNoData) {
    const Bytes png = rgbaPng();
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<long>(png.size())));
    // A 20-byte prefix of the same PNG fails to decode. The failure must also clear the data,
    // width and length from the earlier success.
    EXPECT_FALSE(image.initWithImageData(png.data(), 20));
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getDataLen(), 0u);
}
