/*
 * Tests the module stack's free functions and globals: showing, closing and dropping modules, the
 * host state, touch and back-key forwarding, and the shared dim layer. A module is shown in its
 * own container under the current state, scaling in from 0.1. In replacing mode the covered module
 * scales out and leaves the screen; in stacking mode it stays with its widgets off. Closed modules
 * wait in gPendingModuleReleases and are released on a later frame, and a new state drops all open
 * modules. TestModule logs every call the stack makes and its own destruction, so tests check logs
 * and retain counts.
 */
#include "engine/base/CCArray.h"
#include "engine/graphics/CCSprite.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/ModuleUI.h"
#include "game/ui/StateEnableModuleUI.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;
using gameuitest::GameUiStage;

namespace {

using Log = std::vector<std::string>;

// A host state that counts how often the stack turns its input off and back on.
class TestState : public StateEnableModuleUI {
public:
    static TestState* create() {
        return ccCreateWith(new TestState(), [](TestState* state) { return state->init(); });
    }
    bool init() override {
        if (!CCLayer::init()) return false;
        // Each TestState makes itself the modules' host as it is created, so creating a second one
        // replaces the first as host.
        setCurrentState(this);
        return true;
    }
    // The stack calls these as the first module opens and the last one closes; the tests read only
    // the counts.
    void enableStateInput() override { ++enables; }
    void disableStateInput() override { ++disables; }

    int enables = 0;
    int disables = 0;
};

// A module made with its constructor (one reference, handed to showModule) that logs what the
// stack does to it, its end included.
class TestModule : public ModuleUI {
public:
    TestModule(std::string name, Log* log) : name_(std::move(name)), log_(log) { init(); }
    // The release log shows when the last reference to a module goes.
    ~TestModule() override { log_->push_back(name_ + " released"); }

    void setWidgetsEnabled(bool enabled) override {
        log_->push_back(name_ + (enabled ? " widgets on" : " widgets off"));
    }
    void onShown() override { log_->push_back(name_ + " shown"); }
    bool touchBegan(CCTouch*, CCEvent*) override {
        log_->push_back(name_ + " touched");
        // The module never claims the touch, yet the forwarding call still returns true (see the
        // touch test), so that result tells whether a top module existed.
        return false;
    }

    // On screen: in a visible container that is a child of the state.
    bool onScreen(CCNode* state) {
        CCNode* container = getParent();
        // True only when the container is both visible and still a child of the state.
        return container && container->isVisible() && container->getParent() == state;
    }

private:
    std::string name_;
    Log* log_;
};

class ModuleStack : public GameUiStage {
protected:
    void SetUp() override {
        GameUiStage::SetUp();
        // The dim layer is the global gModuleDimLayer; it must exist before any module is shown.
        createModuleDimLayer();
        ASSERT_NE(gModuleDimLayer, nullptr);
        state = TestState::create();
        scene->addChild(state);
        // One frame so the state is on the stage before a test shows modules over it.
        frame();
    }

    void TearDown() override {
        // Clearing the host first releases anything still pending and leaves no state for the next
        // test.
        setCurrentState(nullptr);
        releaseModuleDimLayer();
        // The tests change these globals, so both are put back to the values the tests start from.
        gTopModuleMode = kModuleModeReplacing;
        gModuleBackKeyEnabled = 1;
        GameUiStage::TearDown();
    }

    // Each module starts with one reference, the one showModule takes over.
    TestModule* module(const char* name) { return new TestModule(name, &log); }

    Log takeLog() {
        Log taken;
        // Swapping empties the log, so each check sees only what happened since the last one.
        taken.swap(log);
        return taken;
    }

    // The scale-in or scale-out of 0.1 s, and the frames of the release: the release timer's
    // first tick only starts its clock, and the keypad handler lets go at the frame's end.
    void animate() { run(0.15); }
    void twoFrames() {
        // Two frames are enough for a release queued without animation, since the first tick only
        // starts the release timer.
        frame();
        frame();
    }

    Log log;
    TestState* state = nullptr;  // held by the scene
};

}  // namespace

