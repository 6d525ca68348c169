// The quad renderer: index pattern, corners, vertex colours, texture coordinates, capacity
// changes, and drawing into the headless GL context.

#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCNotificationCenter.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/PixelColours.h"
#include "tests/support/DrawAlone.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ScopedContentScale.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace engine2d;
using namespace pixeltest;

namespace {

// Exposes the arrays the renderer fills.
class QuadProbe : public CCParticleSystemQuad {
public:
    // These read the protected arrays directly; quadsToDraw reads m_uParticleIdx, which after an
    // update holds how many quads the draw will use, while allocated is the capacity the arrays
    // were sized for.
    const CCQuad& quad(std::size_t index) const { return m_pQuads[index]; }
    std::size_t quadCount() const { return m_pQuads.size(); }
    const std::vector<std::uint16_t>& indices() const { return m_pIndices; }
    std::uint32_t allocated() const { return m_uAllocatedParticles; }
    std::uint32_t quadsToDraw() const { return m_uParticleIdx; }

    // The quad of one particle at a position, written as quad `index`.
    const CCQuad& quadFor(CCParticle particle, const CCPoint& at, std::uint32_t index = 0) {
        // updateQuadWithParticle writes the quad selected by m_uParticleIdx, so the index is set
        // first; the particle arrives by value, so the renderer works on this local copy and the
        // caller's value is left as it was.
        m_uParticleIdx = index;
        updateQuadWithParticle(&particle, at);
        return m_pQuads[index];
    }
};

using testsupport::ScopedContentScale;

CCParticle particleWith(float size, float rotation, CCColor4F color = {1, 1, 1, 1}) {
    // Value-initialised, so every field not set below is zero.
    CCParticle particle{};
    particle.size = size;
    particle.rotation = rotation;
    particle.color = color;
    return particle;
}

void expectVertex(const CCQuadVertex& vertex, float x, float y, const std::string& where) {
    // The tolerance absorbs the sine and cosine rounding of rotated corners; z must be exactly
    // zero.
    EXPECT_NEAR(vertex.vertices.x, x, 1e-4f) << where;
    EXPECT_NEAR(vertex.vertices.y, y, 1e-4f) << where;
    EXPECT_EQ(vertex.vertices.z, 0.0f) << where;
}

void expectTexCoords(const CCQuad& quad, float left, float right, float upper, float lower, const std::string& where) {
    // Bottom corners share the lower v and top corners the upper v, while left corners share u;
    // the cases below pass an upper v smaller than the lower one.
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, left) << where;
    EXPECT_FLOAT_EQ(quad.bl.texCoords.v, lower) << where;
    EXPECT_FLOAT_EQ(quad.br.texCoords.u, right) << where;
    EXPECT_FLOAT_EQ(quad.br.texCoords.v, lower) << where;
    EXPECT_FLOAT_EQ(quad.tl.texCoords.u, left) << where;
    EXPECT_FLOAT_EQ(quad.tl.texCoords.v, upper) << where;
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, right) << where;
    EXPECT_FLOAT_EQ(quad.tr.texCoords.v, upper) << where;
}

class ParticleSystemQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared headless context exists before any GL call. The pushed pool releases
        // everything autoreleased during the test at the pop in TearDown. Resetting the VAO and
        // the state cache keeps bindings cached by an earlier test from skipping real GL calls.
        testsupport::GLTestContext::shared();
        CCPoolManager::sharedPoolManager()->push();
        ccGLBindVAO(0);
        ccGLInvalidateStateCache();
    }

    void TearDown() override {
        // Each system's per-frame update holds it until it is cleaned up.
        for (QuadProbe* system : systems_) system->cleanup();
        // The pool releases the systems and textures only after cleanup has dropped the
        // scheduler's hold on each system.
        CCPoolManager::sharedPoolManager()->pop();
        ccGLBindVAO(0);
        // Any GL error left over from the test fails it here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    QuadProbe* make(std::uint32_t total) {
        auto* system = new QuadProbe();
        // On failure the update is unscheduled before the release, so the scheduler keeps no
        // reference to a system the test drops; callers stop on the nullptr through ASSERT_NE.
        if (!system->initWithTotalParticles(total)) {
            ADD_FAILURE() << "no system of " << total << " particles";
            system->unscheduleUpdate();
            system->release();
            return nullptr;
        }
        // The pool owns it from here; systems_ only records it so TearDown can clean it up first.
        system->autorelease();
        systems_.push_back(system);
        return system;
    }

    // An opaque white texture of the size in pixels, autoreleased.
    static CCTexture2D* texture(unsigned wide, unsigned high) {
        // Four bytes per RGBA8888 pixel, all 255 for opaque white, with the byte count computed in
        // std::size_t. The size passed is in pixels, and the content size in points comes out
        // divided by the content scale, as the scaled test checks.
        const std::vector<std::uint8_t> white(std::size_t{wide} * high * 4, 255);
        auto* texture = new CCTexture2D();
        texture->initWithData(white.data(), kCCTexture2DPixelFormat_RGBA8888, wide, high,
                              CCSize(static_cast<float>(wide), static_cast<float>(high)));
        texture->autorelease();
        return texture;
    }

