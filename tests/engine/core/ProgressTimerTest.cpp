// Index: a test timer filled as the game fills it; construction and settings; corner table
// and coordinate mapping; drawing what the vertex array holds.

#include "engine/core/CCProgressTimer.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/graphics/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using spritetest::pixelNear;
using spritetest::pixelOf;
using spritetest::readPixel;

namespace {

constexpr std::uint32_t kBlack = 0x000000FF;

// Fills the vertex array the way the game's cool-down timer does: malloc'd to exactly the
// count, each vertex at a unit-square point of the sprite.
class FilledTimer : public CCProgressTimer {
public:
    using CCProgressTimer::m_bReverseDirection;
    using CCProgressTimer::m_eType;
    using CCProgressTimer::m_fPercentage;
    using CCProgressTimer::m_nVertexDataCount;
    using CCProgressTimer::m_pSprite;
    using CCProgressTimer::m_pVertexData;

    // Autoreleased, drawn with the program the game sets.
    static FilledTimer* make(CCSprite* sprite, int type = kCCProgressTimerTypeRadial, bool reverse = false) {
        // Made with new, then initialised and handed to the autorelease pool, so the pool owns the
        // last reference, not the test.
        auto* timer = new FilledTimer();
        timer->init();
        timer->autorelease();
        timer->setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
        timer->setAnchorPoint(CCPoint(0.5f, 0.5f));
        // A null sprite is skipped, leaving the timer without one.
        if (sprite) timer->setSprite(sprite);
        timer->setType(type);
        // Written straight into the field, since no setter for the direction is used here.
        timer->m_bReverseDirection = reverse;
        return timer;
    }

    // Replaces any existing vertex array with one malloc'd to exactly points.size() vertices, so
    // any read past the last vertex goes past the allocation. The old array is freed first; free
    // on a null pointer does nothing.
    void fill(const std::vector<CCPoint>& points) {
        std::free(m_pVertexData);
        m_nVertexDataCount = static_cast<int>(points.size());
        m_pVertexData = static_cast<CCProgressVertex*>(std::malloc(points.size() * sizeof(CCProgressVertex)));
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Each alpha point is a spot in the sprite's unit square. The timer's own mappings
            // turn it into a quad position and a texture coordinate.
            const CCPoint position = vertexFromAlphaPoint(points[i]);
            m_pVertexData[i].vertices = {position.x, position.y};
            m_pVertexData[i].texCoords = textureCoordFromAlphaPoint(points[i]);
            // Zeroed here, then overwritten by updateColor with the sprite's colour.
            m_pVertexData[i].colors = {0, 0, 0, 0};
        }
        updateColor();
    }
};

// A copy of a vertex array that ends where an inaccessible page begins, so a draw that reads
// one vertex past the end faults. The sanitizer cannot see reads made inside the GL driver.
class GuardedVertices {
public:
    // Maps two pages, makes the second unreadable and copies the vertices so they end exactly at
    // the boundary. The vertex bytes must fit in one page for data_ to stay inside the mapping.
    GuardedVertices(const CCProgressVertex* vertices, int count) {
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(CCProgressVertex);
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        base_ = static_cast<char*>(
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(base_, MAP_FAILED);
        EXPECT_EQ(mprotect(base_ + page_, page_, PROT_NONE), 0);
        // Boundary minus the array size, so the last vertex is the last readable memory.
        data_ = reinterpret_cast<CCProgressVertex*>(base_ + page_ - bytes);
        std::memcpy(data_, vertices, bytes);
    }
    // Unmaps both pages. The timer must no longer point at the copy when this runs.
    ~GuardedVertices() { munmap(base_, 2 * page_); }
    GuardedVertices(const GuardedVertices&) = delete;
    GuardedVertices& operator=(const GuardedVertices&) = delete;

    CCProgressVertex* data() const { return data_; }

private:
    std::size_t page_ = 0;
    char* base_ = nullptr;
    CCProgressVertex* data_ = nullptr;
};

const CCPoint kCentre(0.5f, 0.5f);
// A fan from the centre through the top middle, the top-right corner and the right middle,
// covering the top-right quarter of the sprite.
const std::vector<CCPoint> kQuarterFan = {kCentre, CCPoint(0.5f, 1), CCPoint(1, 1), CCPoint(1, 0.5f)};

// The 8 x 8 texture's middle 4 x 4 as the sprite (quad positions 0-4, texture u 0.25-0.75),
// and a plain 16 x 16 sprite for drawing, which a timer at (8, 8) puts on the surface's
// pixels 0-16.
class ProgressTimerTest : public spritetest::SpriteGLTest {
protected:
    // The cropped sprite gets a 4 x 4 quad from the 8 x 8 texture. The 16 x 16 picture fills the
    // surface's 0-16 square when drawFilled places it.
    void SetUp() override {
        SpriteGLTest::SetUp();
        texture = spritetest::straightTexture(8, 8, spritetest::kGreen);
        sprite = CCSprite::createWithTexture(texture, CCRect(2, 2, 4, 4));
        ASSERT_NE(sprite, nullptr);
        picture = CCSprite::createWithTexture(spritetest::straightTexture(16, 16, spritetest::kGreen));
        ASSERT_NE(picture, nullptr);
    }

