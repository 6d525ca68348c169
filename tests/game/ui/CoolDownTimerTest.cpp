/*
 * Checks the cool-down progress timer over a white 100 x 100 sprite by reading back its vertex
 * data and its debug log. The fixture scales each vertex to the unit square, compares whole shapes
 * point by point, and counts captured log lines whose message starts with a given word after the
 * "cool-down: " tag. The tests cover the radial fan, the vertical and horizontal bars, what a type
 * change does, a timer with no sprite, and pixels drawn by the director.
 */
#include "engine/graphics/CCSprite.h"
#include "game/ui/CCCoolDownProgreesTimer.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine2d;
using gameuitest::GameUiStage;
using gameuitest::near;
using gameuitest::Pixel;
using gameuitest::pixelIs;

namespace {

// A timer over a white 100 x 100 sprite, so a vertex at unit-square point p sits at 100 p.
class CoolDownTimer : public GameUiStage {
protected:
    // Debug level lets the timer's "cool-down" lines reach logLines, which the base fixture
    // captures; TearDown puts the level back to Info before the base tears down.
    void SetUp() override {
        GameUiStage::SetUp();
        timer = CCCoolDownProgreesTimer::create(CCSprite::createWithTexture(solidTexture(100, 100, 0xFFFFFFFF)));
        ASSERT_NE(timer, nullptr);
        ccSetLogLevel(LogLevel::Debug);
    }
    void TearDown() override {
        ccSetLogLevel(LogLevel::Info);
        GameUiStage::TearDown();
    }

    // The vertices as unit-square points.
    std::vector<CCPoint> shape() {
        std::vector<CCPoint> points;
        for (int i = 0; i < timer->getVertexCount(); ++i) {
            const CCProgressVertex& vertex = timer->getVertexData()[i];
            // Dividing by the sprite's 100 points turns a vertex at (100, 50) into (1, 0.5).
            points.emplace_back(vertex.vertices.x / 100, vertex.vertices.y / 100);
        }
        return points;
    }
    ::testing::AssertionResult shapeIs(const std::vector<CCPoint>& expected) {
        const std::vector<CCPoint> actual = shape();
        bool same = actual.size() == expected.size();
        // A size mismatch fails at once; otherwise the loop stops at the first point off by more
        // than 1e-4.
        for (std::size_t i = 0; same && i < actual.size(); ++i) same = near(actual[i], expected[i], 1e-4f);
        if (same) return ::testing::AssertionSuccess();
        // The failure lists every actual point, so a wrong fan shows its whole shape.
        auto failure = ::testing::AssertionFailure() << "shape:";
        for (const CCPoint& p : actual) failure << " (" << p.x << ", " << p.y << ")";
        return failure;
    }
    int linesStartingWith(const std::string& prefix) {
        return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
            // rfind from position 0 only matches at the start, so this counts lines whose message
            // begins with the prefix, not lines that merely contain it.
            return line.rfind("cool-down: " + prefix, 0) == 0;
        }));
    }

    CCCoolDownProgreesTimer* timer = nullptr;
};

}  // namespace

TEST_F(CoolDownTimer, StartsRadialAtZeroWithNoVertices) {
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    EXPECT_EQ(timer->getVertexCount(), 0);
    EXPECT_TRUE(near(timer->getMidpoint(), CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(near(timer->getBarChangeRate(), CCPoint(1, 1)));
    EXPECT_TRUE(near(timer->getAnchorPoint(), CCPoint(0.5f, 0.5f)));
    EXPECT_NE(timer->getShaderProgram(), nullptr);
}

// Values outside 0..100 are clamped; setting the value it already holds writes no log line at all,
// so it does no update.
TEST_F(CoolDownTimer, PercentagesAreClampedAndRepeatsChangeNothing) {
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.0f);
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.0f);
    timer->setPercentage(40);
    logLines.clear();
    timer->setPercentage(40);
    EXPECT_TRUE(logLines.empty());
}

// Each fan starts at the midpoint and the top, adds each corner passed clockwise, then ends at the
// hit point; at 100 it closes back at the top, giving 7 vertices.
TEST_F(CoolDownTimer, RadialSweepsClockwiseFromTheTop) {
    const CCPoint mid(0.5f, 0.5f);
    const CCPoint top(0.5f, 1.0f);
    const struct {
        float percentage;
        std::vector<CCPoint> fan;
    } cases[] = {
        {25, {mid, top, CCPoint(1, 1), CCPoint(1, 0.5f)}},
        {50, {mid, top, CCPoint(1, 1), CCPoint(1, 0), CCPoint(0.5f, 0)}},
        {75, {mid, top, CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 0.5f)}},
        {100, {mid, top, CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1), top}},
        {0.0001f, {mid, top, CCPoint(0.500003f, 1)}},
    };
    for (const auto& c : cases) {
        timer->setPercentage(c.percentage);
        EXPECT_TRUE(shapeIs(c.fan)) << c.percentage;
    }
    // Zero still leaves a degenerate 3-vertex fan whose hit point is the top itself.
    timer->setPercentage(0);
    EXPECT_EQ(timer->getVertexCount(), 3);
    EXPECT_TRUE(near(shape().back(), top));
}