private:
    std::vector<QuadProbe*> systems_;
};

}  // namespace

TEST_F(ParticleSystemQuadTest, InitBuildsTheIndexPatternAndUsesTheTextureColourShader) {
    QuadProbe* system = make(3);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->quadCount(), 3u);
    // Quad q owns vertices 4q to 4q+3 and draws triangles (4q, 4q+1, 4q+2) and (4q+3, 4q+2, 4q+1),
    // which share the edge from 4q+1 to 4q+2; for q = 2 that gives 8, 9, 10, 11, 10, 9.
    const std::vector<std::uint16_t> expected = {0, 1, 2, 3, 2, 1, 4, 5, 6, 7, 6, 5, 8, 9, 10, 11, 10, 9};
    EXPECT_EQ(system->indices(), expected);
    EXPECT_EQ(system->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    // The system listens for the foreground event, whose handler onComeToForeground is what the
    // render test calls to get new buffers.
    EXPECT_TRUE(CCNotificationCenter::sharedNotificationCenter()->observerExisted(system, "event_come_to_foreground"));
}

TEST_F(ParticleSystemQuadTest, MoreParticlesThanSixteenBitIndicesReachAreRefused) {
    auto* system = new QuadProbe();
    // One quad more than 16-bit indices can address makes init fail; the system is then
    // unscheduled and released by hand, as make does.
    EXPECT_FALSE(system->initWithTotalParticles(kMaxQuadsFor16BitIndices + 1));
    system->unscheduleUpdate();
    system->release();
}

