/*
 * Checks that CCImage passes its bytes to whichever ImageCodec is installed, and takes the pixels
 * and the premultiplied flag from that codec unchanged. With no codec and no text rasterizer
 * installed, decoding, WebP, string rendering and measuring must return false or a zero size. The
 * fixture saves the installed codec and swaps the rasterizer out for null when it is built.
 * TearDown puts both back, so later tests see the program's own setup.
 */
#include "engine/graphics/CCImage.h"
#include "engine/graphics/DecodedImage.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/TextRasterizer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine2d;

namespace {

// Decodes anything into one pixel: premultiplied from decode, straight from decodeWebp.
class OnePixelCodec final : public ImageCodec {
public:
    // Premultiplied is set to true here. The WebP path sets it to false, so a test can tell which
    // of the two entry points CCImage called.
    bool decode(const unsigned char*, std::size_t, DecodedImage& out) override {
        return fill(out, true);
    }
    bool decodeWebp(const unsigned char*, std::size_t, DecodedImage& out) override {
        return fill(out, false);
    }

private:
    // Ignores the input bytes and writes one pixel 10, 20, 30, 40, giving alpha 40 at index 3. It
    // fails only if allocate fails.
    static bool fill(DecodedImage& out, bool premultiplied) {
        if (!out.allocate(1, 1)) return false;
        const unsigned char pixel[4] = {10, 20, 30, 40};
        std::memcpy(out.pixels.get(), pixel, sizeof pixel);
        out.premultiplied = premultiplied;
        return true;
    }
};

// CCImage with the platform's decoders and rasterizer taken away or replaced; puts back
// whatever the test program installed.
class ImagePlatformTest : public ::testing::Test {
protected:
    void TearDown() override {
        ImageCodec::install(savedCodec);
        TextRasterizer::install(savedRasterizer);
    }

    // Member initializers run when the fixture is built, before each test body, so these hold the
    // state from before the test.
    ImageCodec* savedCodec = ImageCodec::installed();
    // install returns the previous provider, which is kept for TearDown. Every test here therefore
    // runs without a rasterizer.
    TextRasterizer::Provider savedRasterizer = TextRasterizer::install(nullptr);
    const unsigned char bytes[4] = {1, 2, 3, 4};
};

}  // namespace

TEST_F(ImagePlatformTest, DecodedPixelsAndTheirAlphaComeFromTheInstalledCodec) {
    OnePixelCodec codec;
    ImageCodec::install(&codec);
    CCImage image;
    ASSERT_TRUE(image.initWithImageData(bytes, sizeof bytes, kCCImageFormatPNG));
    EXPECT_EQ(image.getWidth(), 1);
    // Index 3 is the alpha byte of the only pixel. It reads 40, exactly as the codec wrote it.
    EXPECT_EQ(image.getData()[3], 40);
    EXPECT_TRUE(image.isPremultipliedAlpha());
    EXPECT_TRUE(image.hasAlpha());

    // A WebP format code sends the bytes to decodeWebp, whose pixel is not premultiplied.
    ASSERT_TRUE(image.initWithImageData(bytes, sizeof bytes, kCCImageFormatWEBP));
    EXPECT_FALSE(image.isPremultipliedAlpha());
}

TEST_F(ImagePlatformTest, WithoutThePlatformImagesAndTextFailSoftly) {
    ImageCodec::install(nullptr);
    CCImage image;
    EXPECT_FALSE(image.initWithImageData(bytes, sizeof bytes, kCCImageFormatPNG));
    EXPECT_FALSE(image.initWithWebpData(bytes, sizeof bytes));
    // Text fails because the fixture removed the rasterizer, not because of the codec.
    EXPECT_FALSE(image.initWithString("text", 0, 0, kCCImageAlignCenter, "", 12));
    EXPECT_EQ(image.getData(), nullptr);
    const CCSize size = CCImage::measureString("text", "", 12, CCSize());
    EXPECT_EQ(size.width, 0.0f);
    EXPECT_EQ(size.height, 0.0f);
}
