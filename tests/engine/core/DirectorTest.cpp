/*
 * Tests the director's frame loop, using the stage's controllable clock and NodeProbe nodes that
 * log lifecycle events as "event:name". It covers clearing and drawing, replacing scenes and the
 * order of exit, cleanup and enter, and delta time across stops, backward clock steps and pauses.
 * It also covers the pause interval, the system scheduler, actions, the notification node and the
 * statistics draw counter. Its other checks are service setters, the 2D, 3D and custom
 * projections, and point conversion. The fixture's TearDown resumes and restarts the director and
 * clears the notification node, so each test may leave the shared director paused, stopped or with
 * a notification node.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCAction.h"
#include "engine/core/CCActionManager.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCProtocols.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/core/NodeProbe.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TrackedObject.h"

#include <GLES2/gl2.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>

using namespace engine2d;
using ::testing::ElementsAre;
using testsupport::EventLog;
using testsupport::NodeProbe;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Adds the event log that every probe writes to, plus a helper for one-probe scenes.
class DirectorTest : public testsupport::DirectorStage {
protected:
    // Resumes and restarts first, so the stage's own teardown runs against a live, unpaused
    // director.
    void TearDown() override {
        director->resume();
        director->startAnimation();
        director->setNotificationNode(nullptr);
        DirectorStage::TearDown();
    }

    // A scene holding one probe named after it; the probe reports what the scene goes through.
    CCScene* sceneWith(const std::string& name, NodeProbe** probe = nullptr) {
        // The scene is autoreleased, so the director or the pushed pool decides when it is freed.
        // Its probe logs under the scene's name.
        CCScene* scene = CCScene::create();
        NodeProbe* child = NodeProbe::create(&log, name);
        scene->addChild(child);
        if (probe) *probe = child;
        return scene;
    }

    EventLog log;
};

// Paints the lower-left 8x8 pixels with one colour at draw time, leaving the clear colour as
// the director set it.
void paintCorner(const std::array<float, 3>& rgb) {
    // The clear colour is saved so the director's own clear colour can be restored after the
    // corner is painted.
    GLfloat clearColor[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    // The scissor limits the clear to the 8×8 corner, leaving the rest of the frame as the
    // director cleared it.
    ccGLEnableScissorTest(true);
    ccGLScissor(0, 0, 8, 8);
    glClearColor(rgb[0], rgb[1], rgb[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ccGLEnableScissorTest(false);
    // Restores the saved clear colour so the director's next frame clears to its own colour.
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
}

// An action that is never done, so it logs a step every frame until it is stopped.
class LoggingAction : public CCAction {
public:
    explicit LoggingAction(EventLog* log) : log_(log) {}
    bool isDone() override { return false; }
    void step(float) override { log_->push_back("step"); }

private:
    EventLog* log_;
};

// Counts projection updates, so the test can see whether a custom projection was handed to it.
class RecordingDelegate final : public CCDirectorDelegate {
public:
    void updateProjection() override { ++calls; }
    int calls = 0;
};

}  // namespace

// The clear colour starts white, so the black read at (40, 40) can only come from the director's
// defaults.
TEST_F(DirectorTest, RunsFramesReplacesTheSceneAndClearsToBlack) {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    // setGLDefaultValues must set a black clear colour, which the later reads at (40, 40) rely on.
    director->setGLDefaultValues();

    NodeProbe* redProbe = nullptr;
    CCScene* red = sceneWith("red", &redProbe);
    redProbe->onDraw = [](NodeProbe*) { paintCorner({1, 0, 0}); };
    show(red);
    // Two frames are run before the corner is checked.
    frame();
    frame();
    const auto& gl = testsupport::GLTestContext::shared();
    EXPECT_EQ(gl.readPixel(4, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(gl.readPixel(40, 40), (Pixel{0, 0, 0, 255}));

    NodeProbe* greenProbe = nullptr;
    CCScene* green = sceneWith("green", &greenProbe);
    greenProbe->onDraw = [](NodeProbe*) { paintCorner({0, 1, 0}); };
    // The replacement takes effect on the next frame, not inside replaceScene.
    director->replaceScene(green);
    frame();
    EXPECT_EQ(director->getRunningScene(), green);
    EXPECT_EQ(gl.readPixel(4, 4), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(gl.readPixel(40, 40), (Pixel{0, 0, 0, 255}));
}

// Five seconds pass while stopped, yet the first delta after restarting is 0.125 s, not 5.125 s.
TEST_F(DirectorTest, FirstFrameAfterStartMeasuresFromTheStart) {
    director->stopAnimation();
    advanceClock(5.0);
    director->startAnimation();
    frame(0.125);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.125f);
}

// A backward clock step gives a delta of zero, not a negative one.
TEST_F(DirectorTest, ClockSteppingBackwardsGivesAZeroDelta) {
    frame(-2.0);
    // Exact comparison: the zero is clamped, not computed.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frame(0.5);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
}

// While stopped, no frame is counted and the pool is not drained, so the autoreleased object
// survives.
TEST_F(DirectorTest, StoppedAnimationDrawsNothingAndKeepsThePool) {
    const std::uint32_t frames = director->getTotalFrames();
    director->stopAnimation();
    EventLog freed;
    (new testsupport::TrackedObject(&freed, "pooled"))->autorelease();
    // No draw, no frame count and no pool drain while stopped.
    frame();
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_TRUE(freed.empty());

    // After a restart the next frame both counts and drains, freeing "pooled".
    director->startAnimation();
    frame();
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
    EXPECT_THAT(freed, ElementsAre("pooled"));
}

// Pausing sets a 0.25 s interval. A second pause must not overwrite the saved 1/60 s, so one
// resume restores it.
TEST_F(DirectorTest, PausingTwiceAndResumingOnceRestoresTheFirstInterval) {
    const double interval = director->getAnimationInterval();
    EXPECT_DOUBLE_EQ(interval, 1.0 / 60.0);
    director->pause();
    // The second pause is the one that must not record 0.25 as the interval to return to.
    director->pause();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), interval);
    EXPECT_FALSE(director->isPaused());
}

// startAnimation while paused must keep the paused 0.25 s interval, and resume still brings back
// 1/60 s.
TEST_F(DirectorTest, RestartingTheAnimationWhilePausedKeepsThePausedInterval) {
    director->pause();
    director->stopAnimation();
    // Restarting does not reset the interval to the normal rate while the director is paused.
    director->startAnimation();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

// While paused, the scene is drawn but scheduled updates do not run.
TEST_F(DirectorTest, WhilePausedTheSceneIsDrawnButNothingAdvances) {
    NodeProbe* probe = nullptr;
    show(sceneWith("scene", &probe));
    probe->scheduleUpdate();
    director->pause();
    log.clear();
    frame(0.25);
    EXPECT_THAT(log, ElementsAre("draw:scene"));

    advanceClock(3.0);
    director->resume();
    // Resuming zeroes the delta, so the 3 s spent paused never reaches an update.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    log.clear();
    frame(0.02);
    EXPECT_THAT(log, ElementsAre("update:scene", "draw:scene"));
    EXPECT_FLOAT_EQ(probe->lastDelta, 0.02f);  // measured from the resume
}

// The system scheduler keeps ticking while the game scheduler is paused, and without a draw as
// well.
TEST_F(DirectorTest, TheSystemSchedulerTicksWhilePausedAndWithoutDrawing) {
    NodeProbe* probe = nullptr;
    show(sceneWith("scene", &probe));
    probe->scheduleUpdate();
    // A probe tick on the system scheduler every frame (interval 0), in addition to its game
    // update.
    director->getSystemScheduler()->scheduleSelector(scheduleSelector(&NodeProbe::tick), probe, 0.0f,
                                                     false);
    frame();  // the timer's first tick starts its clock
    director->pause();
    log.clear();
    frame(0.25);
    EXPECT_THAT(log, ElementsAre("tick:scene", "draw:scene"));
    // The tick received the full 0.25 s frame delta while the director was paused.
    EXPECT_FLOAT_EQ(probe->lastDelta, 0.25f);

    director->resume();
    log.clear();
    advanceClock(0.02);
    // Runs a frame's timers without drawing. The game update comes before the system tick.
    director->mainLoopWithoutDrawing();
    EXPECT_THAT(log, ElementsAre("update:scene", "tick:scene"));  // after the game's timers
    director->getSystemScheduler()->unscheduleAllForTarget(probe);
}

// Expected order: the old scene's last update, its exit events, cleanup (since the director sends
// cleanup), its free, then the new scene's enter events and draw.
TEST_F(DirectorTest, ReplacedSceneRunsItsLastTickThenExitsAndIsCleanedUp) {
    NodeProbe* oldProbe = nullptr;
    show(sceneWith("old", &oldProbe));
    oldProbe->scheduleUpdate();
    log.clear();
    director->replaceScene(sceneWith("new"));
    EXPECT_TRUE(director->isSendCleanupToScene());
    frame();
    // "free:old" comes before "enter:new", so the old scene is released before the new one is
    // entered.
    EXPECT_THAT(log, ElementsAre("update:old", "exitStarting:old", "exit:old", "cleanup:old", "free:old",
                                 "enter:new", "enterFinished:new", "draw:new"));
}

// A frame without drawing still ticks, switches scenes and drains the pool, but draws nothing and
// does not count a frame.
TEST_F(DirectorTest, AFrameWithoutDrawingTicksSwitchesAndDrainsButDrawsNothing) {
    NodeProbe* oldProbe = nullptr;
    show(sceneWith("old", &oldProbe));
    oldProbe->scheduleUpdate();
    log.clear();
    const std::uint32_t frames = director->getTotalFrames();
    director->replaceScene(sceneWith("new"));
    EventLog freed;
    (new testsupport::TrackedObject(&freed, "pooled"))->autorelease();
    advanceClock(0.25);
    // The delta is the 0.25 s clock step, just as for a drawn frame.
    director->mainLoopWithoutDrawing();
    EXPECT_THAT(log, ElementsAre("update:old", "exitStarting:old", "exit:old", "cleanup:old", "free:old",
                                 "enter:new", "enterFinished:new"));
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    // The frame count is unchanged.
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_THAT(freed, ElementsAre("pooled"));
}

// A second replacement before any frame supersedes the first, which is never entered.
TEST_F(DirectorTest, ReplacingTwiceBeforeAFrameEntersOnlyTheSecondScene) {
    show(CCScene::create());
    director->replaceScene(sceneWith("first"));
    director->replaceScene(sceneWith("second"));
    CCPoolManager::sharedPoolManager()->pop();  // the stack held the first scene's only reference
    EXPECT_THAT(log, ElementsAre("free:first"));
    frame();
    // Only the second scene is entered and drawn. "first" appears only because it was freed when
    // the pool was popped.
    EXPECT_THAT(log, ElementsAre("free:first", "enter:second", "enterFinished:second", "draw:second"));
}

// A replacement asked for from an update is applied before that frame's drawing.
TEST_F(DirectorTest, SceneChangeAskedForDuringTheTickShowsInTheSameFrame) {
    NodeProbe* probe = nullptr;
    show(sceneWith("old", &probe));
    probe->scheduleUpdate();
    CCScene* next = sceneWith("next");
    probe->onUpdate = [this, next](NodeProbe*) {
        // The guard stops a repeat request once the new scene is running.
        if (director->getRunningScene() != next) director->replaceScene(next);
    };
    frame();
    EXPECT_EQ(director->getRunningScene(), next);
}

// A replacement asked for while drawing is applied only at the start of the next frame.
TEST_F(DirectorTest, SceneChangeAskedForDuringDrawingShowsInTheNextFrame) {
    NodeProbe* probe = nullptr;
    CCScene* old = sceneWith("old", &probe);
    show(old);
    CCScene* next = sceneWith("next");
    bool asked = false;
    probe->onDraw = [this, next, &asked](NodeProbe*) {
        // Asks only once, so the second frame is not asked to replace again.
        if (asked) return;
        asked = true;
        director->replaceScene(next);
    };
    frame();
    // The first frame still shows the old scene.
    EXPECT_EQ(director->getRunningScene(), old);
    frame();
    EXPECT_EQ(director->getRunningScene(), next);
}

// Action steps come before even an update scheduled at the lowest priority value, INT_MIN.
TEST_F(DirectorTest, ActionsStepBeforeEveryOtherUpdate) {
    NodeProbe* probe = nullptr;
    show(sceneWith("scene", &probe));
    // The earliest priority a scheduled update can have.
    probe->scheduleUpdateWithPriority(INT_MIN);
    auto* action = new LoggingAction(&log);
    probe->runAction(action);
    action->release();
    log.clear();
    frame();
    // The step precedes the INT_MIN update, and both precede drawing.
    EXPECT_THAT(log, ElementsAre("step", "update:scene", "draw:scene"));
    probe->stopAllActions();
}

// The notification node draws after the running scene. It may clear itself from inside its own
// draw, which frees it once the director held its only reference.
TEST_F(DirectorTest, NotificationNodeDrawsOnTopAndMayDropItselfWhileDrawn) {
    show(sceneWith("scene"));
    NodeProbe* notification = NodeProbe::create(&log, "notification");
    director->setNotificationNode(notification);
    // The node clears itself while being drawn.
    notification->onDraw = [this](NodeProbe*) { director->setNotificationNode(nullptr); };
    CCPoolManager::sharedPoolManager()->pop();  // the director holds the only reference
    log.clear();
    frame();
    // The node is freed right after its own draw, with no crash from clearing it mid-draw.
    EXPECT_THAT(log, ElementsAre("draw:scene", "draw:notification", "free:notification"));
    EXPECT_EQ(director->getNotificationNode(), nullptr);
}

// With statistics on, the frame resets the draw counter to 0. With them off, the 5 added draws
// remain.
TEST_F(DirectorTest, DrawCounterIsResetEveryFrameOnlyWithStatistics) {
    const struct {
        bool statistics;
        unsigned int draws;
    } cases[] = {{true, 0}, {false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statistics);
        ccResetGLDraws();
        director->setDisplayStats(c.statistics);
        ccIncrementGLDraws(5);
        frame();
        // The expected count depends on the statistics setting for this case.
        EXPECT_EQ(ccGetGLDraws(), c.draws);
    }
    director->setDisplayStats(false);
    ccResetGLDraws();
}

// Setting a service to the object the director already holds must keep both the object and its
// retain count.
TEST_F(DirectorTest, ServiceSettersGivenTheObjectTheyHoldKeepItAsItIs) {
    struct Case {
        const char* name;
        std::function<CCObject*()> get;
        std::function<void(CCObject*)> set;
    };
    const Case cases[] = {
        {"scheduler", [this] { return director->getScheduler(); },
         [this](CCObject* o) { director->setScheduler(static_cast<CCScheduler*>(o)); }},
        {"action manager", [this] { return director->getActionManager(); },
         [this](CCObject* o) { director->setActionManager(static_cast<CCActionManager*>(o)); }},
        {"touch dispatcher", [this] { return director->getTouchDispatcher(); },
         [this](CCObject* o) { director->setTouchDispatcher(static_cast<CCTouchDispatcher*>(o)); }},
        {"keypad dispatcher", [this] { return director->getKeypadDispatcher(); },
         [this](CCObject* o) { director->setKeypadDispatcher(static_cast<CCKeypadDispatcher*>(o)); }},
    };
    for (const Case& c : cases) {
        CCObject* held = c.get();
        const unsigned int references = held->retainCount();
        c.set(held);
        EXPECT_EQ(c.get(), held) << c.name;
        // An unchanged count means the setter neither dropped nor added a reference.
        EXPECT_EQ(held->retainCount(), references) << c.name;
    }
}

// The 3D projection puts the eye over the window centre (240, 160) at a distance of height /
// 1.1566. The model-view's translation column holds the negated eye position.
TEST_F(DirectorTest, PerspectiveProjectionPutsTheEyeAboveTheWindowCentre) {
    director->setProjection(kCCDirectorProjection3D);
    CCMat4 modelView{};
    CCMat4 projection{};
    ccGLGetMatrix(CC_GL_MODELVIEW, &modelView);
    ccGLGetMatrix(CC_GL_PROJECTION, &projection);
    // 320 / 1.1566 ≈ 276.67 for the 480×320 window.
    const float zEye = 320 / 1.1566f;  // about 276.67
    EXPECT_NEAR(modelView.mat[12], -240, 1e-3f);
    EXPECT_NEAR(modelView.mat[13], -160, 1e-3f);
    EXPECT_NEAR(modelView.mat[14], -zEye, 1e-3f);
    const float nearPlane = 0.1f;
    const float farPlane = 2 * zEye;
    // Elements 10 and 14 are the depth terms of a perspective matrix with near plane 0.1 and far
    // plane twice the eye distance.
    EXPECT_NEAR(projection.mat[10], -(farPlane + nearPlane) / (farPlane - nearPlane), 1e-6f);
    EXPECT_NEAR(projection.mat[14], -2 * nearPlane * farPlane / (farPlane - nearPlane), 1e-6f);
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection3D);
}

// In 2D the window's far corner (480, 320) maps to clip (1, 1).
TEST_F(DirectorTest, OrthographicProjectionMapsTheWindowOntoClipSpace) {
    director->setProjection(kCCDirectorProjection2D);
    CCMat4 projection{};
    ccGLGetMatrix(CC_GL_PROJECTION, &projection);
    CCVec3 corner{480, 320, 0};
    CCVec3 clip{};
    ccVec3Transform(&clip, &corner, &projection);
    EXPECT_NEAR(clip.x, 1, 1e-6f);
    EXPECT_NEAR(clip.y, 1, 1e-6f);
    // Puts the 3D projection back for the tests that follow.
    director->setProjection(kCCDirectorProjection3D);
}

// A custom projection calls the delegate's updateProjection exactly once.
TEST_F(DirectorTest, CustomProjectionIsLeftToTheDelegate) {
    RecordingDelegate delegate;
    director->setDelegate(&delegate);
    director->setProjection(kCCDirectorProjectionCustom);
    // The delegate is detached before switching back to 3D, so that switch is not counted.
    director->setDelegate(nullptr);
    director->setProjection(kCCDirectorProjection3D);
    EXPECT_EQ(delegate.calls, 1);
}

// The y axis flips: gl.y = 320 − view.y, so (100, 20) becomes (100, 300) and x is unchanged.
TEST_F(DirectorTest, ConvertToGLTurnsViewPointsUpsideDown) {
    const struct {
        CCPoint view;
        CCPoint gl;
    } cases[] = {
        {{0, 0}, {0, 320}}, {{480, 320}, {480, 0}}, {{240, 160}, {240, 160}}, {{100, 20}, {100, 300}}};
    // The float inverse of a perspective transform with a near plane at 0.1 is good to a few
    // tenths of a point.
    for (const auto& c : cases) {
        // The conversion goes through the current perspective transform.
        const CCPoint gl = director->convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.gl.x, 0.5f);
        EXPECT_NEAR(gl.y, c.gl.y, 0.5f);
    }
}

// With no GL view, the visible origin is zero and the pixel size equals the 480×320 point size.
TEST_F(DirectorTest, WithoutAGLViewTheVisibleOriginIsZero) {
    ASSERT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_TRUE(director->getVisibleOrigin().equals(CCPointZero));
    // Pixels equal points here, since no view supplies a different size.
    EXPECT_TRUE(director->getWinSizeInPixels().equals(CCSize(480, 320)));
}

// A scene fills the window and centres its anchor, but ignores the anchor for positioning, so its
// transform has no translation.
TEST_F(DirectorTest, SceneFillsTheWindowAroundItsCentre) {
    CCScene* scene = CCScene::create();
    EXPECT_TRUE(scene->getContentSize().equals(CCSize(480, 320)));
    EXPECT_TRUE(scene->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    const CCAffineTransform t = scene->nodeToParentTransform();
    // Exact zeros: ignoring the anchor means no anchor offset is added to the transform.
    EXPECT_EQ(t.tx, 0.0f);
    EXPECT_EQ(t.ty, 0.0f);
}