    // Draws a timer on the picture holding the points, from a guarded copy of its array; the
    // draw calls counted.
    unsigned int drawFilled(int type, bool reverse, const std::vector<CCPoint>& points) {
        // Each call makes a new autoreleased timer on the picture.
        FilledTimer* timer = FilledTimer::make(picture, type, reverse);
        timer->fill(points);
        timer->setPosition(CCPoint(8, 8));
        // Copied after fill, which sets the final array and count.
        GuardedVertices guarded(timer->m_pVertexData, timer->m_nVertexDataCount);
        CCProgressVertex* owned = timer->m_pVertexData;
        // Swaps the guarded copy in for the draw only, and puts the malloc'd array back right
        // after visit. That happens before the copy is unmapped at return, so the timer later
        // frees only what it allocated.
        timer->m_pVertexData = guarded.data();
        ccResetGLDraws();
        timer->visit();
        timer->m_pVertexData = owned;
        // Draw calls issued during visit, counted since the reset above.
        return ccGetGLDraws();
    }

    // Green where the timer drew, black elsewhere, at points in surface pixels.
    void expectCovered(const std::vector<CCPoint>& green, const std::vector<CCPoint>& black) {
        for (const CCPoint& p : green) {
            EXPECT_TRUE(pixelNear(readPixel(int(p.x), int(p.y)), pixelOf(spritetest::kGreen))) << p.x << "," << p.y;
        }
        for (const CCPoint& p : black) {
            EXPECT_TRUE(pixelNear(readPixel(int(p.x), int(p.y)), pixelOf(kBlack))) << p.x << "," << p.y;
        }
    }

    CCTexture2D* texture = nullptr;
    CCSprite* sprite = nullptr;
    CCSprite* picture = nullptr;
};

}  // namespace

// A bare timer that was never initialised: radial, zero percentage, no sprite, no vertices, both
// points at zero and forward direction. Without a sprite, both mappings return zeros even for the
// corner (1, 1).
TEST(ProgressTimer, ConstructionHoldsNothingAndMapsNothingWithoutASprite) {
    auto* timer = new FilledTimer();
    EXPECT_EQ(timer->m_eType, kCCProgressTimerTypeRadial);
    EXPECT_EQ(timer->m_fPercentage, 0.0f);
    EXPECT_EQ(timer->m_pSprite, nullptr);
    EXPECT_EQ(timer->m_nVertexDataCount, 0);
    EXPECT_EQ(timer->m_pVertexData, nullptr);
    EXPECT_TRUE(timer->getMidpoint().equals(CCPoint(0, 0)));
    EXPECT_TRUE(timer->getBarChangeRate().equals(CCPoint(0, 0)));
    EXPECT_FALSE(timer->m_bReverseDirection);

    EXPECT_TRUE(timer->vertexFromAlphaPoint(CCPoint(1, 1)).equals(CCPoint(0, 0)));
    const CCTexCoord2F tex = timer->textureCoordFromAlphaPoint(CCPoint(1, 1));
    EXPECT_EQ(tex.u, 0.0f);
    EXPECT_EQ(tex.v, 0.0f);
    // Released directly, since this timer was never autoreleased.
    timer->release();
}