// "midpoint" and "topMid" appear once per rebuild: at 5 and at 30, but not at 10, whose fan keeps
// its 3 vertices; "hit" is logged on all three updates, and "alphaPoint--0" is logged only once.
TEST_F(CoolDownTimer, RadialLogsItsFanOnRebuildsAndItsHitOnEveryUpdate) {
    timer->setPercentage(5);   // through the top edge: 3 vertices
    timer->setPercentage(10);  // still 3
    timer->setPercentage(30);  // through the right edge: 4
    EXPECT_EQ(linesStartingWith("midpoint"), 2);
    EXPECT_EQ(linesStartingWith("topMid"), 2);
    EXPECT_EQ(linesStartingWith("alphaPoint--0"), 1);
    EXPECT_EQ(linesStartingWith("hit"), 3);
}

// With midpoint (1, 1) and rate (0, 1) the bar covers from the bottom up to 100 minus the
// percentage: 25 leaves height 0.75; vertices run top-left, bottom-left, top-right, bottom-right.
TEST_F(CoolDownTimer, BarCoversThePartStillCoolingDown) {
    timer->setType(kCCProgressTimerTypeBar);
    timer->setMidpoint(CCPoint(1, 1));
    timer->setBarChangeRate(CCPoint(0, 1));
    timer->setPercentage(100);
    EXPECT_TRUE(shapeIs({CCPoint(0, 0), CCPoint(0, 0), CCPoint(1, 0), CCPoint(1, 0)}));  // no height
    timer->setPercentage(25);
    EXPECT_TRUE(shapeIs({CCPoint(0, 0.75f), CCPoint(0, 0), CCPoint(1, 0.75f), CCPoint(1, 0)}));
    timer->setPercentage(0);
    EXPECT_TRUE(shapeIs({CCPoint(0, 1), CCPoint(0, 0), CCPoint(1, 1), CCPoint(1, 0)}));

    // The horizontal form covers the left part.
    timer->horizontal = 1;
    // With rate (1, 0), 40 % leaves the left 0.6 of the width covered.
    timer->setBarChangeRate(CCPoint(1, 0));
    timer->setPercentage(40);
    EXPECT_TRUE(shapeIs({CCPoint(0, 1), CCPoint(0, 0), CCPoint(0.6f, 1), CCPoint(0.6f, 0)}));
}

// setType empties the vertex data at once; the next setPercentage builds the bar's 4 vertices.
TEST_F(CoolDownTimer, ATypeChangeTakesEffectAtTheNextPercentage) {
    timer->setPercentage(50);
    EXPECT_EQ(timer->getVertexCount(), 5);
    timer->setType(kCCProgressTimerTypeBar);
    EXPECT_EQ(timer->getVertexCount(), 0);
    timer->setPercentage(60);
    EXPECT_EQ(timer->getVertexCount(), 4);
}

// A timer made with no sprite is still created, but neither type builds any vertices.
TEST_F(CoolDownTimer, WithoutASpriteNothingIsComputed) {
    CCCoolDownProgreesTimer* bare = CCCoolDownProgreesTimer::create(nullptr);
    ASSERT_NE(bare, nullptr);
    bare->setPercentage(50);
    EXPECT_EQ(bare->getVertexCount(), 0);
    bare->setType(kCCProgressTimerTypeBar);
    bare->setPercentage(20);
    EXPECT_EQ(bare->getVertexCount(), 0);
}

// Anchor (0, 0) and scale 0.5 place the sprite in 0..50 on both axes, inside the 64 x 64 pixels
// that can be read back; the bar covers y below 25.
TEST_F(CoolDownTimer, DrawsTheBarOverTheSprite) {
    timer->setType(kCCProgressTimerTypeBar);
    timer->setMidpoint(CCPoint(1, 1));
    timer->setBarChangeRate(CCPoint(0, 1));
    timer->setPercentage(50);  // the lower half
    timer->setAnchorPoint(CCPoint(0, 0));
    timer->setScale(0.5f);  // 50 x 50 points at the origin
    scene->addChild(timer);
    frame();
    EXPECT_TRUE(pixelIs(10, 10, Pixel{255, 255, 255, 255}));
    EXPECT_TRUE(pixelIs(40, 20, Pixel{255, 255, 255, 255}));
    // (10, 30) lies above the covered half and (55, 10) lies right of the sprite, so both stay
    // black.
    EXPECT_TRUE(pixelIs(10, 30, Pixel{0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(55, 10, Pixel{0, 0, 0, 255}));
}
