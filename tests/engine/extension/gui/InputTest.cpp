/*
 * Drives touches through the UI layer's input manager and reads the order of events from the
 * shared log. BoxWidget and ReportingPanel log press states, listener calls, parent notices and
 * destruction. The frontmost widget under the point that is touchable, visible, enabled and not
 * clipped away claims the touch and keeps it until release or cancel. A touch no widget claims
 * goes to the handler behind the layer, which logs "behind began". Several tests end widgets,
 * their parents or the whole layer from a listener or a hit test, then check that the dispatch
 * finishes and each widget is destroyed once let go.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIContainerWidget.h"
#include "engine/extension/gui/UIInputManager.h"
#include "tests/engine/extension/gui/WidgetTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A container that logs what its children report.
class ReportingPanel : public UIContainerWidget {
public:
    // The constructor is private, so this is the only way to build a panel; it comes from new and
    // is not autoreleased here.
    static ReportingPanel* make(const char* name, const CCSize& size, Log* log) {
        auto* panel = new ReportingPanel(log);
        EXPECT_TRUE(panel->init());
        panel->setName(name);
        panel->setSize(size);
        return panel;
    }
    // Logging in the destructor shows exactly when the tree lets the panel go.
    ~ReportingPanel() override { log_->push_back(std::string(getName()) + " destroyed"); }

    void notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override {
        // handleState indexes this table, so only 0, 1 and 2 are expected, for began, moved and
        // ended.
        static const char* const kStates[] = {"began", "moved", "ended"};
        log_->push_back(std::string(getName()) + " child " + sender->getName() + " " + kStates[handleState]);
        // After logging, the notice is passed on so the base container's own handling still runs.
        UIContainerWidget::notifyChildTouch(handleState, sender, touchPoint);
    }

private:
    explicit ReportingPanel(Log* log) : log_(log) {}
    Log* log_;
};

class InputTest : public UIStage {
protected:
    // Asks the manager which widget it would choose at a point, without dispatching any touch.
    UIWidget* found(const CCPoint& point) { return layer->getInputManager()->findTouchedWidget(point); }
};

// Touch points come back from view coordinates through the perspective projection, a few
// tenths of a point off.
bool near(const CCPoint& a, const CCPoint& b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

const CCPoint kOnA(100, 100);  // box "a" covers 80-120 in both axes
// Well outside box "a", so moving or releasing here counts as leaving it.
const CCPoint kOffA(200, 200);

}  // namespace

TEST_F(InputTest, PressMoveOutAndBackInThenReleaseOnTheWidget) {
    BoxWidget* a = addBox("a", kOnA, CCSize(40, 40));
    // A press first sets the pressed state, then calls the push listener.
    down(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push"));  // claimed and swallowed
    EXPECT_TRUE(a->isFocus());
    EXPECT_EQ(layer->getInputManager()->getTouchedWidget(), a);

    move(CCPoint(110, 105));
    EXPECT_THAT(takeLog(), ElementsAre("a move"));
    move(kOffA);
    EXPECT_THAT(takeLog(), ElementsAre("a normal", "a move"));  // the same widget keeps the touch
    EXPECT_FALSE(a->isFocus());
    move(CCPoint(119, 81));
    // Moving back inside presses the widget again before the move listener runs.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a move"));
    up(CCPoint(119, 81));
    // Releasing inside returns the state to normal before the release listener, and the manager
    // then forgets the touched widget.
    EXPECT_THAT(takeLog(), ElementsAre("a normal", "a release"));

    EXPECT_FALSE(a->isFocus());
    EXPECT_EQ(layer->getInputManager()->getTouchedWidget(), nullptr);
    // The start and end points are compared with near() because of the projection's rounding.
    EXPECT_TRUE(near(a->getTouchStartPos(), kOnA));
    EXPECT_TRUE(near(a->getTouchEndPos(), CCPoint(119, 81)));
}

TEST_F(InputTest, ReleaseAwayFromTheWidgetCallsTheCancelListener) {
    addBox("a", kOnA, CCSize(40, 40));
    down(kOnA);
    move(kOffA);
    up(kOffA);
    // The release away from the widget still goes to the widget that took the touch, but it gets
    // the cancel listener instead of release.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a move", "a cancel"));
}

TEST_F(InputTest, CancelledTouchLeavesTheWidgetNormalAndUnfocusedWithoutListeners) {
    BoxWidget* a = addBox("a", kOnA, CCSize(40, 40));
    down(kOnA);
    cancel(kOnA);
    // A cancel only resets the state to normal; no release or cancel listener is called.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal"));
    EXPECT_FALSE(a->isFocus());
    EXPECT_EQ(a->getPressState(), kUIPressStateNormal);
    // The manager still records where the cancelled touch ended.
    EXPECT_TRUE(near(layer->getInputManager()->getTouchEndedPoint(), kOnA));

    // The next press presses it again.
    down(kOnA);
    up(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a release"));
}

TEST_F(InputTest, TouchOnAnEmptyAreaIsLeftToTheHandlersBehind) {
    addBox("a", kOnA, CCSize(40, 40));
    down(kOffA);
    up(kOffA);
    // No widget is under the point, so the layer leaves the touch alone and box "a" logs nothing.
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
}

TEST_F(InputTest, ParentHearsOfItsChildsTouchButNotOfACancel) {
    ReportingPanel* panel = ReportingPanel::make("panel", CCSize(300, 300), &log);
    layer->addWidget(panel);
    addBox("a", kOnA, CCSize(40, 40), panel);
    down(kOnA);
    move(kOffA);
    up(kOffA);
    down(kOnA);
    cancel(kOnA);
    // For each phase the parent's notice comes after the state change and before the listener. The
    // cancel at the end brings no parent notice at all.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "panel child a began", "a push", "a normal", "panel child a moved",
                                       "a move", "panel child a ended", "a cancel", "a pressed",
                                       "panel child a began", "a push", "a normal"));
}

TEST_F(InputTest, FrontmostTouchableWidgetTakesTheTouch) {
    // Overlapping boxes under the point (100, 100), each case built afresh.
    struct Case {
        const char* name;
        std::function<void(UIWidget* root)> build;
        const char* expected;  // null: nothing
    };
    // Each case is built on a cleared layer and checked with found(), so no case sees another's
    // widgets.
    const Case cases[] = {
        {"the later added of two", [this](UIWidget*) {
             addBox("back", kOnA, CCSize(40, 40));
             addBox("front", kOnA, CCSize(40, 40));
         }, "front"},
        {"the higher widget z-order", [this](UIWidget*) {
             // A higher widget z-order beats being added later.
             addBox("back", kOnA, CCSize(40, 40))->setWidgetZOrder(1);
             addBox("front", kOnA, CCSize(40, 40));
         }, "back"},
        {"a child before its touchable panel", [this](UIWidget* root) {
             UIContainerWidget* panel = UIContainerWidget::create();
             panel->setName("panel");
             panel->setSize(CCSize(300, 300));
             panel->setTouchEnabled(true);
             root->addChild(panel);
             // The touchable panel also covers the point, but the child in front of it is chosen.
             addBox("child", kOnA, CCSize(40, 40), panel);
         }, "child"},
        {"a disabled widget lets the one behind take it", [this](UIWidget*) {
             addBox("back", kOnA, CCSize(40, 40));
             addBox("front", kOnA, CCSize(40, 40))->disable();
         }, "back"},
        {"an invisible widget too", [this](UIWidget*) {
             addBox("back", kOnA, CCSize(40, 40));
             addBox("front", kOnA, CCSize(40, 40))->setVisible(false);
         }, "back"},
        {"a widget in an invisible parent too", [this](UIWidget* root) {
             addBox("back", kOnA, CCSize(40, 40));
             UIContainerWidget* panel = UIContainerWidget::create();
             root->addChild(panel);
             addBox("front", kOnA, CCSize(40, 40), panel);
             panel->setVisible(false);
         }, "back"},
        {"a widget without the touch flag", [this](UIWidget*) {
             addBox("back", kOnA, CCSize(40, 40));
             addBox("front", kOnA, CCSize(40, 40))->setTouchEnabled(false);
         }, "back"},
        {"a widget clipped away by its panel is passed over", [this](UIWidget* root) {
             addBox("back", kOnA, CCSize(40, 40));
             UIContainerWidget* panel = UIContainerWidget::create();
             // The 50 x 50 panel does not cover (100, 100), so its clipping hides the box beneath
             // it there.
             panel->setSize(CCSize(50, 50));
             panel->setClippingEnabled(true);
             root->addChild(panel);
             UIContainerWidget* inner = UIContainerWidget::create();  // the check reaches through it
             inner->setSize(CCSize(200, 200));
             panel->addChild(inner);
             addBox("clipped", kOnA, CCSize(40, 40), inner);
         }, "back"},
        {"unless the clipping panel covers the point", [this](UIWidget* root) {
             addBox("back", kOnA, CCSize(40, 40));
             UIContainerWidget* panel = UIContainerWidget::create();
             panel->setSize(CCSize(50, 50));
             panel->setPosition(CCPoint(90, 90));
             panel->setClippingEnabled(true);
             root->addChild(panel);
             // Placed at (10, 10) inside the panel at (90, 90), the box is centred on (100, 100),
             // a point the panel covers.
             addBox("clipped", CCPoint(10, 10), CCSize(40, 40), panel);
         }, "clipped"},
        {"nothing at all", [this](UIWidget*) { addBox("away", kOffA, CCSize(40, 40)); }, nullptr},
    };
    for (const Case& c : cases) {
        // Clearing empties the root, so each case starts with no widgets.
        layer->clear();
        c.build(layer->getRootWidget());
        UIWidget* widget = found(kOnA);
        if (c.expected) {
            ASSERT_NE(widget, nullptr) << c.name;
            EXPECT_STREQ(widget->getName(), c.expected) << c.name;
        } else {
            EXPECT_EQ(widget, nullptr) << c.name;
        }
    }

    // The same through the dispatcher: the clipped case taps the box behind.
    layer->clear();
    // cases[7] is the clipped-away case; here the tap goes through the dispatcher and must reach
    // the box behind.
    cases[7].build(layer->getRootWidget());
    // Discards what building the case logged, so only the tap's events are compared.
    takeLog();
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("back pressed", "back push", "back normal", "back release"));
}

TEST_F(InputTest, TouchFlagChangedByAListenerCountsFromTheNextTouch) {
    BoxWidget* a = addBox("a", kOnA, CCSize(40, 40));
    // The listener clears the touch flag in the middle of a press, and the current touch still
    // ends with release.
    listener.onPush = [](UIWidget* widget) { widget->setTouchEnabled(false); };
    down(kOnA);
    up(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a release"));
    tap(kOnA);
    // With the flag off, the next tap is not claimed.
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
    a->setTouchEnabled(true);
    // Turning the flag back on makes the widget findable again at once.
    EXPECT_EQ(found(kOnA), a);
}

TEST_F(InputTest, ListenerMayEndTheWidgetOnRelease) {
    // With noteHandlerDone the box also logs "done" and the phase once it has handled that phase.
    // This shows where destruction falls against its own handling.
    addBox("a", kOnA, CCSize(40, 40))->noteHandlerDone = true;
    listener.onRelease = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
    tap(kOnA);
    // The widget outlives its own handler, then ends.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a done began", "a normal", "a release", "a released",
                                       "a done ended", "a destroyed"));
    // Nothing is left under the root, and the next tap falls behind.
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
}

TEST_F(InputTest, WidgetEndedByItsPushListenerGetsNoMoreOfTheTouch) {
    addBox("a", kOnA, CCSize(40, 40))->noteHandlerDone = true;
    listener.onPush = [](UIWidget* widget) { widget->removeFromParentAndCleanup(true); };
    down(kOnA);
    // The push listener removes the widget, which is destroyed only after its handler has finished
    // the began phase.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a released", "a done began", "a destroyed"));
    move(kOffA);
    up(kOffA);
    EXPECT_THAT(takeLog(), IsEmpty());  // still the layer's touch, but nobody's
}

TEST_F(InputTest, ListenerMayEndTheWidgetsParentOrClearTheLayer) {
    ReportingPanel* panel = ReportingPanel::make("panel", CCSize(300, 300), &log);
    layer->addWidget(panel);
    addBox("a", kOnA, CCSize(40, 40), panel)->noteHandlerDone = true;
    addBox("b", kOffA, CCSize(40, 40), panel);
    // Removing the parent from a's release listener ends the whole subtree. "b" and the panel are
    // destroyed at once, but "a" only after its handler is done.
    listener.onRelease = [&](UIWidget* widget) { widget->getWidgetParent()->removeFromParentAndCleanup(true); };
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "panel child a began", "a push", "a done began", "a normal",
                                       "panel child a ended", "a release", "b released", "b destroyed",
                                       "a released", "panel destroyed", "a done ended", "a destroyed"));

    addBox("c", kOnA, CCSize(40, 40))->noteHandlerDone = true;
    listener.onRelease = nullptr;
    // Clearing the layer from the move listener releases "c" there; it finishes the moved phase,
    // is destroyed, and the later release reaches no one.
    listener.onMove = [&](UIWidget*) { layer->clear(); };
    down(kOnA);
    move(kOffA);
    up(kOffA);
    EXPECT_THAT(takeLog(), ElementsAre("c pressed", "c push", "c done began", "c normal", "c move", "c released",
                                       "c done moved", "c destroyed"));
}

TEST_F(InputTest, ListenerMayTakeTheLayerOffTheScene) {
    addBox("a", kOnA, CCSize(40, 40));
    // dispose() in the release listener takes the layer off the scene in the middle of the
    // dispatch.
    listener.onRelease = [&](UIWidget*) { layer->dispose(); };
    tap(kOnA);
    // The layer, and with it the tree, ended once the dispatch let it go.
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a release", "a released", "a destroyed"));
    // The scene is left with no children, and the next tap goes behind.
    EXPECT_EQ(scene->getChildren()->count(), 0u);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
    // Drawing a frame must still work after the layer has gone.
    frame();
}

TEST_F(InputTest, WidgetsEndedWhileTheManagerSearchesAreSkippedSafely) {
    // "front" is tried first; its hit test ends "middle", the next one to try.
    BoxWidget* back = addBox("back", kOnA, CCSize(40, 40));
    BoxWidget* middle = addBox("middle", kOnA, CCSize(40, 40));
    BoxWidget* front = addBox("front", kOffA, CCSize(40, 40));
    // The hook runs once: it ends "middle" and clears itself so later searches do not repeat it.
    front->onHitTest = [middle](BoxWidget* self) {
        middle->removeFromParentAndCleanup(true);
        self->onHitTest = nullptr;
    };
    // "front" is not under (100, 100) and "middle" is gone, so "back" is found.
    EXPECT_EQ(found(kOnA), back);
    EXPECT_THAT(takeLog(), ElementsAre("middle released", "middle destroyed"));

    // A hit test that empties the whole tree leaves nothing to take the touch.
    front->onHitTest = [this](BoxWidget*) { layer->clear(); };
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("front released", "back released", "front destroyed", "back destroyed",
                                       "behind began"));
}

TEST_F(InputTest, HiddenOrStoppedLayerTakesNoTouches) {
    addBox("a", kOnA, CCSize(40, 40));
    // A hidden layer lets the tap through to the handler behind.
    layer->setVisible(false);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
    layer->setVisible(true);

    // The retain keeps the layer alive while it is off the scene, since it is removed without
    // cleanup. The matching release comes once the scene holds it again.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));
    // Back on the scene, the layer claims touches again.
    scene->addChild(layer);
    layer->release();
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a release"));
}

TEST_F(InputTest, WidgetsFoundByNameThroughTheLayer) {
    UIContainerWidget* panel = UIContainerWidget::create();
    panel->setName("panel");
    layer->addWidget(panel);
    BoxWidget* a = addBox("a", kOnA, CCSize(40, 40), panel);
    EXPECT_EQ(layer->getWidgetByName("a"), a);
    EXPECT_EQ(layer->getWidgetByName("panel"), panel);
    EXPECT_EQ(layer->getWidgetByName("b"), nullptr);
    // A widget added under the layer's tree knows its layer, even through a panel.
    EXPECT_EQ(a->getUILayer(), layer);
}

TEST_F(InputTest, DetachedWidgetsLeaveTheLayerAndJoinAgainWhenAdded) {
    UIContainerWidget* panel = UIContainerWidget::create();
    layer->addWidget(panel);
    BoxWidget* a = addBox("a", kOnA, CCSize(40, 40), panel);
    // Update is turned on while attached, so each layer update calls the box's update hook.
    a->setUpdateEnabled(true);
    int updates = 0;
    a->onUpdate = [&updates](BoxWidget*) { ++updates; };

    layer->update(0.1f);
    EXPECT_EQ(updates, 1);
    // Removing the panel without cleanup detaches "a": it loses its layer, gets no updates and
    // takes no touches.
    layer->getRootWidget()->removeChild(panel, false);
    EXPECT_EQ(a->getUILayer(), nullptr);
    layer->update(0.1f);
    EXPECT_EQ(updates, 1);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("behind began"));

    layer->addWidget(panel);  // the update flag comes back with the layer
    EXPECT_EQ(a->getUILayer(), layer);
    layer->update(0.1f);
    EXPECT_EQ(updates, 2);
    tap(kOnA);
    EXPECT_THAT(takeLog(), ElementsAre("a pressed", "a push", "a normal", "a release"));
}

// Two 1 x 1 boxes keep the test to updates; no touch is involved.
TEST_F(InputTest, ScheduledLayerUpdatesItsWidgetsEvenWhenOneEndsAnother) {
    BoxWidget* first = addBox("first", kOnA, CCSize(1, 1));
    BoxWidget* second = addBox("second", kOffA, CCSize(1, 1));
    first->setUpdateEnabled(true);
    second->setUpdateEnabled(true);
    Log updates;
    // The first update ends "second" and turns its own update off, so two frames log "first" once
    // and never "second".
    first->onUpdate = [&updates, second](BoxWidget* self) {
        updates.push_back("first");
        second->removeFromParentAndCleanup(true);
        self->setUpdateEnabled(false);
    };
    second->onUpdate = [&updates](BoxWidget*) { updates.push_back("second"); };
    // Scheduled, the layer updates its widgets on every frame without explicit update calls.
    layer->scheduleUpdate();
    frame();
    frame();
    EXPECT_THAT(updates, ElementsAre("first"));
    EXPECT_THAT(takeLog(), ElementsAre("second released", "second destroyed"));
}