// Each midpoint component is clamped to 0-1 on its own: (1.5, -0.2) becomes (1, 0) and (-3, 7)
// becomes (0, 1), while in-range values pass unchanged. The bar change rate (2, -1) is kept as
// given.
TEST(ProgressTimer, MidpointIsClampedIntoTheUnitSquareAndBarChangeRateStoredAsGiven) {
    struct Case {
        CCPoint given;
        CCPoint stored;
    };
    const std::vector<Case> cases = {
        {CCPoint(1.5f, -0.2f), CCPoint(1, 0)},
        {CCPoint(0.3f, 0.7f), CCPoint(0.3f, 0.7f)},
        {CCPoint(-3, 7), CCPoint(0, 1)},
    };
    auto* timer = new FilledTimer();
    for (const Case& c : cases) {
        timer->setMidpoint(c.given);
        EXPECT_TRUE(timer->getMidpoint().equals(c.stored)) << c.given.x << "," << c.given.y;
    }
    timer->setBarChangeRate(CCPoint(2, -1));
    EXPECT_TRUE(timer->getBarChangeRate().equals(CCPoint(2, -1)));
    timer->release();
}

// Setting the current type again keeps the same array pointer and count. A different type frees
// the array, leaving a null pointer and a count of 0.
TEST_F(ProgressTimerTest, SetTypeKeepsTheVerticesUnlessTheTypeChanges) {
    FilledTimer* timer = FilledTimer::make(sprite);
    timer->fill(kQuarterFan);
    const CCProgressVertex* data = timer->m_pVertexData;
    timer->setType(kCCProgressTimerTypeRadial);
    EXPECT_EQ(timer->m_pVertexData, data);
    EXPECT_EQ(timer->m_nVertexDataCount, 4);
    timer->setType(kCCProgressTimerTypeBar);
    EXPECT_EQ(timer->m_eType, kCCProgressTimerTypeBar);
    EXPECT_EQ(timer->m_pVertexData, nullptr);
    EXPECT_EQ(timer->m_nVertexDataCount, 0);
}

// Setting the same sprite again changes nothing, not even its retain count. A different sprite is
// retained while the old one loses a reference, the content size becomes the new sprite's 16 x 16,
// and the vertices are dropped.
TEST_F(ProgressTimerTest, SetSpriteRetainsItTakesItsSizeAndDropsTheVertices) {
    FilledTimer* timer = FilledTimer::make(sprite);
    EXPECT_TRUE(timer->getContentSize().equals(CCSize(4, 4)));
    timer->fill(kQuarterFan);
    const CCProgressVertex* data = timer->m_pVertexData;
    const unsigned int spriteRefs = sprite->retainCount();
    timer->setSprite(sprite);
    EXPECT_EQ(timer->m_pVertexData, data);
    EXPECT_EQ(sprite->retainCount(), spriteRefs);

    const unsigned int pictureRefs = picture->retainCount();
    timer->setSprite(picture);
    EXPECT_EQ(timer->m_pSprite, picture);
    EXPECT_EQ(picture->retainCount(), pictureRefs + 1);
    EXPECT_EQ(sprite->retainCount(), spriteRefs - 1);
    EXPECT_TRUE(timer->getContentSize().equals(CCSize(16, 16)));
    EXPECT_EQ(timer->m_pVertexData, nullptr);
    EXPECT_EQ(timer->m_nVertexDataCount, 0);
}