TEST_F(ModuleStack, ReplacingModeShowsOnlyTheTopModuleOverTheDimSprite) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    EXPECT_EQ(takeLog(), Log{"A shown"});
    // The first module turns the state's input off once.
    EXPECT_EQ(state->disables, 1);
    EXPECT_EQ(gModuleDimLayer->getParent(), state);
    EXPECT_EQ(gModuleDimLayer->getZOrder(), kModuleDimZOrder);
    EXPECT_EQ(gModuleDimLayer->getOpacity(), 200);
    ASSERT_TRUE(a->onScreen(state));
    EXPECT_EQ(a->moduleContainer, a->getParent());
    EXPECT_EQ(a->getParent()->getZOrder(), kModuleContainerZOrder);
    // A new container starts at scale 0.1 and reaches 1.0 once the scale-in has run.
    EXPECT_FLOAT_EQ(a->getParent()->getScale(), 0.1f);
    animate();
    EXPECT_FLOAT_EQ(a->getParent()->getScale(), 1.0f);

    TestModule* b = module("B");
    showModule(b, kModuleModeReplacing);
    EXPECT_EQ(takeLog(), Log{"B shown"});
    EXPECT_TRUE(a->onScreen(state));  // scaling out
    animate();
    EXPECT_FALSE(a->onScreen(state));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_TRUE(b->onScreen(state));
    EXPECT_EQ(gModuleDimLayer->getParent(), state);
    // A second module in replacing mode does not turn the state's input off again.
    EXPECT_EQ(state->disables, 1);
    // A stays on the stack under B even though it has left the screen.
    EXPECT_EQ(gModuleStack, (std::deque<ModuleUI*>{a, b}));

    // Closing B brings A back in a new container, scaling in again.
    closeTopModule(false);
    // Closing B without animation shows A again straight away, in a new container.
    EXPECT_EQ(takeLog(), Log{"A shown"});
    EXPECT_TRUE(a->onScreen(state));
    EXPECT_FLOAT_EQ(a->getParent()->getScale(), 0.1f);
    // The state's input stays off while A is still open.
    EXPECT_EQ(state->enables, 0);

    closeTopModule(false);
    // Closing the last module turns the state's input back on and takes the dim layer off the
    // state.
    EXPECT_EQ(state->enables, 1);
    EXPECT_EQ(gModuleDimLayer->getParent(), nullptr);
    EXPECT_EQ(gTopModuleMode, kModuleModeReplacing);
    EXPECT_TRUE(takeLog().empty());  // both still alive in the frame of their close
    twoFrames();
    // The two releases come in this order: B, then A.
    EXPECT_EQ(takeLog(), (Log{"B released", "A released"}));
}

TEST_F(ModuleStack, StackingModeKeepsTheCoveredModuleOnScreenWithItsWidgetsOff) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    TestModule* b = module("B");
    showModule(b, kModuleModeStacking);
    // A's widgets go off before B is shown.
    EXPECT_EQ(takeLog(), (Log{"A shown", "A widgets off", "B shown"}));
    // Unlike replacing mode, stacking turns the state's input off again, so the count is two.
    EXPECT_EQ(state->disables, 2);
    EXPECT_EQ(gTopModuleMode, kModuleModeStacking);
    animate();
    EXPECT_TRUE(a->onScreen(state));
    EXPECT_TRUE(b->onScreen(state));

    // An animated close turns the covered module's widgets back on at once; the closed module is
    // released only after its scale-out.
    closeTopModule(true);
    EXPECT_EQ(takeLog(), Log{"A widgets on"});
    // The mode follows the new top module, which A is, shown in replacing mode.
    EXPECT_EQ(gTopModuleMode, kModuleModeReplacing);
    EXPECT_EQ(state->enables, 0);
    animate();
    EXPECT_EQ(takeLog(), Log{"B released"});
    EXPECT_TRUE(a->onScreen(state));
}

TEST_F(ModuleStack, StackingFirstAddsNoDimSprite) {
    showModule(module("A"), kModuleModeStacking);
    EXPECT_EQ(gModuleDimLayer->getParent(), nullptr);
    // The layer keeps the opacity it is shown with, even though stacking never adds it to the
    // state.
    EXPECT_EQ(gModuleDimLayer->getOpacity(), 200);
    EXPECT_EQ(state->disables, 1);
}

TEST_F(ModuleStack, AnimatedCloseTakesTheModuleOffTheStackAtOnce) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    TestModule* b = module("B");
    showModule(b, kModuleModeReplacing);
    animate();
    takeLog();

    closeTopModule(true);
    // An animated close takes the module off the stack at once, not when its scale-out ends.
    EXPECT_EQ(gModuleStack, std::deque<ModuleUI*>{a});
    closeTopModule(true);  // the same frame: closes the module below
    EXPECT_TRUE(gModuleStack.empty());
    EXPECT_EQ(state->enables, 1);
    EXPECT_EQ(gModuleDimLayer->getParent(), nullptr);
    EXPECT_EQ(takeLog(), Log{"A shown"});  // A came back, then closed as well

    // Scaling out, still alive; released on the frame after the scale-out ends.
    frame();
    frame(0.05);
    EXPECT_TRUE(b->onScreen(state));
    EXPECT_LT(b->getParent()->getScale(), 1.0f);
    EXPECT_TRUE(takeLog().empty());
    animate();
    Log released = takeLog();
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (Log{"A released", "B released"}));
    // Each release also takes the module out of the pending list.
    EXPECT_TRUE(gPendingModuleReleases.empty());
}

