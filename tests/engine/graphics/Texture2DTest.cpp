/*
 * Tests CCTexture2D against a real GL context. They cover the unpack alignment and GL parameters
 * an upload sets, loading images under the maximum texture size, the CPU conversion of RGBA or
 * packed RGB pixels into each format's bit layout, and what each converted format draws. The
 * shared context is created and the GPU limits gathered once per suite. TearDown puts back the
 * process-wide default alpha format and the size cap and gathers again, so a test may change
 * either without reaching the next test. drawAndRead and textureParameter bind through the
 * engine's GL state cache rather than plain GL calls.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// Index: fixture and drawing; upload; images and their size limit; pixel conversion; what
// each converted format draws.

using namespace engine2d;

namespace {

using Bytes = std::vector<unsigned char>;
using Pixel = std::array<std::uint8_t, 4>;

class Texture2DTest : public ::testing::Test {
protected:
    // The shared context is created before gatherGPUInfo so the limits it gathers come from a live
    // context.
    static void SetUpTestSuite() {
        testsupport::GLTestContext::shared();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }

    void TearDown() override {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
        // The cap only takes effect when the limits are gathered again, as
        // ImageUpToTheMaximumTextureSizeLoads also does. That is why the gather follows.
        CCConfiguration::setMaxTextureSizeCap(2048);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // Catches any GL error a test left behind, after the process-wide settings are restored.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // An image of raw RGBA pixels, owned by the caller.
    static CCImage* rawImage(const Bytes& rgba, int width, int height) {
        // initWithRawData reads width * height RGBA quadruples, so rgba must hold at least width *
        // height * 4 bytes. The caller releases the image.
        auto* image = new CCImage();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height));
        return image;
    }

    // Draws the texture over the whole surface with the texture's own program, blending off,
    // and reads the centre pixel.
    static Pixel drawAndRead(CCTexture2D* texture) {
        const auto& context = testsupport::GLTestContext::shared();
        context.resetToPixelProjection();

        const auto w = static_cast<GLfloat>(context.width());
        const auto h = static_cast<GLfloat>(context.height());
        // Strip order is bottom-left, bottom-right, top-left, top-right at z = 0, so the two
        // triangles cover the whole surface in the pixel projection.
        const GLfloat positions[] = {0, 0, 0, w, 0, 0, 0, h, 0, w, h, 0};
        // Each corner gets the matching corner of the texture, so the centre pixel samples the
        // middle of the texture.
        const GLfloat coordinates[] = {0, 0, 1, 0, 0, 1, 1, 1};
        // Clears to a colour no case expects, so a draw that never happened fails the comparison
        // instead of passing by chance.
        glClearColor(0.1f, 0.2f, 0.3f, 0.4f);
        glClear(GL_COLOR_BUFFER_BIT);
        texture->getShaderProgram()->use();
        texture->getShaderProgram()->setUniformsForBuiltins();
        // GL_ONE, GL_ZERO writes the sampled texel unchanged, alpha included, so the read pixel
        // does not depend on the clear colour.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
        ccGLBindTexture2D(texture->getName());
        ccGLEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagTexCoords);
        glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, coordinates);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Counts the draw in the engine's draw counter, the way the engine's own draws are
        // counted.
        ccIncrementGLDraws(1);
        const Pixel pixel = context.readPixel(context.width() / 2, context.height() / 2);
        // The attribute pointers refer to the local arrays, which end with this call. Disabling
        // both attributes keeps a later draw from reading them.
        ccGLEnableVertexAttribs(kVertexAttribFlagNone);
        return pixel;
    }
};

GLint textureParameter(CCTexture2D& texture, GLenum parameter) {
    // Binding through the cache makes the GL_TEXTURE_2D query read this texture. The texture stays
    // bound afterwards.
    ccGLBindTexture2D(texture.getName());
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

// Reads the 16-bit value of one pixel in native byte order, as convertImagePixels packed it.
std::uint16_t word(const Bytes& bytes, std::size_t pixel) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + pixel * 2, 2);
    return value;
}

// --- upload ------------------------------------------------------------------------------------

TEST_F(Texture2DTest, UnpackAlignmentFollowsTheRowLength) {
    struct Case {
        CCTexturePixelFormat format;
        unsigned int width;
        GLint alignment;
    };
    // The expected alignment is the largest of 8, 4, 2 and 1 that divides the row's byte count.
    // For example RGB565 at width 6 is 12 bytes, so 4; RGB888 at width 3 is 9 bytes, so 1.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGB888, 3, 1},    // 9 bytes a row: RGB888 counts 24 bits
        {kCCTexture2DPixelFormat_RGBA8888, 2, 8},  // 8
        {kCCTexture2DPixelFormat_RGB565, 6, 4},    // 12
        {kCCTexture2DPixelFormat_AI88, 1, 2},      // 2
        {kCCTexture2DPixelFormat_A8, 5, 1},        // 5
        {kCCTexture2DPixelFormat_I8, 16, 8},       // 16
        {kCCTexture2DPixelFormat_RGBA4444, 3, 2},  // 6
        {kCCTexture2DPixelFormat_RGB888, 4, 4},    // 12
    };
    // 128 bytes covers every case's two rows; the largest is I8 at 16 x 2 = 32 bytes.
    const Bytes pixels(16 * 4 * 2, 0x5A);
    for (const Case& c : cases) {
        // Resetting to 4 before each upload makes the read value the one initWithData set, not one
        // left by the previous case.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        CCTexture2D texture;
        ASSERT_TRUE(texture.initWithData(pixels.data(), c.format, c.width, 2,
                                         CCSize(static_cast<float>(c.width), 2)));
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, c.alignment) << "format " << c.format << ", width " << c.width;
        EXPECT_EQ(texture.getPixelFormat(), c.format);
    }
}

TEST_F(Texture2DTest, UploadStoresSizesAndTheDefaultProgram) {
    const Bytes pixels(4 * 4 * 4, 0xFF);
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 4, 4,
                                     CCSize(3, 2)));
    EXPECT_NE(texture.getName(), 0u);
    EXPECT_EQ(texture.getPixelsWide(), 4u);
    EXPECT_EQ(texture.getPixelsHigh(), 4u);
    // maxS and maxT are content size over pixel size: 3 / 4 = 0.75 and 2 / 4 = 0.5.
    EXPECT_EQ(texture.getMaxS(), 0.75f);
    EXPECT_EQ(texture.getMaxT(), 0.5f);
    EXPECT_EQ(texture.getContentSizeInPixels().width, 3.0f);
    EXPECT_EQ(texture.getContentSize().height, 2.0f) << "content scale factor 1";
    EXPECT_FALSE(texture.hasPremultipliedAlpha());
    EXPECT_FALSE(texture.hasMipmaps());
    EXPECT_EQ(texture.getShaderProgram(),
              CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTexture));
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

TEST_F(Texture2DTest, RepeatedTextureWrapsBothDirectionsAndClampsAgainWhenNot) {
    const Bytes pixels(4, 0);
    CCTexture2D texture;
    ASSERT_TRUE(texture.initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 1, 1,
                                     CCSize(1, 1)));
    // The second pass checks that turning repetition off sets both directions back to clamping.
    for (const bool repeated : {true, false}) {
        texture.setRepeated(repeated);
        const GLint wrap = repeated ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), wrap);
        EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_T), wrap);
    }
}

TEST_F(Texture2DTest, UnknownFormatMakesNoGLTexture) {
    const Bytes pixels(16, 0);
    CCTexture2D texture;
    // Values 10 and -1 are outside the known formats. A name still 0 afterwards means no GL
    // texture was generated for either.
    EXPECT_FALSE(texture.initWithData(pixels.data(), static_cast<CCTexturePixelFormat>(10), 2, 2,
                                      CCSize(2, 2)));
    EXPECT_FALSE(texture.initWithData(pixels.data(), static_cast<CCTexturePixelFormat>(-1), 2, 2,
                                      CCSize(2, 2)));
    EXPECT_EQ(texture.getName(), 0u);
}

TEST_F(Texture2DTest, DestroyingTheTextureDeletesItsGLTextureAndReleasesItsProgram) {
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor);
    // The count is taken before the texture exists, so both later checks compare against the
    // program's own references from elsewhere.
    const auto programReferences = program->retainCount();
    const Bytes pixels(4, 0);
    auto* texture = new CCTexture2D();
    ASSERT_TRUE(texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, 1, 1,
                                      CCSize(1, 1)));
    texture->setShaderProgram(program);
    // setShaderProgram retains the program once.
    EXPECT_EQ(program->retainCount(), programReferences + 1);
    const GLuint name = texture->getName();
    EXPECT_TRUE(glIsTexture(name));
    // The last release destroys the texture, which deletes its GL name and releases the program
    // again.
    texture->release();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(program->retainCount(), programReferences);
}

TEST_F(Texture2DTest, ProcessWideSettingsStartAtTheirDefaults) {
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_FALSE(CCTexture2D::getPVRImagesHavePremultipliedAlpha());
    // The change to RGB5A1 is undone by TearDown, so later tests start at RGBA8888.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGB5A1);
}

// --- images and their size limit ---------------------------------------------------------------

TEST_F(Texture2DTest, ImageUpToTheMaximumTextureSizeLoads) {
    // With the cap at 16 and the limits gathered again, 16 pixels in either direction is the
    // largest side that loads; 17 in either direction fails.
    CCConfiguration::setMaxTextureSizeCap(16);
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    struct Case {
        int width, height;
        bool loads;
    };
    for (const Case& c : {Case{16, 1, true}, Case{1, 16, true}, Case{17, 1, false},
                          Case{1, 17, false}, Case{16, 16, true}}) {
        const Bytes pixels(static_cast<std::size_t>(c.width) * c.height * 4, 0x80);
        CCImage* image = rawImage(pixels, c.width, c.height);
        CCTexture2D texture;
        EXPECT_EQ(texture.initWithImage(image), c.loads) << c.width << " x " << c.height;
        // A failed load must not leave a GL texture behind.
        EXPECT_EQ(texture.getName() != 0, c.loads);
        image->release();
    }
}

TEST_F(Texture2DTest, NullOrEmptyImageFails) {
    CCTexture2D texture;
    EXPECT_FALSE(texture.initWithImage(nullptr));
    CCImage empty;
    // A default-constructed CCImage holds no pixels, so it fails like a null image.
    EXPECT_FALSE(texture.initWithImage(&empty));
    EXPECT_EQ(texture.getName(), 0u);
}

TEST_F(Texture2DTest, ImageUsesTheDefaultAlphaFormatAndItsPremultipliedFlag) {
    const Bytes pixels = {10, 20, 30, 40, 50, 60, 70, 80};
    CCImage* image = rawImage(pixels, 2, 1);
    for (CCTexturePixelFormat format : {kCCTexture2DPixelFormat_RGBA8888,
                                        kCCTexture2DPixelFormat_RGBA4444,
                                        kCCTexture2DPixelFormat_A8}) {
        // The default alpha format, not the image, decides the texture format for an RGBA image.
        CCTexture2D::setDefaultAlphaPixelFormat(format);
        CCTexture2D texture;
        ASSERT_TRUE(texture.initWithImage(image));
        EXPECT_EQ(texture.getPixelFormat(), format);
        EXPECT_EQ(texture.getContentSizeInPixels().width, 2.0f);
        // maxS is 1 because the 2-pixel width is the texture's full width.
        EXPECT_EQ(texture.getMaxS(), 1.0f);
        EXPECT_FALSE(texture.hasPremultipliedAlpha()) << "raw data is straight";
    }
    image->release();
}

// --- pixel conversion --------------------------------------------------------------------------

// Three RGBA pixels: opaque white, transparent black, and a mixed one.
const Bytes kRGBAPixels = {255, 255, 255, 255, 0, 0, 0, 0, 200, 100, 50, 127};

TEST_F(Texture2DTest, ConversionFromRGBAFollowsEachFormatsBitLayout) {
    struct Case {
        CCTexturePixelFormat format;
        std::vector<std::uint16_t> words;  // 16-bit formats
        Bytes bytes;                       // 8- and 24-bit formats
    };
    // For the mixed pixel (200, 100, 50, 127): RGB565 is 200 >> 3 = 25, 100 >> 2 = 25, 50 >> 3 =
    // 6. RGBA4444 is 12, 6, 3 and 127 >> 4 = 7. RGB5A1 takes 100 >> 3 = 12 for green and 127 >> 7
    // = 0 for alpha. The luma is (59800 + 58700 + 5700 + 500) / 1000 = 124. AI88 stores intensity
    // then alpha for each pixel.
    const Case cases[] = {
        // (R >> 3) << 11 | (G >> 2) << 5 | B >> 3; alpha dropped.
        {kCCTexture2DPixelFormat_RGB565, {0xFFFF, 0x0000, 25 << 11 | 25 << 5 | 6}, {}},
        // (R >> 4) << 12 | (G >> 4) << 8 | (B >> 4) << 4 | A >> 4.
        {kCCTexture2DPixelFormat_RGBA4444, {0xFFFF, 0x0000, 12 << 12 | 6 << 8 | 3 << 4 | 7}, {}},
        // (R >> 3) << 11 | (G >> 3) << 6 | (B >> 3) << 1 | A >> 7.
        {kCCTexture2DPixelFormat_RGB5A1, {0xFFFF, 0x0000, 25 << 11 | 12 << 6 | 6 << 1 | 0}, {}},
        {kCCTexture2DPixelFormat_RGB888, {}, {255, 255, 255, 0, 0, 0, 200, 100, 50}},
        {kCCTexture2DPixelFormat_A8, {}, {255, 0, 127}},
        // Rec. 601 luma: (299 R + 587 G + 114 B + 500) / 1000.
        {kCCTexture2DPixelFormat_I8, {}, {255, 0, 124}},
        {kCCTexture2DPixelFormat_AI88, {}, {255, 255, 0, 0, 124, 127}},
    };
    for (const Case& c : cases) {
        // Three pixels, with true marking four-byte RGBA input. ConversionFromPackedRGB passes
        // false for three-byte RGB.
        const Bytes out = CCTexture2D::convertImagePixels(kRGBAPixels.data(), 3, true, c.format);
        if (c.words.empty()) {
            EXPECT_EQ(out, c.bytes) << "format " << c.format;
            continue;
        }
        // 16-bit formats give two bytes a pixel, so 6 bytes for 3 pixels.
        ASSERT_EQ(out.size(), 6u) << "format " << c.format;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(word(out, i), c.words[i]) << "format " << c.format << ", pixel " << i;
        }
    }
}

TEST_F(Texture2DTest, OneBitAlphaSplitsAt128) {
    // A >> 7 makes alpha 127 give 0 and 128 give 1. The white pixel with alpha 0 keeps every
    // colour bit and clears only the alpha bit, giving 0xFFFE.
    const Bytes pixels = {0, 0, 0, 127, 0, 0, 0, 128, 255, 255, 255, 0};
    const Bytes out =
        CCTexture2D::convertImagePixels(pixels.data(), 3, true, kCCTexture2DPixelFormat_RGB5A1);
    EXPECT_EQ(word(out, 0), 0x0000);
    EXPECT_EQ(word(out, 1), 0x0001);
    EXPECT_EQ(word(out, 2), 0xFFFE);
}

TEST_F(Texture2DTest, ConversionFromPackedRGB) {
    // Two packed RGB pixels of three bytes each. For (8, 4, 8), 8 >> 3 = 1, 4 >> 2 = 1 and 8 >> 3
    // = 1 give 1 << 11 | 1 << 5 | 1.
    const Bytes rgb = {255, 255, 255, 8, 4, 8};
    const auto convert = [&](CCTexturePixelFormat format) {
        return CCTexture2D::convertImagePixels(rgb.data(), 2, false, format);
    };
    const Bytes out = convert(kCCTexture2DPixelFormat_RGB565);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(word(out, 0), 0xFFFF);
    EXPECT_EQ(word(out, 1), 1 << 11 | 1 << 5 | 1);
    // An empty result means there is no conversion buffer and the source bytes are uploaded
    // directly.
    EXPECT_TRUE(convert(kCCTexture2DPixelFormat_RGB888).empty())
        << "packed RGB is uploaded as it is";
}

TEST_F(Texture2DTest, FormatsUploadedAsTheyAreNeedNoBuffer) {
    // RGBA input for an RGBA8888 texture, and PVRTC4, both return an empty buffer rather than
    // converted bytes.
    EXPECT_TRUE(CCTexture2D::convertImagePixels(kRGBAPixels.data(), 3, true,
                                                kCCTexture2DPixelFormat_RGBA8888)
                    .empty());
    EXPECT_TRUE(CCTexture2D::convertImagePixels(kRGBAPixels.data(), 3, true,
                                                kCCTexture2DPixelFormat_PVRTC4)
                    .empty());
}

// --- what each converted format draws -----------------------------------------------------------

TEST_F(Texture2DTest, EachDefaultAlphaFormatDrawsTheConvertedPixel) {
    // One pixel (200, 100, 50, 160); GL widens n-bit channels to 8 bits as n * 255 / (2^n - 1).
    const Bytes pixel = {200, 100, 50, 160};
    const auto widen = [](unsigned int value, unsigned int bits) {
        const unsigned int max = (1u << bits) - 1;
        // Rounds to nearest by adding half the maximum first. For example, 25 in 5 bits gives
        // (6375 + 15) / 31 = 206.
        return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
    };
    struct Case {
        CCTexturePixelFormat format;
        Pixel expected;
    };
    // Expected values trace the conversion of (200, 100, 50, 160). RGB5A1 alpha is 160 >> 7 = 1,
    // drawn as 255. RGBA4444 alpha is 160 >> 4 = 10, widened to 170. A8 samples as black with the
    // alpha. I8 and AI88 use the luma 124 for all three colour channels.
    const Case cases[] = {
        {kCCTexture2DPixelFormat_RGBA8888, {200, 100, 50, 160}},
        {kCCTexture2DPixelFormat_RGB888, {200, 100, 50, 255}},
        {kCCTexture2DPixelFormat_RGB565, {widen(25, 5), widen(25, 6), widen(6, 5), 255}},
        {kCCTexture2DPixelFormat_RGBA4444, {widen(12, 4), widen(6, 4), widen(3, 4), widen(10, 4)}},
        {kCCTexture2DPixelFormat_RGB5A1, {widen(25, 5), widen(12, 5), widen(6, 5), 255}},
        {kCCTexture2DPixelFormat_A8, {0, 0, 0, 160}},
        {kCCTexture2DPixelFormat_I8, {124, 124, 124, 255}},
        {kCCTexture2DPixelFormat_AI88, {124, 124, 124, 160}},
    };
    // One image serves every case. The default alpha format set before each initWithImage picks
    // its conversion.
    CCImage* image = rawImage(pixel, 1, 1);
    for (const Case& c : cases) {
        CCTexture2D::setDefaultAlphaPixelFormat(c.format);
        CCTexture2D texture;
        ASSERT_TRUE(texture.initWithImage(image));
        const Pixel drawn = drawAndRead(&texture);
        for (int channel = 0; channel < 4; ++channel) {
            // One step of tolerance allows for drivers rounding the widening differently.
            EXPECT_NEAR(drawn[channel], c.expected[channel], 1)
                << "format " << c.format << ", channel " << channel;
        }
    }
    image->release();
}

}  // namespace
