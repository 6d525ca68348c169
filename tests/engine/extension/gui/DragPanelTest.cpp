/*
 * Tests a drag panel widget whose inner container, 400 x 300 by default, is dragged inside a 200 x
 * 100 panel. makePanel builds the panel, registers berth and bounce events for each direction plus
 * bounce-over, and adds it to the layer. Touches go in through down, move, drag, up and cancel,
 * and time advances through frame() and framesUntilStill. The tests check the inner container's
 * position through content(), together with the move type, the berth and bounce directions and the
 * event log. Without bounce the tests expect the content to stop at its edges; with bounce it may
 * be pulled past an edge and then springs back.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIDragPanel.h"
#include "tests/engine/extension/gui/ScrollTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class DragPanelTest : public ScrollStage {
protected:
    // A panel of 200 x 100 at (100, 20) (world 100-300 x 20-120) whose content is 400 x 300,
    // its top-left corner at the panel's: the content's edges start at left 0, right 400,
    // bottom -200 and top 100 in the panel.
    UIDragPanel* makePanel(bool bounce, const CCSize& content = CCSize(400, 300)) {
        // panel is replaced on each call. ABounceTakesTheEdgesByTheirCorner removes the previous
        // panel before the next call.
        panel = UIDragPanel::create();
        panel->setName("pad");
        panel->setSize(CCSize(200, 100));
        panel->setPosition(CCPoint(100, 20));
        panel->setInnerContainerSize(content);
        panel->setBounceEnabled(bounce);
        // Both event kinds are registered for every integer from kUIDragPanelDirLeftBottom to
        // kUIDragPanelDirBottom. That range holds all eight directions used in
        // ABounceTakesTheEdgesByTheirCorner.
        for (int direction = kUIDragPanelDirLeftBottom; direction <= kUIDragPanelDirBottom; ++direction) {
            panel->addBerthEvent(direction, &panelEvents, menuSelector(&PanelEvents::berth));
            panel->addBounceEvent(direction, &panelEvents, menuSelector(&PanelEvents::bounce));
        }
        panel->addBounceOverEvent(&panelEvents, menuSelector(&PanelEvents::bounceOver));
        layer->addWidget(panel);
        return panel;
    }

    // The position is in panel coordinates. With the 400 x 300 content, the resting range is x
    // from -200 to 0 and y from -200 to 0. The start is (0, -200), because the top sits at -200 +
    // 300 = 100.
    CCPoint content() { return panel->getInnerContainer()->getPosition(); }
    // Swapping empties events, so each check sees only the events since the last call.
    Log takeEvents() {
        Log taken;
        taken.swap(events);
        return taken;
    }
    // Returns how many frames passed before the panel stopped moving, giving up after limit
    // frames.
    int framesUntilStill(int limit = 120) {
        return framesUntil([&] { return !panel->isMoveRunning(); }, limit);
    }

    UIDragPanel* panel = nullptr;  // owned by the layer's tree
};

TEST_F(DragPanelTest, ContentNoLargerThanThePanelIgnoresDrags) {
    makePanel(true, CCSize(200, 100));
    // The content is exactly the panel's size, so there is no room to move in either direction.
    drag(CCPoint(150, 70), CCPoint(180, 50));
    up(CCPoint(180, 50));
    frame();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, 0)));
    EXPECT_FALSE(panel->isMoveRunning());
    EXPECT_EQ(panel->getWidgetClass(), kUIWidgetClassPanel);
}

TEST_F(DragPanelTest, WithoutBounceNoEdgeIsUncoveredAndRestingEdgesAreReported) {
    makePanel(false);
    // At (0, -200) the content already touches the left and top edges. A drag of (30, -30)
    // therefore leaves it where it is and reports LeftTop.
    drag(CCPoint(150, 70), CCPoint(180, 40));  // right and down: both edges hold
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
    EXPECT_EQ(panel->getBerthDirection(), kUIDragPanelDirLeftTop);
    EXPECT_THAT(takeEvents(), ElementsAre("pad berth"));

    // From (180, 40) to (130, 80) is (-50, 40), so the content goes from (0, -200) to (-50, -160).
    move(CCPoint(130, 80));  // left 50, up 40: free
    EXPECT_TRUE(nearPoint(content(), CCPoint(-50, -160)));
    EXPECT_EQ(panel->getBerthDirection(), kUIDragPanelDirNone);
    EXPECT_THAT(takeEvents(), IsEmpty());

    // The step is (-530, 520), which would reach (-580, 360). The content clamps to x = -200 and y
    // = 0.
    move(CCPoint(-400, 600));  // far left and up: stops at the right and bottom edges
    EXPECT_TRUE(nearPoint(content(), CCPoint(-200, 0)));
    EXPECT_EQ(panel->getBerthDirection(), kUIDragPanelDirRightBottom);
    EXPECT_THAT(takeEvents(), ElementsAre("pad berth"));
    up(CCPoint(-400, 600));
}

TEST_F(DragPanelTest, AReleaseGlidesOnByTheDragsSpeedEasingOut) {
    makePanel(false);
    drag(CCPoint(250, 40), CCPoint(190, 70), 3);  // (-60, 30) in 0.05 s
    up(CCPoint(190, 70));
    const CCPoint released = content();
    EXPECT_TRUE(nearPoint(released, CCPoint(-60, -170)));
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveInertial);

    // One frame's worth of the drag's average speed: (-60, 30) / (60 x 0.05) = (-20, 10).
    frame();  // the first step only starts the clock
    frame(0.125);
    const CCPoint quarter = content() - released;
    EXPECT_NEAR(quarter.x, -10, 0.05);  // half the way at a quarter of the time
    EXPECT_NEAR(quarter.y, 5, 0.05);
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content() - released, CCPoint(-20, 10)));
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveNone);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(DragPanelTest, WithoutBounceAGlideStopsAtTheEdgeAndReportsIt) {
    makePanel(false);
    drag(CCPoint(255, 40), CCPoint(105, 40), 1);  // (-150, 0) in one frame: a glide of -150
    up(CCPoint(105, 40));
    framesUntilStill();
    // The drag left the content at x = -150, and a glide of -150 would carry it to -300, so it
    // stops at -200. y stays at -200, the top edge.
    EXPECT_TRUE(nearPoint(content(), CCPoint(-200, -200)));
    EXPECT_EQ(panel->getBerthDirection(), kUIDragPanelDirRightTop);
    EXPECT_THAT(takeEvents(), ElementsAre("pad berth", "pad berth"));  // the top edge, then the corner
}

TEST_F(DragPanelTest, ContentPulledPastAnEdgeSpringsBackWhenTheFingerLeaves) {
    makePanel(true);
    down(CCPoint(280, 70));
    frame();
    // The pull is 30 points past the left edge, so x is 30 while y stays at its resting -200.
    move(CCPoint(310, 70));  // right by 30, and out of the panel
    ASSERT_TRUE(panel->isMoveRunning());
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveBounce);
    EXPECT_EQ(panel->getBounceDirection(), kUIDragPanelDirLeft);
    EXPECT_TRUE(nearPoint(content(), CCPoint(30, -200)));

    move(CCPoint(340, 70));  // ignored while it springs back
    frame();
    EXPECT_TRUE(nearPoint(content(), CCPoint(30, -200)));
    frame(0.125);
    EXPECT_NEAR(content().x, 15, 0.05);  // fast at first: half the way in a quarter of the time
    const int frames = framesUntilStill();
    // The spring-back must end within 0.375 s, plus one frame for rounding.
    EXPECT_LE(frames * kFrameSeconds, 0.375 + kFrameSeconds);
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
    EXPECT_THAT(takeEvents(), ElementsAre("pad bounce over", "pad bounce"));
    EXPECT_EQ(panel->getBounceDirection(), kUIDragPanelDirNone);
    up(CCPoint(340, 70));
    frame();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
}

TEST_F(DragPanelTest, ABounceTakesTheEdgesByTheirCorner) {
    struct Case {
        CCPoint pull;
        int direction;
    };
    // The edges named are those that came inside the panel. Each pull starts from the middle of
    // the content's range, (-100, -100), and leaves the panel at once.
    const Case cases[] = {
        {CCPoint(130, 130), kUIDragPanelDirLeftBottom}, {CCPoint(130, -130), kUIDragPanelDirLeftTop},
        {CCPoint(-130, 130), kUIDragPanelDirRightBottom}, {CCPoint(-130, -130), kUIDragPanelDirRightTop},
        {CCPoint(130, 0), kUIDragPanelDirLeft}, {CCPoint(0, -130), kUIDragPanelDirTop},
        {CCPoint(-130, 0), kUIDragPanelDirRight}, {CCPoint(0, 130), kUIDragPanelDirBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        makePanel(true);
        // Starting from the middle leaves 100 points of room on each side. A pull of 130 therefore
        // brings the named edges 30 points inside the panel.
        panel->getInnerContainer()->setPosition(CCPoint(-100, -100));
        drag(CCPoint(200, 70), CCPoint(200, 70) + c.pull);
        EXPECT_EQ(panel->getBounceDirection(), c.direction);
        up(CCPoint(200, 70) + c.pull);
        framesUntilStill();
        const CCPoint end = content();
        // The small tolerance absorbs float error; the content must end within its resting range
        // on both axes.
        EXPECT_TRUE(end.x <= 1e-3f && end.x >= -200 - 1e-3f && end.y <= 1e-3f && end.y >= -200 - 1e-3f)
            << end.x << ", " << end.y;
        // Removing the panel gives the next case a fresh one, and takeEvents drops this case's
        // events.
        panel->removeFromParentAndCleanup(true);
        takeEvents();
    }
}

TEST_F(DragPanelTest, AReleaseInsideAfterAPullGlidesThenSpringsBack) {
    makePanel(true);
    // A drag of +40 in two steps takes x to 40, past the left edge. The release at 190 is inside
    // the panel, so a glide starts first, and after one frame the bounce takes over.
    drag(CCPoint(150, 70), CCPoint(190, 70), 2);
    EXPECT_TRUE(nearPoint(content(), CCPoint(40, -200)));
    up(CCPoint(190, 70));
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveInertial);
    frame();
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveBounce);
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
    EXPECT_THAT(takeEvents(), ElementsAre("pad bounce over", "pad bounce"));
}

TEST_F(DragPanelTest, APressStopsAGlideButCannotCatchABounce) {
    makePanel(true);
    drag(CCPoint(250, 40), CCPoint(190, 70), 3);
    up(CCPoint(190, 70));
    frame();
    frame();
    // A press during the glide stops it at once, and the next frame leaves the content where it
    // was held.
    down(CCPoint(190, 70));
    EXPECT_FALSE(panel->isMoveRunning());
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveNone);
    const CCPoint held = content();
    frame();
    EXPECT_TRUE(nearPoint(content(), held));
    up(CCPoint(190, 70));

    panel->getInnerContainer()->setPosition(CCPoint(0, -200));
    down(CCPoint(280, 70));
    move(CCPoint(310, 70));
    ASSERT_EQ(panel->getMoveType(), kUIDragPanelMoveBounce);
    up(CCPoint(310, 70));
    frame();
    down(CCPoint(200, 70));  // too late: the bounce goes on and the drag is ignored
    move(CCPoint(150, 70));
    EXPECT_TRUE(panel->isMoveRunning());
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
    up(CCPoint(150, 70));
}

TEST_F(DragPanelTest, AReleaseInTheFrameOfThePressHasNoGlide) {
    makePanel(true);
    down(CCPoint(150, 70));
    move(CCPoint(170, 60));  // pulled right by 20 and down by 10
    // Press, move and release happen with no frame between them, so the drag spans no time. The
    // test checks that the end position is finite and equals the plain spring-back.
    up(CCPoint(170, 60));
    framesUntilStill();
    const CCPoint end = content();
    EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
    EXPECT_TRUE(nearPoint(end, CCPoint(0, -200)));  // sprung back, no glide
}

TEST_F(DragPanelTest, ACancelledTouchSpringsBackWithoutAGlide) {
    makePanel(true);
    drag(CCPoint(150, 70), CCPoint(190, 70), 2);
    cancel(CCPoint(190, 70));
    // A cancel goes straight to the bounce; no inertial glide comes first.
    EXPECT_EQ(panel->getMoveType(), kUIDragPanelMoveBounce);
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
}

TEST_F(DragPanelTest, AMoveMadeFromOutsideDuringAGlideIsKept) {
    makePanel(false);
    drag(CCPoint(250, 40), CCPoint(190, 70), 3);
    up(CCPoint(190, 70));
    const CCPoint released = content();
    frame();
    frame();
    // The shift of (-30, 0) made during the glide stays in the result. The total becomes the
    // glide's (-20, 10) plus (-30, 0), which is (-50, 10).
    panel->getInnerContainer()->setPosition(content() + CCPoint(-30, 0));
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content() - released, CCPoint(-50, 10)));
}

TEST_F(DragPanelTest, AChildLosesItsTouchBeyondFivePointsInAnyDirection) {
    makePanel(false);
    panel->getInnerContainer()->setPosition(CCPoint(-100, -100));
    BoxWidget* box = BoxWidget::make("box", CCSize(40, 40));
    // The content sits at (-100, -100) and the panel at (100, 20), so content (200, 150) maps to
    // world (200, 70). The box's rectangle then starts at (180, 50).
    box->setPosition(CCPoint(200, 150));  // world (200, 70)
    box->setTouchEnabled(true);
    listener.listenTo(box);
    panel->addChild(box);
    ASSERT_TRUE(nearPoint(box->getRect().origin, CCPoint(180, 50)));

    down(CCPoint(200, 70));
    // (3, 3) is about 4.24 points from the press.
    move(CCPoint(203, 73));  // within 5 points: still the box's
    EXPECT_TRUE(box->isFocus());
    EXPECT_TRUE(nearPoint(content(), CCPoint(-100, -100)));
    // (4, 4) is about 5.66 points from the press. The panel then applies the whole (4, 4), not
    // only the part beyond the threshold.
    move(CCPoint(204, 74));  // beyond: the panel moves by the whole way
    EXPECT_FALSE(box->isFocus());
    EXPECT_TRUE(nearPoint(content(), CCPoint(-96, -96)));
    up(CCPoint(204, 74));
    EXPECT_THAT(takeLog(), ::testing::Contains("box cancel"));
}

TEST_F(DragPanelTest, ChildrenOutsideThePanelAreHidden) {
    makePanel(false);
    BoxWidget* inside = BoxWidget::make("inside", CCSize(20, 20));
    // With the content at (0, -200), content (50, 250) lies at panel (50, 50), inside it. The
    // other box at x = 350 is past the panel's 200 width.
    inside->setPosition(CCPoint(50, 250));
    BoxWidget* outside = BoxWidget::make("outside", CCSize(20, 20));
    outside->setPosition(CCPoint(350, 250));
    panel->addChild(inside);
    panel->addChild(outside);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(outside->isVisible());  // hidden as it is added

    // After moving left by 180, the inside box is at x = -130, out of view, and the outside one is
    // at 170, in view.
    drag(CCPoint(290, 70), CCPoint(110, 70));  // left by 180
    EXPECT_FALSE(inside->isVisible());
    EXPECT_TRUE(outside->isVisible());
    up(CCPoint(110, 70));
}

TEST_F(DragPanelTest, ChildrenAddedAndRemovedDuringAGlideAreSafe) {
    makePanel(true);
    for (int i = 0; i < 5; ++i) {
        BoxWidget* box = BoxWidget::make("box", CCSize(20, 20));
        box->setPosition(CCPoint(40.0f * static_cast<float>(i), 250));
        panel->addChild(box);
    }
    drag(CCPoint(150, 70), CCPoint(190, 70), 2);
    up(CCPoint(190, 70));
    // This swaps the first child for a new one on each of up to five frames while the glide runs.
    for (int i = 0; panel->isMoveRunning() && i < 5; ++i) {
        auto* first = static_cast<UIWidget*>(panel->getInnerContainer()->getChildren()->objectAtIndex(0));
        panel->removeChild(first, true);
        panel->addChild(BoxWidget::make("late", CCSize(10, 10)));
        frame();
    }
    // All children are removed while the panel may still be moving. The spring-back must still
    // finish with an empty container.
    panel->removeAllChildrenAndCleanUp(true);
    framesUntilStill();
    EXPECT_TRUE(nearPoint(content(), CCPoint(0, -200)));
    EXPECT_EQ(panel->getInnerContainer()->getChildren()->count(), 0u);
}

TEST_F(DragPanelTest, AListenerMayEndThePanelWhenABounceEnds) {
    makePanel(true);
    // The reaction removes the panel from its event callback. The log below ends at bounce over:
    // once the panel is gone, no bounce event follows.
    panelEvents.reaction = [](UIWidget* sender) { sender->removeFromParentAndCleanup(true); };
    down(CCPoint(280, 70));
    move(CCPoint(310, 70));
    up(CCPoint(310, 70));
    framesUntil([&] { return layer->getRootWidget()->getChildren()->count() == 0; }, 60);
    EXPECT_THAT(takeEvents(), ElementsAre("pad bounce over"));
}

}  // namespace
