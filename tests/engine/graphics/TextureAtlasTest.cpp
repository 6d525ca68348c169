/*
 * Tests CCTextureAtlas in two ways: its quad storage and its drawing. Quads are tagged by their
 * top-left x and read back with marks() to check how update, insert, remove and resize move, keep
 * or zero them. Coloured quads are drawn through the position-texture-colour program into the test
 * GL context, and pixels and the GL draw counter are then checked. SetUp pushes an autorelease
 * pool and makes a 1x1 white texture that every atlas shares. TearDown releases that texture, pops
 * the pool and checks that the test raised no GL error.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCQuadIndexBuffer.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/graphics/ccQuadTypes.h"
#include "tests/support/PixelColours.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine2d;
using namespace pixeltest;

namespace {

// A quad whose top-left x marks it, so moved quads can be told apart.
CCQuad markedQuad(float mark) {
    // `CCQuad{}` value-initializes every field to zero, so unused slots read back as mark 0; real
    // marks must therefore be nonzero to be told apart.
    CCQuad quad{};
    quad.tl.vertices.x = mark;
    return quad;
}

// The quad covering x in [left, right) and the whole height, in one colour, sampling the whole
// texture.
CCQuad colouredQuad(float left, float right, float height, CCColor4B colour) {
    // The texture is 1x1 white, so the colour drawn is the vertex colour, as the pixel checks
    // show; texture coordinates 0..1 span that one texel.
    CCQuad quad{};
    quad.tl = {{left, height, 0}, colour, {0, 0}};
    quad.bl = {{left, 0, 0}, colour, {0, 1}};
    quad.tr = {{right, height, 0}, colour, {1, 0}};
    quad.br = {{right, 0, 0}, colour, {1, 1}};
    return quad;
}

// The fixture's texture starts with a retain count of 1, which the retain-count checks count from.
class TextureAtlasTest : public ::testing::Test {
protected:
    // The pool is pushed before anything is created, so objects autoreleased during the test
    // belong to it. The pixel projection lets quad coordinates name the pixels that pixel() reads.
    void SetUp() override {
        const auto& context = testsupport::GLTestContext::shared();
        CCPoolManager::sharedPoolManager()->push();
        context.resetToPixelProjection();

        const std::uint8_t white[4] = {255, 255, 255, 255};
        texture = new CCTexture2D();
        // Makes one RGBA8888 pixel of opaque white with a content size of 1x1.
        texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    }
    // Releases the fixture's reference, then pops the pool. It unbinds the VAO so that no binding
    // reaches the next test, then checks that the GL error flag stayed clear through the test.
    void TearDown() override {
        texture->release();
        CCPoolManager::sharedPoolManager()->pop();
        ccGLBindVAO(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Non-fatal check: a failed creation is reported and the null is still returned.
    CCTextureAtlas* atlas(unsigned int capacity) {
        CCTextureAtlas* created = CCTextureAtlas::createWithTexture(texture, capacity);
        EXPECT_NE(created, nullptr);
        return created;
    }

    // Program, uniforms and blending as a batch node sets them before the atlas draws.
    static void useProgram() {
        // Sets up the state a batch node would set, since drawNumberOfQuads draws with whatever
        // program is current.
        CCGLProgram* program =
            CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor);
        program->use();
        program->setUniformsForBuiltins();
        // ONE/ZERO blending replaces the destination with the source, so a drawn pixel equals the
        // quad colour exactly.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
    }
    static void draw(CCTextureAtlas* atlas, unsigned int count) {
        useProgram();
        atlas->drawNumberOfQuads(count, 0);
    }

    static void clear() {
        // Clears to opaque black, which the undrawn-pixel checks compare against as kBlackPixel.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static Pixel pixel(int x, int y) { return testsupport::GLTestContext::shared().readPixel(x, y); }

    // Collects marks only for indices below getTotalQuads(); quads stored past the total do not
    // appear.
    std::vector<float> marks(CCTextureAtlas* atlas) {
        std::vector<float> out;
        const CCQuad* quads = atlas->getQuads();
        for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i) out.push_back(quads[i].tl.vertices.x);
        return out;
    }

    CCTexture2D* texture = nullptr;
};

}  // namespace

// Quad i uses vertices 4i..4i+3 as the triangles (4i, 4i+1, 4i+2) and (4i+3, 4i+2, 4i+1). Two
// quads therefore give 12 indices.
TEST(QuadIndices, FollowThePatternOfTwoTrianglesPerQuad) {
    std::vector<std::uint16_t> indices(12);
    ccFillQuadIndices(indices.data(), 2);
    EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5}));
}

// The third-from-last index is 4i+3 of the last quad, i = k-1. It equals 65535, so 4k = 65536 and
// the first index of that quad, 4i, is 65532.
TEST(QuadIndices, TheLastAddressableQuadReachesTheTopOf16Bits) {
    std::vector<std::uint16_t> indices(kMaxQuadsFor16BitIndices * 6);
    ccFillQuadIndices(indices.data(), kMaxQuadsFor16BitIndices);
    EXPECT_EQ(indices[indices.size() - 3], 65535);  // 4i + 3 of the last quad
    EXPECT_EQ(indices[indices.size() - 6], 65532);
}

// A count of 2 is the fixture's reference plus the atlas's. A new atlas starts dirty, so its first
// draw uploads.
TEST_F(TextureAtlasTest, CreationRetainsTheTextureAndStartsEmpty) {
    CCTextureAtlas* created = atlas(4);
    EXPECT_EQ(created->getTexture(), texture);
    EXPECT_EQ(texture->retainCount(), 2u);
    EXPECT_EQ(created->getCapacity(), 4u);
    EXPECT_EQ(created->getTotalQuads(), 0u);
    EXPECT_TRUE(created->isDirty());
}

// Three refusals are checked: creation above kMaxCapacity, creation past the 16-bit index range
// (which is accepted), and a resize above kMaxCapacity, which leaves both the capacity and the
// stored quad unchanged.
TEST_F(TextureAtlasTest, ACapacityOneDrawCannotIndexIsRefused) {
    EXPECT_EQ(CCTextureAtlas::createWithTexture(texture, CCTextureAtlas::kMaxCapacity + 1), nullptr);
    EXPECT_EQ(texture->retainCount(), 1u) << "a refused atlas keeps no texture reference";

    CCTextureAtlas* past16Bits = atlas(kMaxQuadsFor16BitIndices + 1);
    EXPECT_EQ(past16Bits->getCapacity(), kMaxQuadsFor16BitIndices + 1);

    CCTextureAtlas* small = atlas(2);
    small->updateQuad(markedQuad(1), 0);
    EXPECT_FALSE(small->resizeCapacity(CCTextureAtlas::kMaxCapacity + 1));
    EXPECT_EQ(small->getCapacity(), 2u);
    EXPECT_EQ(marks(small), std::vector<float>{1});
}

// With a total of 2, writing index 5 raises the total to 6; slots 2 to 4 were never written and
// read as zero.
TEST_F(TextureAtlasTest, UpdateQuadPastTheTotalLeavesTheGapZeroed) {
    CCTextureAtlas* created = atlas(8);
    created->updateQuad(markedQuad(1), 0);
    created->updateQuad(markedQuad(2), 1);
    EXPECT_TRUE(created->updateQuad(markedQuad(6), 5));
    EXPECT_EQ(created->getTotalQuads(), 6u);
    EXPECT_EQ(marks(created), (std::vector<float>{1, 2, 0, 0, 0, 6}));
}

// Each case builds a fresh atlas of capacity 4 holding 1, 2, 3, appended by inserting at the
// current total.
TEST_F(TextureAtlasTest, InsertQuadMovesTheFollowingQuadsUp) {
    const struct {
        unsigned int index;
        std::vector<float> expected;
    } cases[] = {
        {3, {1, 2, 3, 9}},  // at the total: appended, nothing moves
        {0, {9, 1, 2, 3}},
        {1, {1, 9, 2, 3}},
    };
    for (const auto& c : cases) {
        CCTextureAtlas* created = atlas(4);
        for (float mark : {1.0f, 2.0f, 3.0f}) created->insertQuad(markedQuad(mark), created->getTotalQuads());
        EXPECT_TRUE(created->insertQuad(markedQuad(9), c.index));
        EXPECT_EQ(marks(created), c.expected) << "insert at " << c.index;
    }
}

// Once full at capacity 2, inserts at any index fail. After one removal the total is 1: inserting
// at 2 is past the total, adding 2 would make 3 > 2, and adding 1 reaches exactly 2.
TEST_F(TextureAtlasTest, WritesAtOrPastTheCapacityAreRefusedAndChangeNothing) {
    CCTextureAtlas* created = atlas(2);
    EXPECT_TRUE(created->insertQuad(markedQuad(1), 0));
    EXPECT_TRUE(created->insertQuad(markedQuad(2), 1));

    EXPECT_FALSE(created->insertQuad(markedQuad(3), 2)) << "the atlas is full";
    EXPECT_FALSE(created->insertQuad(markedQuad(3), 0)) << "the atlas is full";
    EXPECT_FALSE(created->updateQuad(markedQuad(3), 2));
    EXPECT_FALSE(created->increaseTotalQuadsWith(1));
    EXPECT_EQ(created->getTotalQuads(), 2u);
    EXPECT_EQ(marks(created), (std::vector<float>{1, 2}));

    created->removeQuadAtIndex(1);
    EXPECT_FALSE(created->insertQuad(markedQuad(3), 2)) << "an index past the total";
    EXPECT_FALSE(created->increaseTotalQuadsWith(2));
    EXPECT_TRUE(created->increaseTotalQuadsWith(1));
    EXPECT_EQ(created->getTotalQuads(), 2u);
}

// Index 3 equals the total of 3, so no quad is removed.
TEST_F(TextureAtlasTest, RemoveQuadAtIndexMovesTheFollowingQuadsDown) {
    const struct {
        unsigned int index;
        std::vector<float> expected;
    } cases[] = {
        {0, {2, 3}},
        {1, {1, 3}},
        {2, {1, 2}},     // the last quad: only the total drops
        {3, {1, 2, 3}},  // past the total: nothing
    };
    for (const auto& c : cases) {
        CCTextureAtlas* created = atlas(4);
        for (float mark : {1.0f, 2.0f, 3.0f}) created->insertQuad(markedQuad(mark), created->getTotalQuads());
        created->removeQuadAtIndex(c.index);
        EXPECT_EQ(marks(created), c.expected) << "remove at " << c.index;
    }
}

// updateQuad at index 1 made the total 2; removeAllQuads zeroes the total but leaves the stored
// data in place.
TEST_F(TextureAtlasTest, RemoveAllQuadsOnlyResetsTheTotal) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(markedQuad(1), 1);
    created->removeAllQuads();
    EXPECT_EQ(created->getTotalQuads(), 0u);
    EXPECT_EQ(created->getQuads()[1].tl.vertices.x, 1.0f);
}

// Resizing to the current capacity keeps everything. Shrinking to 2 cuts the total from 3 to 2.
// Growing to 5 keeps the total at 2 and zeroes slots 2 to 4, and an insert at the total then
// succeeds.
TEST_F(TextureAtlasTest, ResizeCapacityClipsTheTotalAndZeroesNewQuads) {
    CCTextureAtlas* created = atlas(4);
    for (float mark : {1.0f, 2.0f, 3.0f}) created->insertQuad(markedQuad(mark), created->getTotalQuads());

    EXPECT_TRUE(created->resizeCapacity(4));
    EXPECT_EQ(marks(created), (std::vector<float>{1, 2, 3}));

    EXPECT_TRUE(created->resizeCapacity(2));
    EXPECT_EQ(created->getCapacity(), 2u);
    EXPECT_EQ(marks(created), (std::vector<float>{1, 2}));

    EXPECT_TRUE(created->resizeCapacity(5));
    EXPECT_EQ(created->getCapacity(), 5u);
    EXPECT_EQ(marks(created), (std::vector<float>{1, 2}));
    for (unsigned int i = 2; i < 5; ++i) EXPECT_EQ(created->getQuads()[i].tl.vertices.x, 0.0f);
    EXPECT_TRUE(created->insertQuad(markedQuad(7), 2));
}

// `other` starts at 1 from new and the atlas's retain makes it 2; the old texture drops back to
// the fixture's 1. The final release balances the new.
TEST_F(TextureAtlasTest, SetTextureRetainsTheNewAndReleasesTheOld) {
    CCTextureAtlas* created = atlas(1);
    auto* other = new CCTexture2D();
    created->setTexture(other);
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_EQ(other->retainCount(), 2u);
    EXPECT_EQ(created->getTexture(), other);
    other->release();
}

// Red fills x 0..32 and blue fills 32..64, sampled at x 16 and 48 at mid-height. Both quads go out
// in one draw call, and the upload clears the dirty flag.
TEST_F(TextureAtlasTest, DrawsAllQuadsWithOneDrawCall) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(colouredQuad(0, 32, 64, {255, 0, 0, 255}), 0);
    created->updateQuad(colouredQuad(32, 64, 64, {0, 0, 255, 255}), 1);

    clear();
    ccResetGLDraws();
    draw(created, created->getTotalQuads());
    EXPECT_EQ(ccGetGLDraws(), 1u);
    EXPECT_FALSE(created->isDirty());
    EXPECT_EQ(pixel(16, 32), kRedPixel);
    EXPECT_EQ(pixel(48, 32), kBluePixel);
}

// Only quad 0 is drawn, so the right half keeps the clear colour.
TEST_F(TextureAtlasTest, DrawingFewerQuadsLeavesTheRestUndrawn) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(colouredQuad(0, 32, 64, {255, 0, 0, 255}), 0);
    created->updateQuad(colouredQuad(32, 64, 64, {0, 0, 255, 255}), 1);
    clear();
    draw(created, 1);
    EXPECT_EQ(pixel(16, 32), kRedPixel);
    EXPECT_EQ(pixel(48, 32), kBlackPixel);
}

// Drawing 0 quads issues no GL draw and uploads nothing, so the atlas stays dirty from the
// updateQuad.
TEST_F(TextureAtlasTest, ADrawOfNoQuadsDoesNothing) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(colouredQuad(0, 64, 64, {255, 0, 0, 255}), 0);
    clear();
    ccResetGLDraws();
    draw(created, 0);
    EXPECT_EQ(ccGetGLDraws(), 0u);
    EXPECT_TRUE(created->isDirty()) << "nothing was uploaded";
    EXPECT_EQ(pixel(16, 32), kBlackPixel);
}

// The draw cleared the dirty flag. Taking a mutable reference through getQuads sets it again,
// which is what lets the colour written through the reference reach the next draw.
TEST_F(TextureAtlasTest, WritingThroughGetQuadsReachesTheNextDraw) {
    CCTextureAtlas* created = atlas(1);
    created->updateQuad(colouredQuad(0, 64, 64, {255, 0, 0, 255}), 0);
    clear();
    draw(created, 1);
    ASSERT_EQ(pixel(16, 32), kRedPixel);

    CCQuad& quad = created->getQuads()[0];
    EXPECT_TRUE(created->isDirty());
    for (CCQuadVertex* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) vertex->colors = {0, 255, 0, 255};
    clear();
    draw(created, 1);
    EXPECT_EQ(pixel(16, 32), kGreenPixel);
}

// Inserting red at index 0 after growing shifts blue to index 1. drawQuads then draws every quad
// up to the total, from index 0.
TEST_F(TextureAtlasTest, DrawsAfterGrowingAndAfterInsertingAtTheFront) {
    CCTextureAtlas* created = atlas(1);
    created->insertQuad(colouredQuad(32, 64, 64, {0, 0, 255, 255}), 0);
    ASSERT_TRUE(created->resizeCapacity(3));
    created->insertQuad(colouredQuad(0, 32, 64, {255, 0, 0, 255}), 0);
    clear();
    useProgram();
    created->drawQuads();
    EXPECT_EQ(pixel(16, 32), kRedPixel);
    EXPECT_EQ(pixel(48, 32), kBluePixel);
}

// Drawing 1 quad uploads only that quad and clears dirty. Drawing 2 must still upload quad 1, even
// though the atlas is not dirty.
TEST_F(TextureAtlasTest, ADrawReachingPastTheLastUploadRefillsTheVertexBuffer) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(colouredQuad(0, 32, 64, {255, 0, 0, 255}), 0);
    created->updateQuad(colouredQuad(32, 64, 64, {0, 0, 255, 255}), 1);
    clear();
    draw(created, 1);  // the vertex buffer now holds one quad
    ASSERT_FALSE(created->isDirty());

    clear();
    draw(created, 2);
    EXPECT_EQ(pixel(16, 32), kRedPixel);
    EXPECT_EQ(pixel(48, 32), kBluePixel);
}

// Three coloured stripes, one in each range of kMaxQuadsFor16BitIndices quads; every other quad
// has no area. With 32-bit indices any span of quads is one draw call; without them a span
// takes one call per range it touches.
TEST_F(TextureAtlasTest, QuadsPast16BitIndicesDrawInOneCallOrOnePerRange) {
    // Red is quad 5 in the first range, green quad range+7 in the second, blue quad 2range+3 in
    // the third. Span {range+5, range} covers range+5..2range+4, so it reaches green and blue and
    // touches two ranges: 2 calls without wide indices.
    constexpr unsigned int range = kMaxQuadsFor16BitIndices;
    struct Span {
        unsigned int start;
        unsigned int count;
        Pixel left, middle, right;  // the stripes at x 8, 24 and 40
        unsigned int wideDraws, rangeDraws;
    };
    const Span spans[] = {
        {0, 2 * range + 10, kRedPixel, kGreenPixel, kBluePixel, 1, 3},
        {range, range, kBlackPixel, kGreenPixel, kBlackPixel, 1, 1},
        {range + 5, range, kBlackPixel, kGreenPixel, kBluePixel, 1, 2},
        {0, 10, kRedPixel, kBlackPixel, kBlackPixel, 1, 1},  // the pointers are back at the first range
    };
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "32-bit indices" : "16-bit indices in ranges");
        // The permission is set before the atlas is created and restored right after, so the draws
        // are checked against the index width chosen at creation.
        CCQuadIndexBuffer::setWideIndicesAllowed(wide);
        const bool wideInUse = CCQuadIndexBuffer::usesWideIndices();  // false where GL lacks them
        CCTextureAtlas* created = atlas(2 * range + 10);
        CCQuadIndexBuffer::setWideIndicesAllowed(true);
        // Raises the total over the zeroed storage, so every quad not written below has no area
        // and draws nothing.
        ASSERT_TRUE(created->increaseTotalQuadsWith(2 * range + 10));
        created->updateQuad(colouredQuad(0, 16, 64, {255, 0, 0, 255}), 5);
        created->updateQuad(colouredQuad(16, 32, 64, {0, 255, 0, 255}), range + 7);
        created->updateQuad(colouredQuad(32, 48, 64, {0, 0, 255, 255}), 2 * range + 3);

        for (const Span& span : spans) {
            SCOPED_TRACE(span.start);
            clear();
            ccResetGLDraws();
            useProgram();
            created->drawNumberOfQuads(span.count, span.start);
            EXPECT_EQ(ccGetGLDraws(), wideInUse ? span.wideDraws : span.rangeDraws);
            EXPECT_EQ(pixel(8, 32), span.left);
            EXPECT_EQ(pixel(24, 32), span.middle);
            EXPECT_EQ(pixel(40, 32), span.right);
            // x 56 lies past all three stripes, which end at x 48, so it must stay the clear
            // colour.
            EXPECT_EQ(pixel(56, 32), kBlackPixel);
        }
    }
}

// setQuads takes capacity-many (2) quads and leaves the total at 1. Quad 1 is still written, as
// its mark of 5 shows, and the atlas becomes dirty so the green quad reaches the next draw.
TEST_F(TextureAtlasTest, SetQuadsCopiesACapacityOfQuadsAndReachesTheNextDraw) {
    CCTextureAtlas* created = atlas(2);
    created->updateQuad(colouredQuad(0, 64, 64, {255, 0, 0, 255}), 0);
    clear();
    draw(created, 1);
    ASSERT_EQ(pixel(16, 32), kRedPixel);

    const CCQuad replacement[2] = {colouredQuad(0, 64, 64, {0, 255, 0, 255}), markedQuad(5)};
    created->setQuads(replacement);
    EXPECT_TRUE(created->isDirty());
    EXPECT_EQ(created->getTotalQuads(), 1u);
    EXPECT_EQ(created->getQuads()[1].tl.vertices.x, 5.0f);
    clear();
    draw(created, 1);
    EXPECT_EQ(pixel(16, 32), kGreenPixel);
}