TEST_F(ModuleStack, ShowModuleTakesOverTheReferenceItIsGiven) {
    // A shared screen keeps its own reference and hands over another before each show.
    TestModule* shared = module("shared");
    for (int round = 0; round < 2; ++round) {
        shared->retain();
        showModule(shared, kModuleModeReplacing);
        // Round 0 closes with animation and round 1 without; both must give back exactly the
        // reference showModule took.
        closeTopModule(round == 0);
        animate();
        // Only the screen's own reference is left after each round.
        EXPECT_EQ(shared->retainCount(), 1u);
    }
    takeLog();
    shared->release();
    EXPECT_EQ(takeLog(), Log{"shared released"});
}

TEST_F(ModuleStack, SetCurrentStateReleasesWhatIsPendingFirst) {
    TestModule* a = module("A");
    a->retain();  // the test's own reference
    showModule(a, kModuleModeReplacing);
    frame();
    closeTopModule(false);
    // A close without animation queues the module instead of releasing it at once.
    EXPECT_EQ(gPendingModuleReleases, std::vector<ModuleUI*>{a});
    // The test's reference plus the one held by the pending list.
    EXPECT_EQ(a->retainCount(), 2u);
    // Setting the current state, even to the same state, releases what is pending before anything
    // else.
    setCurrentState(state);
    EXPECT_TRUE(gPendingModuleReleases.empty());
    EXPECT_EQ(a->retainCount(), 1u);
    a->release();
}

TEST_F(ModuleStack, TheSameStateAgainKeepsItsModules) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    setCurrentState(state);
    // The same state again changes neither the stack nor the dim layer.
    EXPECT_EQ(gModuleStack, std::deque<ModuleUI*>{a});
    EXPECT_EQ(gModuleDimLayer->getParent(), state);
}

TEST_F(ModuleStack, ANewStateDropsTheOpenModulesWithoutAnimation) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    showModule(module("B"), kModuleModeStacking);
    animate();
    takeLog();

    TestState* next = TestState::create();  // sets itself current
    EXPECT_TRUE(gModuleStack.empty());
    EXPECT_EQ(gModuleDimLayer->getParent(), nullptr);
    // The new state was neither turned off nor on, and the old one was not turned back on.
    EXPECT_EQ(next->disables + next->enables, 0);
    EXPECT_EQ(state->enables, 0);
    // The modules stay in their containers, which go with the old state.
    EXPECT_TRUE(a->onScreen(state));
    EXPECT_TRUE(takeLog().empty());

    // Nothing else holds them, the keypad dispatcher included.
    CCScene* nextScene = CCScene::create();
    nextScene->addChild(next);
    // Showing a scene without the old state frees it together with its containers, the last
    // holders of the modules.
    show(nextScene);
    Log released = takeLog();
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (Log{"A released", "B released"}));
}

TEST_F(ModuleStack, AModuleClosedWhileItScalesInIsReleasedOnce) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    // Closed 0.03 s into its 0.1 s scale-in.
    frame(0.03);
    closeTopModule(true);
    animate();
    EXPECT_EQ(takeLog(), (Log{"A shown", "A released"}));
    // The container goes as well, leaving the state with no children.
    EXPECT_TRUE(state->getChildren() == nullptr || state->getChildren()->count() == 0);
}

TEST_F(ModuleStack, AModuleDroppedWhileItScalesOutIsReleasedOnce) {
    showModule(module("A"), kModuleModeReplacing);
    closeTopModule(true);
    // Drops the module whose scale-out the close above has just started.
    closeAllModules();  // before the scale-out has ended
    animate();
    EXPECT_EQ(takeLog(), (Log{"A shown", "A released"}));
    EXPECT_TRUE(state->getChildren() == nullptr || state->getChildren()->count() == 0);
}

TEST_F(ModuleStack, AModuleShownAgainWhileItClosesComesBackWhole) {
    TestModule* shared = module("shared");
    shared->retain();
    showModule(shared, kModuleModeReplacing);
    closeTopModule(true);
    shared->retain();
    // Shown again while its scale-out from the close above is still running.
    showModule(shared, kModuleModeReplacing);  // before the scale-out has ended
    animate();
    EXPECT_TRUE(shared->onScreen(state));
    EXPECT_EQ(gModuleStack, std::deque<ModuleUI*>{shared});
    // The stack's reference, the container's and the keypad dispatcher's, and the test's own.
    EXPECT_EQ(shared->retainCount(), 4u);

    closeTopModule(true);
    animate();
    EXPECT_EQ(shared->retainCount(), 1u);
    shared->release();
    // Two shows but one release: the second show did not leave an extra reference behind.
    EXPECT_EQ(takeLog(), (Log{"shared shown", "shared shown", "shared released"}));
}

