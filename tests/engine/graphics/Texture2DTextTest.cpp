/*
 * Checks that CCTexture2D::initWithString turns a CCFontDefinition into the same
 * CCImage::initWithString call. Each test renders the expected parameters directly through
 * CCImage, reads the texture back and requires identical size and bytes. The expected parameters
 * sit in a Rendering, whose defaults match boxDefinition. The suite creates the shared context and
 * gathers the GPU limits once. The cases cover alignment codes, colour bytes as fractions, shadow
 * and stroke only when enabled, the default alpha format, and failures from unknown alignment or
 * null text.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCFontDefinition.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "tests/engine/graphics/TextureReadback.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace engine2d;

namespace {

using Bytes = std::vector<unsigned char>;

// The picture the image renderer makes of the same text; rendering is deterministic, so a
// texture made with the matching parameters holds exactly these bytes.
struct Rendering {
    // Two lines of text, so the vertical alignment changes where glyphs land.
    const char* text = "Ab\nc";
    // 64 x 48 equals boxDefinition's dimensions after truncation.
    unsigned int width = 64;
    unsigned int height = 48;
    CCImageTextAlign align = kCCImageAlignTop;
    int fontSize = 14;
    std::array<float, 3> fill{1.0f, 1.0f, 1.0f};
    bool shadow = false;
    float shadowX = 0, shadowY = 0, shadowOpacity = 0, shadowBlur = 0;
    bool stroke = false;
    std::array<float, 3> strokeColour{0.0f, 0.0f, 0.0f};
    float strokeSize = 0;
};

struct Picture {
    unsigned int width = 0;
    unsigned int height = 0;
    Bytes pixels;

    // Equality needs equal sizes and identical bytes; any single differing byte fails a test.
    bool operator==(const Picture& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

Picture rendererPicture(const Rendering& r) {
    CCImage image;
    EXPECT_TRUE(image.initWithString(r.text, r.width, r.height, r.align, "", r.fontSize, r.fill[0],
                                     r.fill[1], r.fill[2], r.shadow, r.shadowX, r.shadowY,
                                     r.shadowOpacity, r.shadowBlur, r.stroke, r.strokeColour[0],
                                     r.strokeColour[1], r.strokeColour[2], r.strokeSize));
    // A rendering that produced no data gives a zero-sized picture with no pixels.
    if (!image.getData()) return {};
    return {image.getWidth(), image.getHeight(),
            Bytes(image.getData(), image.getData() + image.getDataLen())};
}

Picture textureOf(const char* text, const CCFontDefinition& definition) {
    CCTexture2D texture;
    EXPECT_TRUE(texture.initWithString(text, definition));
    // Text textures are expected to come out RGBA8888 and premultiplied here, which the exact
    // comparison with the renderer's bytes depends on.
    EXPECT_EQ(texture.getPixelFormat(), kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    const unsigned int wide = texture.getPixelsWide();
    const unsigned int high = texture.getPixelsHigh();
    // Reads back the full pixel size of the texture, so both the size and the bytes enter the
    // comparison.
    return {wide, high, pixeltest::readRGBA(texture.getName(), static_cast<int>(wide), static_cast<int>(high))};
}

CCFontDefinition boxDefinition() {
    CCFontDefinition definition;
    definition.m_fontSize = 14;
    // 64.9 x 48.2 becomes 64 x 48, the size the default Rendering passes to the renderer.
    definition.m_dimensions = CCSize(64.9f, 48.2f);  // truncated to whole pixels
    return definition;
}

class Texture2DTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testsupport::GLTestContext::shared();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }
};

TEST_F(Texture2DTextTest, AlignmentsBecomeTheImagesAlignmentCode) {
    struct Case {
        int horizontal;
        int vertical;
        CCImageTextAlign code;
    };
    // Horizontal 0, 1 and 2 map to left, centre and right, and other values (7, -1) map to right.
    // Vertical 0, 1 and 2 map to top, centre and bottom.
    const Case cases[] = {
        {0, 0, kCCImageAlignTopLeft},     {1, 0, kCCImageAlignTop},
        {2, 0, kCCImageAlignTopRight},    {7, 0, kCCImageAlignTopRight},
        {0, 1, kCCImageAlignLeft},        {1, 1, kCCImageAlignCenter},
        {2, 2, kCCImageAlignBottomRight}, {1, 2, kCCImageAlignBottom},
        {-1, 2, kCCImageAlignBottomRight},
    };
    for (const Case& c : cases) {
        CCFontDefinition definition = boxDefinition();
        definition.m_alignment = static_cast<CCTextAlignment>(c.horizontal);
        definition.m_vertAlignment = static_cast<CCTextVAlignment>(c.vertical);
        Rendering expected;
        expected.align = c.code;
        EXPECT_TRUE(textureOf(expected.text, definition) == rendererPicture(expected))
            << "horizontal " << c.horizontal << ", vertical " << c.vertical;
    }
}

TEST_F(Texture2DTextTest, UnknownVerticalAlignmentFails) {
    for (int vertical : {3, -1}) {
        CCFontDefinition definition = boxDefinition();
        // Vertical values outside 0 to 2 make the call fail, unlike horizontal ones.
        definition.m_vertAlignment = static_cast<CCTextVAlignment>(vertical);
        CCTexture2D texture;
        EXPECT_FALSE(texture.initWithString("a", definition)) << vertical;
        EXPECT_EQ(texture.getName(), 0u);
    }
}

TEST_F(Texture2DTextTest, ColourBytesBecomeFractionsOf255) {
    CCFontDefinition definition = boxDefinition();
    definition.m_fontSize = 40;
    definition.m_fontFillColor = CCColor3B{255, 128, 0};
    Rendering expected;
    expected.text = "IH";
    expected.fontSize = 40;
    expected.align = kCCImageAlignTop;
    // 128 / 255 is worked out in double and then narrowed, the same value the texture is expected
    // to pass.
    expected.fill = {1.0f, static_cast<float>(128 / 255.0), 0.0f};
    const Picture picture = textureOf("IH", definition);
    EXPECT_TRUE(picture == rendererPicture(expected));

    // Fully covered pixels carry the fill colour itself.
    int opaque = 0;
    int offColour = 0;
    // Steps over RGBA pixels and checks only fully opaque ones, since premultiplied partly covered
    // pixels carry scaled colour.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        if (picture.pixels[i + 3] != 255) continue;
        ++opaque;
        const unsigned char* p = picture.pixels.data() + i;
        if (p[0] != 255 || p[1] != 128 || p[2] != 0) ++offColour;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(offColour, 0);
}

TEST_F(Texture2DTextTest, ShadowAndStrokeReachTheRendererOnlyWhenEnabled) {
    CCFontDefinition definition = boxDefinition();
    // Zero dimensions reach the renderer as width and height 0.
    definition.m_dimensions = CCSize(0, 0);
    definition.m_alignment = kCCTextAlignmentLeft;
    // The negative, fractional offset must reach the renderer unchanged, without rounding.
    definition.m_shadow.m_shadowOffset = CCSize(-3.7f, 2.0f);
    definition.m_shadow.m_shadowBlur = 1.5f;
    definition.m_shadow.m_shadowOpacity = 0.5f;
    definition.m_stroke.m_strokeColor = CCColor3B{0, 255, 51};
    definition.m_stroke.m_strokeSize = 1.2f;

    Rendering plain;
    plain.width = plain.height = 0;
    plain.align = kCCImageAlignTopLeft;
    EXPECT_TRUE(textureOf(plain.text, definition) == rendererPicture(plain)) << "both disabled";

    definition.m_shadow.m_shadowEnabled = true;
    definition.m_stroke.m_strokeEnabled = true;
    Rendering decorated = plain;
    decorated.shadow = true;
    decorated.shadowX = -3.7f;
    decorated.shadowY = 2.0f;
    decorated.shadowOpacity = 0.5f;
    decorated.shadowBlur = 1.5f;
    decorated.stroke = true;
    // Stroke colour bytes (0, 255, 51) become 0, 1 and 51 / 255.
    decorated.strokeColour = {0.0f, 1.0f, static_cast<float>(51 / 255.0)};
    decorated.strokeSize = 1.2f;
    const Picture picture = textureOf(plain.text, definition);
    EXPECT_TRUE(picture == rendererPicture(decorated));
    // Shows the decorations really change the picture, so the match above is not also true of a
    // plain rendering.
    EXPECT_FALSE(picture == rendererPicture(plain));
}

TEST_F(Texture2DTextTest, TextTextureUsesTheDefaultAlphaFormat) {
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    CCTexture2D texture;
    EXPECT_TRUE(texture.initWithString("a", boxDefinition()));
    EXPECT_EQ(texture.getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    // The box dimensions still fix the size at 64 x 48 in the other format.
    EXPECT_EQ(texture.getPixelsWide(), 64u);
    EXPECT_EQ(texture.getPixelsHigh(), 48u);
    // The fixture has no TearDown, so this reset keeps later tests at RGBA8888, which textureOf
    // expects.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
}

TEST_F(Texture2DTextTest, TextThatCannotBeRenderedFails) {
    CCTexture2D texture;
    // Null text fails and leaves no GL texture.
    EXPECT_FALSE(texture.initWithString(nullptr, boxDefinition()));
    EXPECT_EQ(texture.getName(), 0u);
}

}  // namespace
