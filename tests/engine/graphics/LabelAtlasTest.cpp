/*
 * Tests the character-map label by writing PNG character maps into the resource archive and
 * building labels from them. Each test then checks the label's quads, texture coordinates, content
 * size, atlas capacity and vertex colours, or reads pixels back from the shared GL context after a
 * visit. SetUp writes the archive before resetting the projection and clearing to opaque black, so
 * every pixel no glyph covers reads black. Draw counts are reset just before each visit, so
 * ccGetGLDraws counts only the label's own calls.
 */
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/ImageEncoders.h"

#include <png.h>
#include "tests/support/ScopedContentScale.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using namespace engine2d;
using namespace sheettest;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

using testsupport::ScopedContentScale;

// An opaque RGB character map of cells x rows cells of width x height pixels, each cell one
// colour from the list, row by row.
Bytes charMap(int cells, int rows, int width, int height, const std::vector<std::array<std::uint8_t, 3>>& colours) {
    // The map is cells cells across and rows cells down, each cell width by height pixels.
    const int wide = cells * width;
    const int high = rows * height;
    Bytes samples;
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            // Each pixel takes the colour of its cell index, (y / height) * cells + x / width,
            // wrapped by the list size, so a one-colour list fills every cell; for "abcd.png"
            // pixel (10, 9) is in row 1, column 1, giving index 3, white.
            const auto& colour = colours[static_cast<std::size_t>((y / height) * cells + x / width) % colours.size()];
            samples.insert(samples.end(), colour.begin(), colour.end());
        }
    }
    // The image is 8-bit RGB with no alpha channel, so every cell is opaque.
    return testsupport::encodePng(wide, high, PNG_COLOR_TYPE_RGB, 8, samples);
}

constexpr std::array<std::uint8_t, 3> kRedRgb{255, 0, 0};
constexpr std::array<std::uint8_t, 3> kGreenRgb{0, 255, 0};
constexpr std::array<std::uint8_t, 3> kBlueRgb{0, 0, 255};
constexpr std::array<std::uint8_t, 3> kWhiteRgb{255, 255, 255};

// Character maps in the archive: "digits.png", ten 16 x 24 cells in a row from "0"; "abcd.png",
// 8 x 8 cells "A" red, "B" green in the first row, "C" blue, "D" white in the second.
class LabelAtlasTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // "digits.png" is 160 x 24 pixels and "abcd.png" is 16 x 16.
        writeArchive({{"digits.png", charMap(10, 1, 16, 24, {kWhiteRgb})},
                      {"abcd.png", charMap(2, 2, 8, 8, {kRedRgb, kGreenRgb, kBlueRgb, kWhiteRgb})}});

        const auto& context = testsupport::GLTestContext::shared();
        // The pixel checks below read at the label's own coordinates, which relies on this
        // projection.
        context.resetToPixelProjection();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        // The cached VAO binding goes back to zero before the GL error check, so no binding
        // carries into the next test.
        ccGLBindVAO(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ResourceTest::TearDown();
    }

    static CCLabelAtlas* digits(const char* text) {
        // Cells are 16 x 24 and a character's cell index is its code minus '0'.
        CCLabelAtlas* label = CCLabelAtlas::create(text, "digits.png", 16, 24, '0');
        EXPECT_NE(label, nullptr);
        return label;
    }

    static Pixel pixel(int x, int y) { return testsupport::GLTestContext::shared().readPixel(x, y); }
};

// Checks that a quad stands on y 0 up to height, spans x to x + width, and maps u from left to
// right and v from top (upper corners) to bottom (lower corners).
void expectQuad(const CCQuad& quad, float x, float width, float height, float left, float right, float top,
                float bottom) {
    EXPECT_FLOAT_EQ(quad.tl.vertices.x, x);
    EXPECT_FLOAT_EQ(quad.tl.vertices.y, height);
    EXPECT_FLOAT_EQ(quad.bl.vertices.x, x);
    EXPECT_FLOAT_EQ(quad.bl.vertices.y, 0);
    EXPECT_FLOAT_EQ(quad.tr.vertices.x, x + width);
    EXPECT_FLOAT_EQ(quad.tr.vertices.y, height);
    EXPECT_FLOAT_EQ(quad.br.vertices.x, x + width);
    EXPECT_FLOAT_EQ(quad.br.vertices.y, 0);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, left);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, top);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, left);
    EXPECT_FLOAT_EQ(quad.bl.texCoords.v, bottom);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, right);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.v, top);
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, right);
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, bottom);
}

}  // namespace