TEST_F(ModuleStack, AModuleShownAgainWhileOpenKeepsOneEntry) {
    TestModule* shared = module("shared");
    shared->retain();
    showModule(shared, kModuleModeReplacing);
    animate();
    shared->retain();
    showModule(shared, kModuleModeReplacing);  // still open: its first reference goes
    animate();
    EXPECT_TRUE(shared->onScreen(state));
    // Showing an open module again leaves it on the stack only once.
    EXPECT_EQ(gModuleStack, std::deque<ModuleUI*>{shared});
    EXPECT_EQ(shared->retainCount(), 4u);  // the stack, the container, the keypad dispatcher, the test

    closeTopModule(true);
    animate();
    EXPECT_EQ(shared->retainCount(), 1u);
    // The state's input comes back once, when the single entry closes.
    EXPECT_EQ(state->enables, 1);
    shared->release();
    EXPECT_EQ(takeLog(), (Log{"shared shown", "shared shown", "shared released"}));
}

TEST_F(ModuleStack, TheCoveredModuleComesBackEvenBeforeItHasScaledOut) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    showModule(module("B"), kModuleModeReplacing);
    // B's show started A's scale-out; closing B at once must still bring A back at full scale.
    closeTopModule(false);  // A's scale-out has not ended
    animate();
    EXPECT_TRUE(a->onScreen(state));
    EXPECT_FLOAT_EQ(a->getParent()->getScale(), 1.0f);
}

TEST_F(ModuleStack, CloseAllModulesUnregistersTheirKeypadDelegates) {
    TestModule* a = module("A");
    a->retain();  // the test's own reference, to count the others
    showModule(a, kModuleModeReplacing);
    frame();
    EXPECT_EQ(a->retainCount(), 4u);  // the test, the stack, the container, the keypad dispatcher
    // Unregisters the module from the keypad dispatcher and drops the stack's reference; the
    // container, with no animation, still holds it.
    closeAllModules();
    EXPECT_EQ(a->retainCount(), 2u);  // the test and the container
    a->release();
}

TEST_F(ModuleStack, ForwardsABeginningTouchToTheTopModule) {
    // With no module open there is nothing to forward to, so the call returns false.
    EXPECT_FALSE(forwardTouchToTopModule(nullptr, nullptr));
    showModule(module("A"), kModuleModeReplacing);
    showModule(module("B"), kModuleModeStacking);
    takeLog();
    // The touch reaches only the top module, B, even though A is still on screen below it.
    EXPECT_TRUE(forwardTouchToTopModule(nullptr, nullptr));
    EXPECT_EQ(takeLog(), Log{"B touched"});
}

TEST_F(ModuleStack, TheBackKeyClosesTheTopModuleWhileEnabled) {
    TestModule* a = module("A");
    showModule(a, kModuleModeReplacing);
    // With the flag at zero the back key leaves the stack alone.
    gModuleBackKeyEnabled = 0;
    a->keyBackClicked();
    EXPECT_EQ(gModuleStack.size(), 1u);
    gModuleBackKeyEnabled = 1;
    // With the flag on again, the same key closes the top module.
    a->keyBackClicked();
    EXPECT_TRUE(gModuleStack.empty());
}

TEST_F(ModuleStack, WithoutAStateAModuleIsReleasedAtOnce) {
    setCurrentState(nullptr);
    logLines.clear();
    showModule(module("A"), kModuleModeReplacing);
    // No host: the module is released as it is shown, and one log line reports it.
    EXPECT_EQ(takeLog(), Log{"A released"});
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(ModuleStack, AStateThatGoesTakesItsModulesWithIt) {
    showModule(module("A"), kModuleModeReplacing);
    show(CCScene::create());  // the state ends while it is still the host
    // The ending state clears itself as host and drops the stack.
    EXPECT_EQ(gCurrentModuleState, nullptr);
    EXPECT_TRUE(gModuleStack.empty());
    EXPECT_EQ(takeLog(), (Log{"A shown", "A released"}));
}

TEST_F(ModuleStack, TheDimSpriteTurnsForPortraitAndBack) {
    // 1 turns the layer for portrait and 0 turns it back; both positions are the same centre point
    // with width and height swapped.
    rotateModuleDimLayer(1);
    EXPECT_FLOAT_EQ(gModuleDimLayer->getRotation(), -90.0f);
    EXPECT_TRUE(gameuitest::near(gModuleDimLayer->getPosition(), CCPoint(160, 240)));
    rotateModuleDimLayer(0);
    EXPECT_FLOAT_EQ(gModuleDimLayer->getRotation(), 180.0f);
    EXPECT_TRUE(gameuitest::near(gModuleDimLayer->getPosition(), CCPoint(240, 160)));
}
