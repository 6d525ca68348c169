#include "engine/base/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/graphics/CCSprite.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/CCTouchLayer.h"
#include "game/ui/ClipLayer.h"
#include "game/ui/DimLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/ModuleUI.h"
#include "game/ui/StateEnableModuleUI.h"
#include "tests/game/ui/GameUiStage.h"

#include <GLES2/gl2.h>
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

using Log = std::vector<std::string>;

class ScrollRecorder : public CCTouchScrollDelegate {
public:
    void onScrollTouchBegan(int x, int y) override { note("began", x, y); }
    void onScrollTouchEnded(int x, int y) override { note("ended", x, y); }
    void onScrollTouchMoved(int x, int y) override { note("moved", x, y); }
    float getScrollSpeedFactor() override { return factor; }

    float factor = 1.0f;
    Log log;

private:
    void note(const char* what, int x, int y) {
        log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A playfield strip of 960 x 320 points in a 480 x 320 window.
class ScrollLayerTest : public GameUiStage {
protected:
    void SetUp() override {
        GameUiStage::SetUp();
        layer = CCScrollLayer::create();
        layer->setContentSize(CCSize(960, 320));
        layer->setViewSize(CCSize(480, 320));
        layer->delegate = &recorder;
        scene->addChild(layer);
        frame();
    }

    float x() { return layer->getPosition().x; }
    Log takeLog() {
        Log taken;
        taken.swap(recorder.log);
        return taken;
    }

    ScrollRecorder recorder;
    CCScrollLayer* layer = nullptr;  // held by the scene
};

}  // namespace

// Touches land mid-point: the view's conversion is exact only to a few ulps, and reports
// truncate.
TEST_F(ScrollLayerTest, ReportsEveryTouchAndDragsTheContent) {
    down(CCPoint(300.5f, 100.5f));
    move(CCPoint(250.5f, 120.5f));
    move(CCPoint(200.5f, 90.5f));
    up(CCPoint(200.5f, 90.5f));
    EXPECT_EQ(takeLog(), (Log{"began 300,100", "moved 250,0", "moved 200,0", "ended 200,90"}));
    EXPECT_NEAR(x(), -100.0f, 0.01f);
    EXPECT_FLOAT_EQ(layer->getPosition().y, 0.0f);
    EXPECT_TRUE(near(layer->lastTouchPoint, CCPoint(200.5f, 90.5f)));
}

TEST_F(ScrollLayerTest, DragStepsFollowTheFingerInsideTheRangeAndSlowPastTheStart) {
    const struct {
        float from;
        float step;
        float expected;
    } cases[] = {
        {0, 100, 50},        // past the start: half rate
        {50, 100, 100},
        {200, 100, 240},     // never more than half a window past the start
        {-100, 50, -50},     // inside: one to one
        {-480, -100, -580},  // past the end: still full rate
        {-700, -100, -720},  // never more than half a window past the end
    };
    for (const auto& c : cases) {
        layer->setPosition(CCPoint(c.from, 0));
        layer->scrollTo(CCPoint(c.step, 30), false);
        EXPECT_FLOAT_EQ(x(), c.expected) << c.from << " by " << c.step;
        EXPECT_FLOAT_EQ(layer->getPosition().y, 0.0f);
    }

    // The delegate's factor scales each step.
    recorder.factor = 2.0f;
    layer->setPosition(CCPoint(-100, 0));
    layer->scrollTo(CCPoint(-20, 0), false);
    EXPECT_FLOAT_EQ(x(), -140.0f);
}

TEST_F(ScrollLayerTest, AReleaseSpringsTheContentBackIntoRange) {
    const struct {
        float width;
        float at;
        float expected;
    } cases[] = {
        {960, 40, 0},       // past the start
        {960, -200, -200},  // inside: stays
        {960, -600, -480},  // past the end
        {300, 10, 0},       // narrower than the window, past the start
        {300, 0, 180},      // narrower: anything up to 0 goes to the window's right
        {300, -50, 180},
    };
    for (const auto& c : cases) {
        layer->setContentSize(CCSize(c.width, 320));
        layer->setPosition(CCPoint(c.at, 0));
        tap(CCPoint(100, 100));
        run(0.2);
        EXPECT_FLOAT_EQ(x(), c.expected) << c.width << " at " << c.at;
    }
}

TEST_F(ScrollLayerTest, AnAnimatedScrollMovesToThePointUnclamped) {
    layer->scrollTo(CCPoint(-2000, 50), true);
    run(0.2);
    EXPECT_TRUE(near(layer->getPosition(), CCPoint(-2000, 50)));
}

TEST_F(ScrollLayerTest, WithScrollingOffOnlyTheMovesAreLeftOut) {
    layer->setScrollEnabled(false);
    layer->setPosition(CCPoint(40, 0));
    down(CCPoint(100.5f, 100.5f));
    move(CCPoint(150.5f, 100.5f));
    up(CCPoint(150.5f, 100.5f));
    EXPECT_EQ(takeLog(), (Log{"began 100,100", "ended 150,100"}));
    EXPECT_FLOAT_EQ(x(), 40.0f);
    run(0.2);
    EXPECT_FLOAT_EQ(x(), 0.0f);  // the spring-back still runs

    // So with touch off.
    layer->setScrollEnabled(true);
    layer->setTouchEnabled(false);
    down(CCPoint(100, 100));
    move(CCPoint(150, 100));
    EXPECT_FLOAT_EQ(x(), 0.0f);
    up(CCPoint(150, 100));
}

TEST_F(ScrollLayerTest, SplitScreenTakesOnlyTouchesOnItsHalf) {
    layer->setSplitScreen(true, 0, 0.5f, 0.0f);
    // Side 0: the half (0, 0, 160, 240), turned into the board's window: (480 - y / 0.5, x / 0.5).
    down(CCPoint(10.25f, 100.25f));
    EXPECT_EQ(takeLog(), Log{"began 279,20"});
    up(CCPoint(10.25f, 100.25f));
    takeLog();

    layer->setPosition(CCPoint(30, 0));
    down(CCPoint(200, 100));  // outside the half: claimed, not reported
    move(CCPoint(210, 150));
    up(CCPoint(210, 150));
    run(0.2);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_FLOAT_EQ(x(), 30.0f);  // no drag and no spring-back

    // Side 1 ends at the offset: (offset - 160, 0, 160, 240).
    layer->setSplitScreen(true, 1, 0.5f, 480.0f);
    down(CCPoint(470.25f, 100.25f));  // (y / 0.5, (480 - x) / 0.5)
    EXPECT_EQ(takeLog(), Log{"began 200,19"});
    up(CCPoint(470.25f, 100.25f));
}

TEST_F(ScrollLayerTest, SplitScreenDragStepsStopAQuarterOfTheScaledWindowPastTheEnds) {
    layer->setSplitScreen(true, 0, 0.5f, 0.0f);
    layer->setPosition(CCPoint(0, 0));
    for (int i = 0; i < 5; ++i) layer->scrollTo(CCPoint(100, 0), false);
    EXPECT_FLOAT_EQ(x(), 60.0f);

    // The test measures the unscaled step: 20 from -100 tests -60, inside, so the step is whole.
    layer->setPosition(CCPoint(-100, 0));
    layer->scrollTo(CCPoint(20, 0), false);
    EXPECT_FLOAT_EQ(x(), -80.0f);
    // +10 from -10 tests +10, past the start: half the step.
    layer->setPosition(CCPoint(-10, 0));
    layer->scrollTo(CCPoint(10, 0), false);
    EXPECT_FLOAT_EQ(x(), -5.0f);
    layer->setPosition(CCPoint(-600, 0));
    for (int i = 0; i < 5; ++i) layer->scrollTo(CCPoint(-100, 0), false);
    EXPECT_FLOAT_EQ(x(), -540.0f);
}

namespace {

class RecordingModule : public Brivel::ModuleUI {
public:
    explicit RecordingModule(Log* log) : log_(log) { init(); }
    void setWidgetsEnabled(bool) override {}
    bool touchBegan(CCTouch*, CCEvent*) override {
        log_->push_back("module touched");
        return true;
    }

private:
    Log* log_;
};

class IdleState : public Brivel::StateEnableModuleUI {
public:
    void enableStateInput() override {}
    void disableStateInput() override {}
};

}  // namespace

TEST_F(ScrollLayerTest, AnOpenModuleSeesTheBeginningTouchFirst) {
    auto* state = new IdleState();
    state->init();
    scene->addChild(state);
    state->release();
    Brivel::setCurrentState(state);
    Brivel::showModule(new RecordingModule(&recorder.log), Brivel::kModuleModeReplacing);

    down(CCPoint(100.5f, 100.5f));
    up(CCPoint(100.5f, 100.5f));
    EXPECT_EQ(takeLog(), (Log{"module touched", "began 100,100", "ended 100,100"}));
    Brivel::setCurrentState(nullptr);
}

namespace {

class CountingTouchLayer : public CCTouchLayer {
public:
    static CountingTouchLayer* create() {
        return ccCreateWith(new CountingTouchLayer(), [](CountingTouchLayer* layer) { return layer->init(); });
    }
    bool touchBegan(CCTouch*, CCEvent*) override {
        ++touches;
        return false;
    }
    int touches = 0;
};

}  // namespace

TEST_F(GameUiStage, TouchLayerTakesTouchesOnlyWhileOnTheStage) {
    CountingTouchLayer* layer = CountingTouchLayer::create();
    layer->retain();
    EXPECT_TRUE(layer->getContentSize().equals(CCSizeZero));
    scene->addChild(layer);
    frame();
    tap(CCPoint(10, 10));
    EXPECT_EQ(layer->touches, 1);
    layer->removeFromParent();
    frame();
    tap(CCPoint(10, 10));
    EXPECT_EQ(layer->touches, 1);
    layer->release();
}

namespace {

const Pixel kRed{255, 0, 0, 255};
const Pixel kClear{0, 0, 0, 255};

class ClipLayerTest : public GameUiStage {
protected:
    // A red layer over the whole window inside a clip layer.
    ClipLayer* clipped(const CCPoint& origin, const CCSize& size, CCNode* parent) {
        ClipLayer* clip = ClipLayer::create(origin, size);
        EXPECT_NE(clip, nullptr);
        clip->addChild(CCLayerColor::create(CCColor4B{255, 0, 0, 255}, 480, 320));
        parent->addChild(clip);
        return clip;
    }
};

}  // namespace

TEST_F(ClipLayerTest, ClipsItsChildrenToTheRectangle) {
    ClipLayer* clip = clipped(CCPoint(10, 10), CCSize(20, 20), scene);
    EXPECT_TRUE(clip->clippingEnabled);
    frame();
    EXPECT_TRUE(pixelIs(10, 10, kRed));
    EXPECT_TRUE(pixelIs(29, 29, kRed));
    EXPECT_TRUE(pixelIs(30, 30, kClear));
    EXPECT_TRUE(pixelIs(5, 20, kClear));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);

