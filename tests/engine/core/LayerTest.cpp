/*
 * Drives layers through the engine's input paths: touches enter through a headless view's platform
 * touch entry points, pass through the director's touch dispatcher and reach layers in a running
 * scene. Keypad and accelerometer registration are checked on a layer entered and exited by hand.
 * RecordingLayer and Observer write each callback as a line into a shared Log, so a test asserts
 * dispatch order by comparing the log taken after each gesture. LayerInputTest builds on
 * DirectorStage, switches the dispatcher to dispatch events, and owns the observers it registers,
 * removing and releasing them in TearDown. Most tests enable touch, show a scene holding the
 * layer, then tap or drag with platform touch id 7.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCSet.h"
#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/CCEGLViewProtocol.h"
#include "tests/support/DirectorStage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Log = std::vector<std::string>;

// Touch calls as "<name> <call> <slot>"; set calls list the slots they were given.
void record(Log* log, const std::string& name, const char* call, CCTouch* touch) {
    // The logged ID is the dispatcher's slot, not the platform id, so a touch the view reports as
    // id 7 logs as slot 0.
    log->push_back(name + " " + call + " " + std::to_string(touch->getID()));
}

// With one touch per gesture in these tests, each set line names a single slot.
void record(Log* log, const std::string& name, const char* call, CCSet* touches) {
    std::string line = name + " " + call;
    for (CCObject* object : *touches) line += " " + std::to_string(static_cast<CCTouch*>(object)->getID());
    log->push_back(line);
}

// A game-style layer that logs its touch callbacks; touchBegan keeps the layer's answer.
class RecordingLayer : public CCLayer {
public:
    // Unlike Corners::make, this runs init before autorelease, so tests start from an initialised
    // layer.
    static RecordingLayer* create(Log* log, std::string name) {
        auto* layer = new RecordingLayer(log, std::move(name));
        layer->init();
        layer->autorelease();
        return layer;
    }

    // The return value is delegated to CCLayer, whose default claims the touch, so in one-by-one
    // mode this layer swallows touches as a plain CCLayer would. The location is kept for the
    // coordinate checks.
    bool touchBegan(CCTouch* touch, CCEvent* event) override {
        record(log_, name_, "began", touch);
        lastLocation = touch->getLocation();
        return CCLayer::touchBegan(touch, event);
    }
    void touchMoved(CCTouch* touch, CCEvent*) override { record(log_, name_, "moved", touch); }
    void touchEnded(CCTouch* touch, CCEvent*) override { record(log_, name_, "ended", touch); }
    void touchesBegan(CCSet* touches, CCEvent*) override {
        record(log_, name_, "touchesBegan", touches);
        // Keeps the location of the first touch in the set for the all-at-once coordinate check.
        lastLocation = static_cast<CCTouch*>(*touches->begin())->getLocation();
    }
    void touchesMoved(CCSet* touches, CCEvent*) override { record(log_, name_, "touchesMoved", touches); }
    void touchesEnded(CCSet* touches, CCEvent*) override { record(log_, name_, "touchesEnded", touches); }

    CCPoint lastLocation;

private:
    RecordingLayer(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

    // Not owned; it points at the fixture's log, which outlives the layer.
    Log* log_;
    std::string name_;
};

// Another handler in the same dispatcher; never claims a touch.
class Observer : public CCObject, public CCTouchDelegate {
public:
    // Made with new by the fixture, which releases it in TearDown after removing it from the
    // dispatcher.
    Observer(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

    // Returning false leaves the touch unclaimed, so later handlers in the dispatcher still
    // receive it.
    bool touchBegan(CCTouch* touch, CCEvent*) override {
        record(log_, name_, "began", touch);
        return false;
    }
    void touchesBegan(CCSet* touches, CCEvent*) override { record(log_, name_, "touchesBegan", touches); }

private:
    Log* log_;
    std::string name_;
};

// The engine side of a GL view without a window: a 480x320 surface at one pixel per point.
class HeadlessView : public CCEGLViewProtocol {
public:
    HeadlessView() { setFrameSize(480.0f, 320.0f); }

    void end() override {}
    // The window and keyboard overrides do nothing; only the frame size and the inherited touch
    // entry points are used here.
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
    bool setContentScaleFactor(float) override { return true; }
};

// The touch's point as the director maps it, and within half a point of the flipped view point
// (the default 3D projection's eye distance puts the z = 0 plane slightly off the window).
void expectGLPointOf(const CCPoint& actual, const CCPoint& viewPoint) {
    // The first pair of checks ties the location to the director's own conversion. The second pair
    // bounds it within half a point of (x, 320 - y), so view point (100, 50) must land near (100,
    // 270).
    const CCPoint mapped = CCDirector::sharedDirector()->convertToGL(viewPoint);
    EXPECT_FLOAT_EQ(actual.x, mapped.x);
    EXPECT_FLOAT_EQ(actual.y, mapped.y);
    EXPECT_NEAR(actual.x, viewPoint.x, 0.5f);
    EXPECT_NEAR(actual.y, 320.0f - viewPoint.y, 0.5f);
}

// Layers that run in a scene under the director; touches come in as the platform view hands
// them over, through the view's touch entry points into the director's touch dispatcher.
class LayerInputTest : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        DirectorStage::SetUp();
        dispatcher = director->getTouchDispatcher();
        // The dispatch-events flag is saved and forced on so that touches flow; TearDown restores
        // it after DirectorStage::TearDown.
        dispatchedEvents = dispatcher->isDispatchEvents();
        dispatcher->setDispatchEvents(true);
        // Routes the headless view's touch entry points into the director's dispatcher.
        view.setTouchDelegate(dispatcher);
    }

    void TearDown() override {
        // Each observer is removed from the dispatcher before the fixture releases its own
        // reference.
        for (Observer* observer : observers) {
            dispatcher->removeDelegate(observer);
            observer->release();
        }
        DirectorStage::TearDown();
        dispatcher->setDispatchEvents(dispatchedEvents);
    }

    CCScene* sceneWith(CCNode* child) {
        CCScene* scene = CCScene::create();
        scene->addChild(child);
        return scene;
    }

    // Registered with false as the third argument. The registration cases show targeted handlers
    // served before standard ones, and lower priority numbers served first.
    Observer* targetedObserver(const std::string& name, int priority) {
        observers.push_back(new Observer(&log, name));
        dispatcher->addTargetedDelegate(observers.back(), priority, false);
        return observers.back();
    }

    Observer* standardObserver(const std::string& name, int priority) {
        observers.push_back(new Observer(&log, name));
        dispatcher->addStandardDelegate(observers.back(), priority);
        return observers.back();
    }

    // Platform touch id 7 at surface pixel (x, y), y growing downwards.
    void touchDown(float x, float y) {
        // Each gesture reuses platform id 7 as a single touch, passing one-element arrays for id,
        // x and y.
        const int id = 7;
        view.handleTouchesBegin(1, &id, &x, &y);
    }
    void touchMove(float x, float y) {
        const int id = 7;
        view.handleTouchesMove(1, &id, &x, &y);
    }
    void touchUp(float x, float y) {
        const int id = 7;
        view.handleTouchesEnd(1, &id, &x, &y);
    }
    // Down and up at the same surface point, which produces a began and an ended callback with no
    // move.
    void tap() {
        touchDown(100.0f, 50.0f);
        touchUp(100.0f, 50.0f);
    }

    // Swapping empties the fixture's log, so each assertion sees only the callbacks since the
    // previous take.
    Log takeLog() {
        Log taken;
        taken.swap(log);
        return taken;
    }

    CCTouchDispatcher* dispatcher = nullptr;
    bool dispatchedEvents = false;
    HeadlessView view;
    std::vector<Observer*> observers;
    Log log;
};

// One registration case: the touch mode and priority applied to the layer, and the exact log
// expected when a finger goes down with the fixture's four observers registered.
struct RegistrationCase {
    const char* name;
    int mode;
    int priority;
    std::vector<std::string> began;  // the log of one touch going down
};

class LayerRegistrationTest : public LayerInputTest, public ::testing::WithParamInterface<RegistrationCase> {};

}  // namespace

// Pushes its own pool and sets the window size itself, since this test uses no fixture.
TEST(Layer, CreateMakesAWindowSizedLayerPlacedByItsCornerWithInputOff) {
    CCPoolManager::sharedPoolManager()->push();
    CCDirector::sharedDirector()->setWinSizeInPoints(CCSize(480, 320));
    CCLayer* layer = CCLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(480, 320)));
    EXPECT_TRUE(layer->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // With the anchor ignored for position, the centre anchor does not shift the layer, so the
    // bounding box starts at the position itself.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isAccelerometerEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
    EXPECT_EQ(layer->getTouchMode(), kCCTouchesAllAtOnce);
    EXPECT_EQ(layer->getTouchPriority(), 0);
    // Placed by its lower-left corner: a layer at (10, 20) covers (10, 20) to (490, 340).
    layer->setPosition(CCPoint(10, 20));
    EXPECT_TRUE(layer->boundingBox().origin.equals(CCPoint(10, 20)));
    CCPoolManager::sharedPoolManager()->pop();
}

// The observers at -6 and -4 are targeted and those at -1 and +1 are standard. They are registered
// first, so the case's mode and priority decide where the layer falls among them.
TEST_P(LayerRegistrationTest, RegistersByModeAndPriorityWhenItEnters) {
    const RegistrationCase& c = GetParam();
    targetedObserver("targeted-6", -6);
    targetedObserver("targeted-4", -4);
    standardObserver("standard-1", -1);
    standardObserver("standard+1", 1);
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchMode(c.mode);
    layer->setTouchPriority(c.priority);
    layer->setTouchEnabled(true);
    // Showing the scene makes the layer enter, and that is when its touch registration happens.
    show(sceneWith(layer));

    touchDown(100.0f, 50.0f);
    EXPECT_THAT(takeLog(), ElementsAreArray(c.began));
    // Ends the touch so that id 7 is not left down; its callbacks go unchecked.
    touchUp(100.0f, 50.0f);
}

// In OneByOneAt0 the layer, at 0, follows both targeted observers before swallowing, so the
// standard observers never log. In AllAtOnceAtMinus5 it sits between standard-1 and standard+1,
// because it registers at 0 and not at -5.
INSTANTIATE_TEST_SUITE_P(
    Modes, LayerRegistrationTest,
    ::testing::Values(
        // Targeted and swallowing at its own priority: later handlers never see the touch.
        RegistrationCase{"OneByOneAtMinus5", kCCTouchesOneByOne, -5, {"targeted-6 began 0", "layer began 0"}},
        RegistrationCase{"OneByOneAt0",
                         kCCTouchesOneByOne,
                         0,
                         {"targeted-6 began 0", "targeted-4 began 0", "layer began 0"}},
        // Standard at priority 0, whatever its own priority; targeted handlers come first.
        RegistrationCase{"AllAtOnceAtMinus5",
                         kCCTouchesAllAtOnce,
                         -5,
                         {"targeted-6 began 0", "targeted-4 began 0", "standard-1 touchesBegan 0",
                          "layer touchesBegan 0", "standard+1 touchesBegan 0"}}),
    [](const ::testing::TestParamInfo<RegistrationCase>& testCase) { return std::string(testCase.param.name); });

// The drag moves to (110, 60) and ends there, and one-by-one mode yields a per-touch began, moved
// and ended callback.
TEST_F(LayerInputTest, PlatformTouchReachesAOneByOneLayerInTheRunningScene) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    show(sceneWith(layer));

    touchDown(100.0f, 50.0f);
    touchMove(110.0f, 60.0f);
    touchUp(110.0f, 60.0f);
    EXPECT_THAT(takeLog(), ElementsAre("layer began 0", "layer moved 0", "layer ended 0"));
    // Surface y grows downwards; the layer sees GL points, y growing upwards.
    expectGLPointOf(layer->lastLocation, CCPoint(100.0f, 50.0f));
}

// No setTouchMode call, so the default all-at-once mode delivers set callbacks.
TEST_F(LayerInputTest, PlatformTouchReachesAnAllAtOnceLayerInTheRunningScene) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchEnabled(true);
    show(sceneWith(layer));

    touchDown(100.0f, 50.0f);
    touchMove(110.0f, 60.0f);
    touchUp(110.0f, 60.0f);
    EXPECT_THAT(takeLog(), ElementsAre("layer touchesBegan 0", "layer touchesMoved 0", "layer touchesEnded 0"));
    expectGLPointOf(layer->lastLocation, CCPoint(100.0f, 50.0f));
}

// The plain layer at 0 claims every touch. The targeted observer at 1 and the standard observer,
// served after all targeted ones, never see it, so nothing is logged.
TEST_F(LayerInputTest, ALayerThatDoesNotOverrideTouchBeganClaimsAndSwallowsEveryTouch) {
    CCLayer* layer = CCLayer::create();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    targetedObserver("after", 1);
    standardObserver("standard", 0);
    show(sceneWith(layer));

    tap();
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(LayerInputTest, EnablingTouchOffStageRegistersOnlyWhenTheLayerEnters) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    // The extra reference keeps the layer alive when show replaces the scene that holds it; it is
    // released at the end.
    layer->retain();
    layer->setTouchEnabled(true);
    // Touch is enabled before the layer is in a running scene, so this tap reaches no handler.
    tap();
    EXPECT_THAT(takeLog(), IsEmpty());

    show(sceneWith(layer));
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("layer touchesBegan 0", "layer touchesEnded 0"));

    // Leaving unregisters but keeps the flag, so entering again registers again.
    show(CCScene::create());
    tap();
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_TRUE(layer->isTouchEnabled());
    // Detaches the layer from the scene it left before adding it to a new one.
    layer->removeFromParent();
    show(sceneWith(layer));
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("layer touchesBegan 0", "layer touchesEnded 0"));
    layer->release();
}

TEST_F(LayerInputTest, DisablingTouchWhileRunningUnregistersAtOnce) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchEnabled(true);
    show(sceneWith(layer));
    // Turning touch off while running removes the registration at once, and turning it on again
    // re-registers without re-entering.
    layer->setTouchEnabled(false);
    tap();
    EXPECT_THAT(takeLog(), IsEmpty());
    layer->setTouchEnabled(true);
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("layer touchesBegan 0", "layer touchesEnded 0"));
}

TEST_F(LayerInputTest, ChangingThePriorityOfARunningLayerReRegistersIt) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchEnabled(true);
    targetedObserver("observer", 5);
    show(sceneWith(layer));
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("layer began 0", "layer ended 0"));

    // At 0 the swallowing layer came before the observer at 5. At 10 the observer goes first and
    // passes the touch on by returning false.
    layer->setTouchPriority(10);
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("observer began 0", "layer began 0", "layer ended 0"));
}

TEST_F(LayerInputTest, ChangingThePriorityWhileTouchIsOffOnlyStoresIt) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchMode(kCCTouchesOneByOne);
    show(sceneWith(layer));
    // Touch is never enabled here. An unchanged reference count after the priority change shows
    // that nothing registered the layer, and the tap then reaches nobody.
    const unsigned int references = layer->retainCount();

    layer->setTouchPriority(-3);
    EXPECT_EQ(layer->getTouchPriority(), -3);
    EXPECT_EQ(layer->retainCount(), references);
    tap();
    EXPECT_THAT(takeLog(), IsEmpty());
}

TEST_F(LayerInputTest, ChangingTheModeOfARunningLayerReRegistersIt) {
    RecordingLayer* layer = RecordingLayer::create(&log, "layer");
    layer->setTouchEnabled(true);
    show(sceneWith(layer));
    // Switching to one-by-one while running re-registers the layer as a targeted handler, so
    // single-touch callbacks replace the set callbacks.
    layer->setTouchMode(kCCTouchesOneByOne);
    tap();
    EXPECT_THAT(takeLog(), ElementsAre("layer began 0", "layer ended 0"));
}

TEST_F(LayerInputTest, AnOuterLayerRegistersBeforeTheLayersInsideIt) {
    RecordingLayer* outer = RecordingLayer::create(&log, "outer");
    RecordingLayer* inner = RecordingLayer::create(&log, "inner");
    outer->addChild(inner);
    outer->setTouchEnabled(true);
    inner->setTouchEnabled(true);
    // Both layers use the default priority 0 in all-at-once mode. The outer layer enters, and so
    // registers, before the inner one.
    show(sceneWith(outer));

    // Among equal priorities the later registration is served first.
    touchDown(100.0f, 50.0f);
    EXPECT_THAT(takeLog(), ElementsAre("inner touchesBegan 0", "outer touchesBegan 0"));
    touchUp(100.0f, 50.0f);
}

// The keypad and accelerometer registrations follow the running state the same way.
class LayerDeviceInputTest : public ::testing::Test {
protected:
    // No director stage: the tests call onEnter and onExit by hand. The extra reference keeps the
    // layer alive across pool clears.
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        layer = CCLayer::create();
        layer->retain();
    }

    void TearDown() override {
        // A layer left running is exited first, which drops its registrations. Then the shared
        // accelerometer delegate is reset to null.
        if (layer->isRunning()) layer->onExit();
        layer->release();
        accelerometer->addDelegate(nullptr);
        CCPoolManager::sharedPoolManager()->pop();
    }

    // The layer's references once the pool has let go of removed handlers.
    unsigned int settledReferences() {
        // Clearing the current pool completes the pending autoreleases of removed handlers, so the
        // count reflects live registrations only.
        CCPoolManager::sharedPoolManager()->getCurrentPool()->clear();
        return layer->retainCount();
    }

    CCLayer* layer = nullptr;
    // The shared accelerometer dispatcher, whose single delegate these tests watch.
    AccelerometerDispatcher* accelerometer = AccelerometerDispatcher::sharedAccelerometerDispather();
};

TEST_F(LayerDeviceInputTest, KeypadRegistrationExistsOnlyWhileRunning) {
    const unsigned int references = settledReferences();
    layer->setKeypadEnabled(true);
    EXPECT_EQ(settledReferences(), references);  // not running: nothing registered

    // Entering with keypad enabled adds one reference held by the handler. Disabling while running
    // removes it, and enabling again restores it.
    layer->onEnter();
    EXPECT_EQ(settledReferences(), references + 1);  // the keypad handler holds it
    layer->setKeypadEnabled(false);
    EXPECT_EQ(settledReferences(), references);
    layer->setKeypadEnabled(true);
    EXPECT_EQ(settledReferences(), references + 1);

    // Leaving drops the handler but keeps the flag, so another onEnter would register again.
    layer->onExit();
    EXPECT_EQ(settledReferences(), references);
    EXPECT_TRUE(layer->isKeypadEnabled());
}

TEST_F(LayerDeviceInputTest, AccelerometerDelegateIsTheRunningEnabledLayer) {
    // Both settings are made before entering, so no delegate is set yet.
    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(0.5);
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);

    layer->onEnter();
    // The delegate is checked only after both onEnter and onEnterFinished have run.
    layer->onEnterFinished();
    EXPECT_EQ(accelerometer->getDelegate(), layer);
    // While enabled and running, the new interval goes straight to the shared dispatcher.
    layer->setAccelerometerInterval(0.25);
    EXPECT_DOUBLE_EQ(accelerometer->getUpdateInterval(), 0.25);
    layer->setAccelerometerEnabled(false);
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
    layer->setAccelerometerInterval(0.5);  // disabled: ignored
    EXPECT_DOUBLE_EQ(accelerometer->getUpdateInterval(), 0.25);
    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(accelerometer->getDelegate(), layer);

    layer->onExit();
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
    EXPECT_TRUE(layer->isAccelerometerEnabled());
}