// Indices 0-3 give the corners from top-right clockwise through bottom-right, bottom-left and
// top-left; reverse mirrors x and so starts at top-left. Index 4 is past the table and yields (0,
// 0) in both directions.
TEST_F(ProgressTimerTest, BoundaryCornersGoClockwiseOrMirroredInReverse) {
    const std::vector<CCPoint> normal = {CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)};
    const std::vector<CCPoint> reverse = {CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 0), CCPoint(1, 1)};
    FilledTimer* timer = FilledTimer::make(sprite);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_TRUE(timer->boundaryTexCoord(i).equals(normal[i])) << i;
    }
    EXPECT_TRUE(timer->boundaryTexCoord(4).equals(CCPoint(0, 0)));
    timer->m_bReverseDirection = true;
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_TRUE(timer->boundaryTexCoord(i).equals(reverse[i])) << i;
    }
    EXPECT_TRUE(timer->boundaryTexCoord(4).equals(CCPoint(0, 0)));
}

// The cropped sprite's quad spans 0-4 in position and 0.25-0.75 in u. So the alpha point (0.25,
// 0.5) maps to (0.25 * 4, 0.5 * 4) = (1, 2), and (1, 0) takes u from the right edge and v from the
// bottom edge.
TEST_F(ProgressTimerTest, AlphaPointsMapOntoTheQuadAndTheTextureRectangle) {
    FilledTimer* timer = FilledTimer::make(sprite);
    const CCQuad& quad = sprite->getQuad();
    EXPECT_FLOAT_EQ(quad.bl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(quad.tr.texCoords.u, 0.75f);
    EXPECT_TRUE(timer->vertexFromAlphaPoint(CCPoint(0.25f, 0.5f)).equals(CCPoint(1, 2)));
    const CCTexCoord2F tex = timer->textureCoordFromAlphaPoint(CCPoint(1, 0));
    EXPECT_FLOAT_EQ(tex.u, quad.tr.texCoords.u);
    EXPECT_FLOAT_EQ(tex.v, quad.bl.texCoords.v);
}

// With the rectangle rotated, the texture coordinate of (1, 0) reads u from the bottom-left corner
// and v from the top-right, as if x and y were swapped. The vertex position still uses the
// unswapped point: right edge, bottom.
TEST_F(ProgressTimerTest, RotatedTextureRectangleSwapsTheAlphaPointForTextureCoordinatesOnly) {
    CCSprite* rotated = CCSprite::create();
    ASSERT_TRUE(rotated->initWithTexture(texture, CCRect(0, 0, 4, 2), true));
    FilledTimer* timer = FilledTimer::make(rotated);
    const CCQuad& quad = rotated->getQuad();
    const CCTexCoord2F tex = timer->textureCoordFromAlphaPoint(CCPoint(1, 0));
    EXPECT_FLOAT_EQ(tex.u, quad.bl.texCoords.u);
    EXPECT_FLOAT_EQ(tex.v, quad.tr.texCoords.v);
    EXPECT_TRUE(timer->vertexFromAlphaPoint(CCPoint(1, 0)).equals(CCPoint(quad.tr.vertices.x, quad.bl.vertices.y)));
}

// Colour and opacity are set on the sprite, so its top-left corner colour carries alpha 40.
// updateColor must copy those four bytes into each of the timer's vertices.
TEST_F(ProgressTimerTest, UpdateColorCopiesTheSpritesTopLeftColourToEveryVertex) {
    FilledTimer* timer = FilledTimer::make(sprite);
    timer->fill(kQuarterFan);
    sprite->setColor(CCColor3B{10, 20, 30});
    sprite->setOpacity(40);
    timer->updateColor();
    const CCColor4B expected = sprite->getQuad().tl.colors;
    EXPECT_EQ(expected.a, 40);
    for (int i = 0; i < timer->m_nVertexDataCount; ++i) {
        const CCColor4B& c = timer->m_pVertexData[i].colors;
        EXPECT_EQ(c.r, expected.r);
        EXPECT_EQ(c.g, expected.g);
        EXPECT_EQ(c.b, expected.b);
        EXPECT_EQ(c.a, expected.a);
    }
}

// Each case leaves out one of the three things a draw needs. Each must issue no draw call and
// leave the surface black at one point inside the would-be fan and one outside it.
TEST_F(ProgressTimerTest, NothingIsDrawnWithoutVerticesASpriteOrAProgram) {
    struct Case {
        const char* name;
        std::function<void(FilledTimer*)> arrange;
    };
    const std::vector<Case> cases = {
        {"no vertices", [](FilledTimer*) {}},
        {"no sprite",
         [](FilledTimer* timer) {
             // Dropped before fill, so the vertices are built without a sprite and map to zeros.
             timer->m_pSprite.reset();
             timer->fill(kQuarterFan);
         }},
        {"no program",
         [](FilledTimer* timer) {
             timer->fill(kQuarterFan);
             // Cleared after fill, so the vertices exist and only the program is absent.
             timer->setShaderProgram(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilledTimer* timer = FilledTimer::make(picture);
        c.arrange(timer);
        timer->setPosition(CCPoint(8, 8));
        ccResetGLDraws();
        timer->visit();
        EXPECT_EQ(ccGetGLDraws(), 0u);
        expectCovered({}, {CCPoint(12, 12), CCPoint(4, 4)});
    }
}

// The quarter fan lights the top-right quarter of the picture, surface pixels 8-16 on both axes,
// in a single draw.
TEST_F(ProgressTimerTest, RadialDrawsOneFanOverTheVertices) {
    EXPECT_EQ(drawFilled(kCCProgressTimerTypeRadial, false, kQuarterFan), 1u);
    expectCovered({CCPoint(12, 12)}, {CCPoint(4, 12), CCPoint(12, 4), CCPoint(4, 4)});
}

// A strip over alpha x 0-0.5 covers surface x 0-8 at full height. x 10 lies right of it and x 20
// lies beyond the picture.
TEST_F(ProgressTimerTest, BarDrawsOneStripOverTheVertices) {
    const std::vector<CCPoint> leftHalf = {CCPoint(0, 1), CCPoint(0, 0), CCPoint(0.5f, 1), CCPoint(0.5f, 0)};
    EXPECT_EQ(drawFilled(kCCProgressTimerTypeBar, false, leftHalf), 1u);
    expectCovered({CCPoint(2, 8), CCPoint(6, 14)}, {CCPoint(10, 8), CCPoint(20, 8)});
}

// In reverse the bar is drawn as the two halves of the array, whatever its length; an
// array shorter than eight vertices is never read past its end (a read past it faults).
TEST_F(ProgressTimerTest, ReverseBarDrawsTheTwoHalvesOfItsArray) {
    struct Case {
        const char* name;
        std::vector<CCPoint> points;
        std::vector<CCPoint> green;
        std::vector<CCPoint> black;
    };
    // Each half of the array becomes its own strip. With four vertices each half has two, too few
    // for a triangle. With six, the first half (0,1), (0,0), (0.5,0) fills a lower-left triangle
    // and the second half (1,1), (0.5,1), (1,0) an upper-right one. With eight, the halves cover
    // alpha x 0-0.25 and 0.75-1, which are surface pixels 0-4 and 12-16.
    const std::vector<Case> cases = {
        {"four vertices: two strips of two, nothing to draw",
         {CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 1), CCPoint(1, 0)},
         {},
         {CCPoint(2, 8), CCPoint(8, 8), CCPoint(14, 8)}},
        {"six vertices: a triangle at each side",
         {CCPoint(0, 1), CCPoint(0, 0), CCPoint(0.5f, 0), CCPoint(1, 1), CCPoint(0.5f, 1), CCPoint(1, 0)},
         {CCPoint(2, 4), CCPoint(14, 12)},
         {CCPoint(6, 13), CCPoint(10, 3)}},
        {"eight vertices: the sprite left and right of the bar",
         {CCPoint(0, 1), CCPoint(0, 0), CCPoint(0.25f, 1), CCPoint(0.25f, 0), CCPoint(0.75f, 1), CCPoint(0.75f, 0),
          CCPoint(1, 1), CCPoint(1, 0)},
         {CCPoint(2, 8), CCPoint(14, 8)},
         {CCPoint(8, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because every draw adds to the same surface.
        clear(kBlack);
        // Two draw calls in every case, one per half, whatever the vertex count.
        EXPECT_EQ(drawFilled(kCCProgressTimerTypeBar, true, c.points), 2u);
        expectCovered(c.green, c.black);
    }
}