TEST_F(LabelAtlasTest, DigitsTakeOneQuadEachFromTheirCell) {
    CCLabelAtlas* label = digits("0123456789");
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "0123456789");
    EXPECT_TRUE(label->getContentSize().equals(CCSize(160, 24)));
    EXPECT_EQ(label->getQuadsToDraw(), 10u);
    // The atlas is sized to exactly the ten characters.
    EXPECT_EQ(label->getTextureAtlas()->getCapacity(), 10u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 10u);
    EXPECT_EQ(label->getItemsPerRow(), 10u);
    EXPECT_EQ(label->getMapStartChar(), '0');

    const CCQuad& seven = label->getTextureAtlas()->getQuads()[7];
    // With ten cells in one row, "7" takes u 0.7 to 0.8 and the whole v range; its x is 7 * 16 =
    // 112.
    expectQuad(seven, 112, 16, 24, 0.7f, 0.8f, 0, 1);
    for (const CCQuadVertex* vertex : {&seven.tl, &seven.bl, &seven.tr, &seven.br}) {
        EXPECT_EQ(vertex->colors.r, 255);
        EXPECT_EQ(vertex->colors.a, 255);
    }
}

TEST_F(LabelAtlasTest, TheLabelIsReachableThroughTheLabelInterface) {
    CCLabelAtlas* label = digits("1");
    CCLabelProtocol* text = label;
    text->setString("42");
    EXPECT_STREQ(text->getString(), "42");
    EXPECT_TRUE(label->getContentSize().equals(CCSize(32, 24)));
}

TEST_F(LabelAtlasTest, DrawsEachCharactersCellWhereTheCharacterStands) {
    // With start 'A', "D" is cell 3 (white), "C" cell 2 (blue), "B" green and "A" red, so the text
    // draws white, blue, green, red from the left.
    CCLabelAtlas* label = CCLabelAtlas::create("DCBA", "abcd.png", 8, 8, 'A');
    ASSERT_NE(label, nullptr);
    ccResetGLDraws();
    label->visit();
    // All four characters go out in a single draw call.
    EXPECT_EQ(ccGetGLDraws(), 1u);

    const struct {
        int x;
        Pixel colour;
    } cases[] = {{4, {255, 255, 255, 255}}, {12, {0, 0, 255, 255}}, {20, {0, 255, 0, 255}}, {28, {255, 0, 0, 255}},
                 {36, {0, 0, 0, 255}}};
    // The samples sit at the centres of the 8-wide cells; x 36 lies past the 32-point text.
    for (const auto& c : cases) EXPECT_EQ(pixel(c.x, 4), c.colour) << "x " << c.x;
    EXPECT_EQ(pixel(4, 12), (Pixel{0, 0, 0, 255}));  // above the line
    ccResetGLDraws();
}

TEST_F(LabelAtlasTest, TextChangesResizeTheQuadsAndTheContentExactly) {
    CCLabelAtlas* label = CCLabelAtlas::create("AB", "abcd.png", 8, 8, 'A');
    const struct {
        const char* text;
        unsigned int capacity;
        unsigned int drawn;
    } steps[] = {{"ABCD", 4, 4}, {"C", 4, 1}, {"", 4, 0}, {"DDDDDD", 6, 6}, {"AB", 6, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        label->setString(step.text);
        // Each character is 8 points wide.
        const float width = 8.0f * static_cast<float>(std::string(step.text).size());
        EXPECT_TRUE(label->getContentSize().equals(CCSize(width, 8)));
        EXPECT_EQ(label->getQuadsToDraw(), step.drawn);
        EXPECT_EQ(label->getTextureAtlas()->getCapacity(), step.capacity);

        // Clearing before each visit keeps the pixels of an earlier, longer text from passing the
        // "past" check.
        glClear(GL_COLOR_BUFFER_BIT);
        ccResetGLDraws();
        label->visit();
        // An empty text makes no draw call.
        EXPECT_EQ(ccGetGLDraws(), step.drawn > 0 ? 1u : 0u);
        // The glyph after the text's end is not drawn, even where a longer text stood before.
        const int past = static_cast<int>(width) + 4;
        EXPECT_EQ(pixel(past, 4), (Pixel{0, 0, 0, 255}));
        if (step.drawn > 0) {
            // The centre of the last cell is coloured, since none of the four cell colours is
            // black.
            EXPECT_NE(pixel(static_cast<int>(width) - 4, 4), (Pixel{0, 0, 0, 255}));
        }
    }
    ccResetGLDraws();
}

TEST_F(LabelAtlasTest, AnEmptyTextHasTheItemHeightAndNoQuads) {
    CCLabelAtlas* label = digits("");
    ASSERT_NE(label, nullptr);
    // An empty text still has the item height, 24, but no width.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(0, 24)));
    EXPECT_EQ(label->getQuadsToDraw(), 0u);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 0u);
    // A null text is stored as the empty string.
    label->setString(nullptr);
    EXPECT_STREQ(label->getString(), "");
}