    clip->clippingEnabled = false;
    frame();
    EXPECT_TRUE(pixelIs(40, 40, kRed));
}

TEST_F(ClipLayerTest, AScaledOrTurnedParentClipsToTheBoxOfTheTurnedCorners) {
    CCNode* parent = CCNode::create();
    parent->setScale(2.0f);
    scene->addChild(parent);
    clipped(CCPoint(5, 5), CCSize(10, 10), parent);  // (10, 10) to (30, 30) on the screen
    frame();
    EXPECT_TRUE(pixelIs(11, 11, kRed));
    EXPECT_TRUE(pixelIs(29, 29, kRed));
    EXPECT_TRUE(pixelIs(31, 20, kClear));

    // Turned by 90 degrees about the origin: the corners (5, 5) and (15, 15) go to (5, -5)
    // and (15, -15); their box lies below the window, so nothing shows.
    parent->setScale(1.0f);
    parent->setRotation(90.0f);
    parent->setPosition(CCPoint(0, 40));  // ... lifted by 40: the box (5, 25) to (15, 35)
    frame();
    EXPECT_TRUE(pixelIs(10, 30, kRed));
    EXPECT_TRUE(pixelIs(10, 20, kClear));
    EXPECT_TRUE(pixelIs(20, 30, kClear));
}