TEST_F(ParticleSystemQuadTest, CornersFollowSizeAndClockwiseRotation) {
    QuadProbe* system = make(1);
    ASSERT_NE(system, nullptr);
    struct Case {
        const char* name;
        float size, rotation, x, y;
        std::array<float, 8> corners;  // bl, br, tl, tr
    };
    // Half the size is laid out around the position, and the corners then turn clockwise about it.
    // Unrotated, 10 at (3, 4) spans x -2 to 8 and y -1 to 9. A quarter turn sends bottom-left (-5,
    // -5) to (-5, 5) and bottom-right (5, -5) to (-5, -5). A half turn of size 4 at (10, 10) sends
    // bottom-left (8, 8) to (12, 12).
    const Case cases[] = {
        {"unrotated", 10, 0, 3, 4, {-2, -1, 8, -1, -2, 9, 8, 9}},
        {"a quarter turn", 10, 90, 0, 0, {-5, 5, -5, -5, 5, 5, 5, -5}},
        {"a half turn", 4, 180, 10, 10, {12, 12, 8, 12, 12, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        // Each case rewrites quad 0, and the returned reference is read before the next case
        // overwrites it.
        const CCQuad& quad = system->quadFor(particleWith(c.size, c.rotation), CCPoint(c.x, c.y));
        expectVertex(quad.bl, c.corners[0], c.corners[1], std::string(c.name) + " bottom-left");
        expectVertex(quad.br, c.corners[2], c.corners[3], std::string(c.name) + " bottom-right");
        expectVertex(quad.tl, c.corners[4], c.corners[5], std::string(c.name) + " top-left");
        expectVertex(quad.tr, c.corners[6], c.corners[7], std::string(c.name) + " top-right");
    }
}

TEST_F(ParticleSystemQuadTest, VertexColoursAreTruncatedBytesOptionallyPremultiplied) {
    QuadProbe* system = make(2);
    ASSERT_NE(system, nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        CCColor4F color;
        bool opacityModifiesRGB;
        std::array<int, 4> expected;
    };
    // Channels are scaled by 255 and truncated, so 0.5 gives 127.5, kept as 127. Premultiplying
    // multiplies RGB by alpha first, so green 0.5 × 0.5 × 255 = 63.75 becomes 63 while alpha stays
    // 127. Out-of-range values clamp: 1.5 to 255, -0.5 to 0, and NaN ends as 0.
    const Case cases[] = {
        {"straight", {1, 0.5f, 0, 0.5f}, false, {255, 127, 0, 127}},
        {"premultiplied", {1, 0.5f, 0, 0.5f}, true, {127, 63, 0, 127}},
        {"out of range", {1.5f, -0.5f, nan, 1}, false, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        // The flag is read while the quad is built, so it is set before each quadFor.
        system->setOpacityModifyRGB(c.opacityModifiesRGB);
        const CCQuad& quad = system->quadFor(particleWith(2, 0, c.color), CCPoint(), 1);
        for (const CCQuadVertex* vertex : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            EXPECT_EQ(vertex->colors.r, c.expected[0]) << c.name;
            EXPECT_EQ(vertex->colors.g, c.expected[1]) << c.name;
            EXPECT_EQ(vertex->colors.b, c.expected[2]) << c.name;
            EXPECT_EQ(vertex->colors.a, c.expected[3]) << c.name;
        }
    }
}

TEST_F(ParticleSystemQuadTest, TextureCoordinatesCoverTheRectOnEveryQuad) {
    QuadProbe* system = make(3);
    ASSERT_NE(system, nullptr);
    CCTexture2D* sheet = texture(16, 8);

    // Setting a texture rewrites the coordinates of all three quads at once, although no particle
    // lives yet.
    system->setTexture(sheet);
    EXPECT_EQ(system->getTexture(), sheet);
    for (std::size_t i = 0; i < 3; ++i) expectTexCoords(system->quad(i), 0, 1, 0, 1, "whole texture");

    // At a content scale of 1 points are pixels. x 4 to 12 of 16 gives u 0.25 to 0.75, and y 2 to
    // 6 of 8 gives v 0.25 to 0.75, with the rect's origin on the upper edge.
    system->setTextureWithRect(sheet, CCRect(4, 2, 8, 4));
    for (std::size_t i = 0; i < 3; ++i) expectTexCoords(system->quad(i), 0.25f, 0.75f, 0.25f, 0.75f, "rect");
}

TEST_F(ParticleSystemQuadTest, TextureRectsInPointsMeetTexturePixelsThroughTheContentScale) {
    QuadProbe* system = make(2);
    ASSERT_NE(system, nullptr);
    const ScopedContentScale scale(2);
    CCTexture2D* sheet = texture(16, 8);  // 8 x 4 points
    ASSERT_FLOAT_EQ(sheet->getContentSize().width, 8);

    system->setTexture(sheet);
    for (std::size_t i = 0; i < 2; ++i) expectTexCoords(system->quad(i), 0, 1, 0, 1, "whole texture");

    // The rect (2, 1, 4, 2) in points is (4, 2, 8, 4) in pixels, so the coordinates match the
    // unscaled test.
    system->setTextureWithRect(sheet, CCRect(2, 1, 4, 2));
    for (std::size_t i = 0; i < 2; ++i) expectTexCoords(system->quad(i), 0.25f, 0.75f, 0.25f, 0.75f, "rect");
}

TEST_F(ParticleSystemQuadTest, GrowingWipesParticlesButKeepsTextureCoordinates) {
    QuadProbe* system = make(5);
    ASSERT_NE(system, nullptr);
    system->setLife(10);
    system->setDuration(kCCParticleDurationInfinity);
    system->setEmissionRate(8);
    system->setTextureWithRect(texture(16, 8), CCRect(4, 2, 8, 4));
    // At 8 per second the interval is 0.125 s and the counter must exceed it, so 0.5 s emits three
    // particles and leaves 0.125 in the counter.
    system->update(0.5f);
    ASSERT_EQ(system->getParticleCount(), 3u);

    // Growing reallocates the arrays to 50 quads and 300 indices, drops the live particles and
    // writes the rect's coordinates into every quad, the 45 new ones included.
    system->setTotalParticles(50);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    EXPECT_EQ(system->allocated(), 50u);
    EXPECT_EQ(system->quadCount(), 50u);
    ASSERT_EQ(system->indices().size(), 300u);
    // Quad 49 ends its six indices with 4 × 49 + 1 = 197.
    EXPECT_EQ(system->indices()[299], 4 * 49 + 1);
    for (std::size_t i : {std::size_t{0}, std::size_t{4}, std::size_t{49}}) {
        expectTexCoords(system->quad(i), 0.25f, 0.75f, 0.25f, 0.75f, "quad " + std::to_string(i));
    }
    EXPECT_TRUE(system->isActive());
    system->update(0);  // the wiped particles die; the counter is below one interval
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemQuadTest, ShrinkingKeepsTheArraysAndRestarts) {
    QuadProbe* system = make(5);
    ASSERT_NE(system, nullptr);
    system->setLife(10);
    system->setDuration(0.25f);
    system->setEmissionRate(8);
    system->update(0.5f);
    ASSERT_FALSE(system->isActive());

    // Three fits within the five allocated quads, so only the total changes; the arrays stay and
    // the system becomes active again.
    system->setTotalParticles(3);
    EXPECT_EQ(system->getTotalParticles(), 3u);
    EXPECT_EQ(system->allocated(), 5u);
    EXPECT_EQ(system->quadCount(), 5u);
    EXPECT_TRUE(system->isActive());
    system->update(0.125f);  // the old ones die; the system was full, so nothing was emitted
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.25f);  // emitting again
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleSystemQuadTest, GrowingPastTheIndexLimitChangesNothingButRestarts) {
    QuadProbe* system = make(4);
    ASSERT_NE(system, nullptr);
    system->setDuration(0.25f);
    system->setEmissionRate(8);
    system->setLife(1);
    system->update(0.5f);
    ASSERT_FALSE(system->isActive());

    // The request is over the 16-bit limit, so total, capacity and arrays are left as they were,
    // yet the system still restarts.
    system->setTotalParticles(kMaxQuadsFor16BitIndices + 1);
    EXPECT_EQ(system->getTotalParticles(), 4u);
    EXPECT_EQ(system->allocated(), 4u);
    EXPECT_EQ(system->quadCount(), 4u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemQuadTest, ALifeOfZeroGivesNoQuads) {
    // No life is set; the particles emitted during the update have none left and are removed
    // within it, so the draw count stays 0.
    QuadProbe* system = make(4);
    ASSERT_NE(system, nullptr);
    system->setStartColor(CCColor4F{1, 0, 0, 1});
    system->setEndColor(CCColor4F{0, 1, 0, 0});
    system->setDuration(kCCParticleDurationInfinity);
    system->setEmissionRate(8);
    system->update(0.5f);
    EXPECT_EQ(system->quadsToDraw(), 0u);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

// The director's window is 64 x 64 points on the 64 x 64 pixel context, so one point is one
// pixel; the background is blue.
class ParticleSystemQuadRenderTest : public ParticleSystemQuadTest {
protected:
    void SetUp() override {
        // The director gets a 64-point window and a 2D projection, and the viewport covers the
        // whole context, so points map one to one onto pixels. The previous projection is kept for
        // TearDown, and depth testing is off so overlapping quads all show.
        ParticleSystemQuadTest::SetUp();
        director = CCDirector::sharedDirector();
        previousProjection = director->getProjection();
        director->setWinSizeInPoints(CCSize(64, 64));
        director->setProjection(kCCDirectorProjection2D);
        glViewport(0, 0, 64, 64);
        glDisable(GL_DEPTH_TEST);
    }

    void TearDown() override {
        // The window size, projection and clear colour are put back for the tests that run later.
        director->setWinSizeInPoints(CCSize(480, 320));
        director->setProjection(previousProjection);
        glClearColor(0, 0, 0, 1);
        ParticleSystemQuadTest::TearDown();
    }

    static void draw(CCNode* node) { testsupport::drawAlone(node, 0x0000FFFF); }

    // Opaque red squares of 12 points that live long and stay where they are born.
    QuadProbe* redSquares(std::uint32_t total) {
        QuadProbe* system = make(total);
        if (!system) return nullptr;
        // A white texture lets the vertex colour alone decide the pixel. Grouped particles stay in
        // the node's space, and equal start and end settings keep them red and 12 points across
        // for their 100 s life. No emission rate is set, so tests add particles themselves or set
        // one.
        system->setTexture(texture(2, 2));
        system->setPositionType(kCCPositionTypeGrouped);
        system->setLife(100);
        system->setDuration(kCCParticleDurationInfinity);
        system->setStartSize(12);
        system->setEndSize(kCCParticleStartSizeEqualToEndSize);
        system->setStartColor(CCColor4F{1, 0, 0, 1});
        system->setEndColor(CCColor4F{1, 0, 0, 1});
        return system;
    }

    static void expectPixel(int x, int y, const Pixel& expected) {
        // Only red, green and blue are compared; alpha is left out.
        const Pixel actual = testsupport::GLTestContext::shared().readPixel(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(actual[channel], expected[channel])
                << "pixel (" << x << ", " << y << ") channel " << channel;
        }
    }

    CCDirector* director = nullptr;
    ccDirectorProjection previousProjection = kCCDirectorProjectionDefault;
};

TEST_F(ParticleSystemQuadRenderTest, LiveParticlesDrawAsSquaresInOneCall) {
    QuadProbe* system = redSquares(8);
    ASSERT_NE(system, nullptr);
    for (const CCPoint& at : {CCPoint(12, 12), CCPoint(32, 32), CCPoint(52, 12)}) {
        // The source position is read when a particle is born, so each addParticle places one
        // square.
        system->setSourcePosition(at);
        ASSERT_TRUE(system->addParticle());
    }
    // update(0) writes the three quads without ageing the particles.
    system->update(0);
    EXPECT_EQ(system->quadsToDraw(), 3u);  // 18 indices, whatever the capacity

    draw(system);
    // All quads go out in one draw call, though the capacity is eight.
    EXPECT_EQ(ccGetGLDraws(), 1u);
    expectPixel(12, 12, kRedPixel);
    expectPixel(32, 32, kRedPixel);
    expectPixel(52, 12, kRedPixel);
    expectPixel(37, 32, kRedPixel);  // 12 wide around 32: 26 to 37
    expectPixel(38, 32, kBluePixel);
    expectPixel(52, 52, kBluePixel);

    // New buffers (as after losing the GL context) draw the same.
    system->onComeToForeground(nullptr);
    // After the buffers are rebuilt, an update writes the quads again before the draw.
    system->update(0);
    draw(system);
    expectPixel(32, 32, kRedPixel);
}

TEST_F(ParticleSystemQuadRenderTest, TheNodePositionMovesTheDrawing) {
    QuadProbe* system = redSquares(1);
    ASSERT_NE(system, nullptr);
    system->setEmissionRate(8);
    system->setPosition(CCPoint(40, 20));
    // The 0.25 s update emits one particle at source position (0, 0), so the square is drawn
    // around the node's position (40, 20), clear of (20, 20).
    system->update(0.25f);

    draw(system);
    expectPixel(40, 20, kRedPixel);
    expectPixel(20, 20, kBluePixel);
}

TEST_F(ParticleSystemQuadRenderTest, NothingIsDrawnOnceTheDurationIsOver) {
    QuadProbe* system = redSquares(4);
    ASSERT_NE(system, nullptr);
    system->setSourcePosition(CCPoint(32, 32));
    system->setEmissionRate(8);
    system->setDuration(0.25f);
    // Elapsed 0.25 is not past the duration, so the system is still active and one square exists.
    system->update(0.25f);
    draw(system);
    expectPixel(32, 32, kRedPixel);

    // Elapsed 0.375 passes the duration, so the system stops while its particle lives on, and the
    // draw then issues no GL call.
    system->update(0.125f);
    ASSERT_FALSE(system->isActive());
    ASSERT_GT(system->getParticleCount(), 0u);
    draw(system);
    EXPECT_EQ(ccGetGLDraws(), 0u);
    expectPixel(32, 32, kBluePixel);
}

TEST_F(ParticleSystemQuadRenderTest, ASystemWithoutTextureDrawsNothing) {
    QuadProbe* system = make(4);
    ASSERT_NE(system, nullptr);
    system->setLife(10);
    system->setStartSize(20);
    system->setStartColor(CCColor4F{1, 0, 0, 1});
    system->setDuration(kCCParticleDurationInfinity);
    system->setEmissionRate(8);
    system->setPositionType(kCCPositionTypeGrouped);
    system->setSourcePosition(CCPoint(32, 32));
    system->update(0.25f);
    // One particle lives and its quad is counted, yet without a texture the draw makes no GL call.
    ASSERT_EQ(system->quadsToDraw(), 1u);

    draw(system);
    EXPECT_EQ(ccGetGLDraws(), 0u);
    expectPixel(32, 32, kBluePixel);
}