TEST_F(LabelAtlasTest, CodesBelowTheFirstCharacterWrapToTheFarEndOfTheGrid) {
    CCLabelAtlas* label = digits("/");  // "0" - 1 wraps to cell 255: row 25, column 5
    const CCQuad& quad = label->getTextureAtlas()->getQuads()[0];
    // One row of cells spans 1 in v, so row 25 maps v from 25 to 26, far past the map's single
    // row.
    expectQuad(quad, 0, 16, 24, 0.5f, 0.6f, 25, 26);
}

TEST_F(LabelAtlasTest, CellsAreCutInPixelsOfTheContentScaleUnlessIgnored) {
    ScopedContentScale scale(2.0f);
    const struct {
        bool ignore;
        float left;
        float top;
    } cases[] = {
        // 16 x 24 points are 32 x 48 pixels: the 80-point-wide map has 5 cells a row, "7" is
        // in row 1, column 2.
        {false, 0.4f, 2.0f},
        {true, 0.7f, 0.0f},
    };
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("digits.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        // The label is built with new rather than create, so the ignore flag can be set before
        // initWithString cuts the cells; autorelease hands it to the pool.
        auto* label = new CCLabelAtlas();
        label->autorelease();
        label->setIgnoreContentScaleFactor(c.ignore);
        ASSERT_TRUE(label->initWithString("7", texture, 16, 24, '0'));
        const CCQuad& quad = label->getTextureAtlas()->getQuads()[0];
        // Scaled, a 32 x 48 pixel cell is 32 / 160 = 0.2 wide and 48 / 24 = 2 high in texture
        // units, so "7" starts at u 2 * 0.2 = 0.4 and v 1 * 2 = 2; ignored, it is 16 / 160 = 0.1
        // by 1, starting at u 0.7.
        const float cellWide = c.ignore ? 0.1f : 0.2f;
        const float cellHigh = c.ignore ? 1.0f : 2.0f;
        expectQuad(quad, 0, 16, 24, c.left, c.left + cellWide, c.top, c.top + cellHigh);
    }
}

TEST_F(LabelAtlasTest, VertexColoursTakeTheDisplayedColourWhenTheTextIsSet) {
    CCLabelAtlas* label = digits("1");
    label->setOpacityModifyRGB(false);
    label->setColor(CCColor3B{10, 20, 30});
    label->setOpacity(40);
    // Setting the text rebuilds the quads, which take the colour and opacity set before it.
    label->setString("2");
    const CCColor4B colour = label->getTextureAtlas()->getQuads()[0].br.colors;
    // With opacity-modify off, RGB is not multiplied by the opacity, so it stays 10, 20, 30 and
    // alpha is 40.
    EXPECT_EQ(colour.r, 10);
    EXPECT_EQ(colour.g, 20);
    EXPECT_EQ(colour.b, 30);
    EXPECT_EQ(colour.a, 40);
}

TEST_F(LabelAtlasTest, ATextBeyondTheLargestAtlasDrawsWhatFits) {
    // The text is five characters longer than the largest quad count the atlas takes.
    const std::string longText(kMaxQuadsFor16BitIndices + 5, '1');
    CCLabelAtlas* created = digits(longText.c_str());
    ASSERT_NE(created, nullptr);
    // Creation keeps the first kMaxQuadsFor16BitIndices characters, as setString does below.
    EXPECT_EQ(created->getQuadsToDraw(), kMaxQuadsFor16BitIndices);

    CCLabelAtlas* label = digits("0");
    label->setString(longText.c_str());
    EXPECT_EQ(label->getTextureAtlas()->getCapacity(), kMaxQuadsFor16BitIndices);
    EXPECT_EQ(label->getQuadsToDraw(), kMaxQuadsFor16BitIndices);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), kMaxQuadsFor16BitIndices);
    ccResetGLDraws();
    label->visit();
    EXPECT_EQ(ccGetGLDraws(), 1u);
    ccResetGLDraws();
    // The content width still counts every character, 16 points each, including the ones not
    // drawn.
    EXPECT_TRUE(label->getContentSize().equals(CCSize(16.0f * longText.size(), 24)));
}

TEST_F(LabelAtlasTest, AMissingCharacterMapGivesNoLabel) {
    // A character map that cannot be loaded makes create return null.
    EXPECT_EQ(CCLabelAtlas::create("12", "missing.png", 16, 24, '0'), nullptr);
}