TEST_F(ClipLayerTest, AClipInsideAClipIsCutByBothAndLeavesTheOuterClipHolding) {
    ClipLayer* outer = ClipLayer::create(CCPoint(0, 0), CCSize(40, 40));
    ASSERT_NE(outer, nullptr);
    scene->addChild(outer);
    clipped(CCPoint(20, 20), CCSize(40, 40), outer);
    // Drawn after the inner clip, under the outer one only: a green strip 15 points wide.
    outer->addChild(CCLayerColor::create(CCColor4B{0, 255, 0, 255}, 15, 320), 1);
    frame();
    EXPECT_TRUE(pixelIs(20, 20, kRed));
    EXPECT_TRUE(pixelIs(39, 39, kRed));
    EXPECT_TRUE(pixelIs(40, 30, kClear));  // inside the inner box, outside the outer
    EXPECT_TRUE(pixelIs(30, 40, kClear));
    EXPECT_TRUE(pixelIs(18, 18, kClear));  // inside the outer box, outside the inner
    EXPECT_TRUE(pixelIs(5, 39, Pixel{0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(5, 40, kClear));
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
}

TEST_F(ClipLayerTest, AnInvisibleClipLayerDrawsNothing) {
    ClipLayer* clip = clipped(CCPoint(0, 0), CCSize(64, 64), scene);
    clip->setVisible(false);
    frame();
    EXPECT_TRUE(pixelIs(10, 10, kClear));
}

TEST_F(GameUiStage, DimLayerCoversTheDesignArea) {
    CCSprite* dim = Brivel::createDimLayer();
    ASSERT_NE(dim, nullptr);
    const CCSize picture = dim->getContentSize();
    EXPECT_FLOAT_EQ(dim->getScaleX() * picture.width, 480.0f);
    EXPECT_FLOAT_EQ(dim->getScaleY() * picture.height, 320.0f);
    EXPECT_TRUE(near(dim->getPosition(), CCPoint(240, 160)));
    EXPECT_EQ(dim->getOpacity(), 200);

    // Drawn over white, it leaves a fifth of the white.
    CCLayerColor* white = CCLayerColor::create(CCColor4B{255, 255, 255, 255}, 480, 320);
    scene->addChild(white);
    scene->addChild(dim);
    frame();
    EXPECT_TRUE(pixelIs(10, 10, Pixel{55, 55, 55, 255}, 2));
}

TEST_F(GameUiStage, DimLayerWithoutItsPictureIsNullWithOneLogLine) {
    const char* argv[] = {"test", "--resources", "/nonexistent"};
    ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(3, argv));
    engine2d::CCFileUtils::purgeFileUtils();
    logLines.clear();
    EXPECT_EQ(Brivel::createDimLayer(), nullptr);
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.rfind("dim layer:", 0) == 0; }),
              1);
}
