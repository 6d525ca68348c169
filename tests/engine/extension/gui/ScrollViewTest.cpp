/*
 * Checks the scroll view in vertical and horizontal mode. Content follows the finger and is
 * clamped at its ends, with an event for each end reached. Flicks glide on and slow down. A child
 * hands its touch to the view past five points, and children outside the visible span are hidden.
 * Views, rows and touches may change or end in the middle of a glide or drag. The fixture builds a
 * 200 x 100 view with rows in its inner container, registers end listeners that log "list <end>",
 * and reads back the container's position, with the scroll stage feeding touches between stepped
 * frames.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIScrollView.h"
#include "tests/engine/extension/gui/ScrollTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class ScrollViewTest : public ScrollStage {
protected:
    // A vertical view of 200 x 100 at (100, 20) (world 100-300 x 20-120) whose content is
    // `contentHeight` high, with `rows` rows of 200 x 20, row i centred at (100, 10 + 30 i) in
    // the content. The content starts with its top at the view's top.
    UIScrollView* makeView(float contentHeight = 300, int rows = 10) {
        view = UIScrollView::create();
        view->setName("list");
        view->setSize(CCSize(200, 100));
        view->setPosition(CCPoint(100, 20));
        for (int i = 0; i < rows; ++i) {
            BoxWidget* row = BoxWidget::make(("row" + std::to_string(i)).c_str(), CCSize(200, 20));
            row->setPosition(CCPoint(100, 10 + 30.0f * static_cast<float>(i)));
            view->addChild(row);
        }
        view->setInnerContainerSize(CCSize(200, contentHeight));
        view->addScrollToTopEvent(&panelEvents, menuSelector(&PanelEvents::top));
        view->addScrollToBottomEvent(&panelEvents, menuSelector(&PanelEvents::bottom));
        view->addScrollToLeftEvent(&panelEvents, menuSelector(&PanelEvents::left));
        view->addScrollToRightEvent(&panelEvents, menuSelector(&PanelEvents::right));
        layer->addWidget(view);
        return view;
    }

    // Rows are the inner container's children in insertion order, so indexes shift after a
    // removal.
    UIWidget* row(int i) {
        return static_cast<UIWidget*>(view->getInnerContainer()->getChildren()->objectAtIndex(i));
    }
    CCPoint content() { return view->getInnerContainer()->getPosition(); }
    float contentY() { return content().y; }
    Log takeEvents() {
        Log taken;
        taken.swap(events);
        return taken;
    }

    UIScrollView* view = nullptr;  // owned by the layer's tree
};

TEST_F(ScrollViewTest, ContentStartsAtTheTopAndDragsAreClampedAtBothEnds) {
    makeView();
    EXPECT_EQ(view->getWidgetClass(), kUIWidgetClassScrollView);
    // With 300 points of content in a 100-point view, the top stays at 100 and the bottom at 100 -
    // 300 = -200.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getRelativeTopPos(), 100);
    EXPECT_FLOAT_EQ(contentY(), -200);

    drag(CCPoint(200, 100), CCPoint(200, 70));  // the content cannot come down past its top
    EXPECT_FLOAT_EQ(contentY(), -200);
    // Pressing against the top end still fires its event and records a downward move.
    EXPECT_THAT(takeEvents(), ElementsAre("list top"));
    EXPECT_EQ(view->getMoveDirection(), kUIScrollViewMoveDirDown);
    up(CCPoint(200, 70));

    drag(CCPoint(200, 30), CCPoint(200, 280));  // up by 250: stops with its bottom at 0
    // From -200, 250 points up would reach 50; the content stops at 0, where its bottom meets the
    // view's.
    EXPECT_FLOAT_EQ(contentY(), 0);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getRelativeBottomPos(), 0);
    EXPECT_THAT(takeEvents(), ElementsAre("list bottom"));
    EXPECT_EQ(view->getMoveDirection(), kUIScrollViewMoveDirUp);
    up(CCPoint(200, 280));
}

TEST_F(ScrollViewTest, TheContentFollowsTheFinger) {
    makeView();
    drag(CCPoint(150, 40), CCPoint(160, 80), 4);  // sideways motion is ignored
    // Only the 40 points of y motion count: -200 + 40.
    EXPECT_FLOAT_EQ(contentY(), -160);
    EXPECT_FLOAT_EQ(content().x, 0);
    move(CCPoint(150, 65));
    // Moving back down by 15 gives -175; following the finger reaches no end, so no event is
    // logged.
    EXPECT_FLOAT_EQ(contentY(), -175);
    EXPECT_EQ(view->getMoveDirection(), kUIScrollViewMoveDirDown);
    EXPECT_THAT(takeEvents(), IsEmpty());
    up(CCPoint(150, 65));
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowingDownUntilItStops) {
    makeView(2000);
    const float start = contentY();
    // 50 points over 0.1 s gives 500 points per second at release.
    drag(CCPoint(200, 30), CCPoint(200, 80), 2, 0.05);  // 50 points in 0.1 s
    up(CCPoint(200, 80));
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_NEAR(view->getAutoScrollSpeed(), 500.0f, 0.5f);

    const float released = contentY();
    // The glide starts from where the drag left the content, 50 above the start.
    EXPECT_FLOAT_EQ(released - start, 50);
    float previousStep = 1e9f;
    int frames = 0;
    while (view->isAutoScrolling() && frames < 600) {
        const float before = contentY();
        frame();
        ++frames;
        const float step = contentY() - before;
        EXPECT_LE(step, previousStep + 1e-3f);  // never speeds up
        previousStep = step;
    }
    // 500 points per second less 600 per second squared: about 0.83 s and 208 points.
    EXPECT_NEAR(frames * kFrameSeconds, 0.83, 0.03);
    EXPECT_NEAR(contentY() - released, 208.0f, 6.0f);
    const float stopped = contentY();
    frame();
    EXPECT_FLOAT_EQ(contentY(), stopped);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(ScrollViewTest, ASlideOfSixteenMillisecondsOrLessStartsNoGlide) {
    struct Case {
        double seconds;
        bool glides;
    };
    // Only a slide lasting more than 0.016 s starts a glide; each case gets a fresh view, removed
    // at the end of its pass.
    for (const Case& c : {Case{0.0, false}, Case{0.016, false}, Case{0.017, true}}) {
        SCOPED_TRACE(c.seconds);
        makeView(2000);
        down(CCPoint(200, 30));
        if (c.seconds > 0) frame(c.seconds);
        move(CCPoint(200, 60));
        up(CCPoint(200, 60));
        EXPECT_EQ(view->isAutoScrolling(), c.glides);
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(ScrollViewTest, AGlideStopsAtTheEndItReaches) {
    makeView(300);
    // 100 points in 0.05 s leaves the content at -100, with a glide that would carry it past 0.
    drag(CCPoint(200, 30), CCPoint(200, 130), 1, 0.05);
    up(CCPoint(200, 130));
    ASSERT_TRUE(view->isAutoScrolling());
    framesUntil([&] { return !view->isAutoScrolling(); });
    // The glide stops at the bottom end and fires its event once.
    EXPECT_FLOAT_EQ(contentY(), 0);
    EXPECT_THAT(takeEvents(), ElementsAre("list bottom"));
}

TEST_F(ScrollViewTest, APressStopsAGlide) {
    makeView(2000);
    drag(CCPoint(200, 30), CCPoint(200, 80), 2, 0.05);
    up(CCPoint(200, 80));
    frame();
    down(CCPoint(200, 80));
    // The press ends the glide, and a frame later the content has not moved.
    EXPECT_FALSE(view->isAutoScrolling());
    const float held = contentY();
    frame();
    EXPECT_FLOAT_EQ(contentY(), held);
    up(CCPoint(200, 80));
}

TEST_F(ScrollViewTest, AChildKeepsItsTouchWithinFivePointsThenTheViewTakesItOver) {
    makeView();
    // Row 8 sits at 250 in the content; with the content at -200 and the view at y 20, that is
    // world 70.
    UIWidget* target = row(8);  // centred at world (200, 70)
    target->setTouchEnabled(true);
    listener.listenTo(target);

    down(CCPoint(200, 70));
    EXPECT_TRUE(target->isFocus());
    frame();
    // Only the y distance counts: 5 points, still within the allowance.
    move(CCPoint(201, 75));  // 5 points along the axis: still the row's
    EXPECT_TRUE(target->isFocus());
    EXPECT_FLOAT_EQ(contentY(), -200);

    move(CCPoint(200, 80));  // 10 points: the view's, by the whole distance since the press
    EXPECT_FALSE(target->isFocus());
    EXPECT_EQ(target->getPressState(), kUIPressStateNormal);
    // Past five points the row returns to its normal state and the content moves by the whole 10
    // points since the press: -200 + 10.
    EXPECT_FLOAT_EQ(contentY(), -190);

    move(CCPoint(200, 72));  // back within 5 points of the press: still the view's
    EXPECT_FALSE(target->isFocus());
    // Once the view owns the touch, coming back near the press does not hand it back: -200 + 2.
    EXPECT_FLOAT_EQ(contentY(), -198);

    up(CCPoint(200, 72));
    const Log touches = takeLog();
    // The row sees a cancel and no release.
    EXPECT_THAT(touches, Contains("row8 cancel"));
    EXPECT_THAT(touches, Not(Contains("row8 release")));

    tap(CCPoint(200, 73));  // the next touch starts afresh: a tap releases the row
    EXPECT_THAT(takeLog(), Contains("row8 release"));
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewAreHiddenAfterEachMove) {
    makeView();
    // Visible content: 200 to 300; a row touching an edge counts as inside.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row(i)->isVisible(), i >= 6) << "row " << i;
    drag(CCPoint(200, 40), CCPoint(200, 70));  // visible content: 170 to 270
    // After the 30-point drag, row 5 touches 170 and row 9 touches 270, so rows 5 to 9 are shown.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row(i)->isVisible(), i >= 5) << "row " << i;
    up(CCPoint(200, 70));
}

TEST_F(ScrollViewTest, AChildPlacedIntoTheViewShowsAtTheNextFrame) {
    makeView();
    ASSERT_FALSE(row(0)->isVisible());
    row(0)->setPosition(CCPoint(100, 250));  // as a list re-sorted under a still view
    row(9)->setPosition(CCPoint(100, 10));
    // Visibility is worked out again at the next frame, with no scrolling at all.
    frame();
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_FALSE(row(9)->isVisible());
}

TEST_F(ScrollViewTest, ScrollToTopBringsTheContentBackAndStopsAGlide) {
    makeView(2000);
    drag(CCPoint(200, 30), CCPoint(200, 80), 2, 0.05);
    up(CCPoint(200, 80));
    frame();
    ASSERT_TRUE(view->isAutoScrolling());
    // scrollToTop jumps there without animating and ends the glide; the frame after finds the
    // content unchanged.
    view->scrollToTop();
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getRelativeTopPos(), 100);
    frame();
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getRelativeTopPos(), 100);
}

TEST_F(ScrollViewTest, AHorizontalViewScrollsAlongXOnly) {
    makeView();
    view->setDirection(kUIScrollViewDirHorizontal);
    view->setInnerContainerSize(CCSize(500, 300));  // larger than the view both ways
    const float y = contentY();
    drag(CCPoint(250, 60), CCPoint(270, 90));  // right: the left end holds
    // Dragging right would show space left of the content, so x holds at 0 and the left event
    // fires.
    EXPECT_FLOAT_EQ(content().x, 0);
    EXPECT_THAT(takeEvents(), ElementsAre("list left"));
    move(CCPoint(150, 20));  // left by 120
    EXPECT_FLOAT_EQ(content().x, -120);
    move(CCPoint(-250, 20));  // past the right end: stops there
    // The x range ends at -(500 - 200) = -300.
    EXPECT_FLOAT_EQ(content().x, -300);
    EXPECT_THAT(takeEvents(), ElementsAre("list right"));
    // The y in place before the drag is never touched.
    EXPECT_FLOAT_EQ(contentY(), y);
    up(CCPoint(-250, 20));

    view->scrollToTop();  // a vertical notion: nothing moves
    EXPECT_FLOAT_EQ(content().x, -300);
    EXPECT_FLOAT_EQ(contentY(), y);
}

TEST_F(ScrollViewTest, ContentLargerThanTheViewBothWaysScrollsOnlyAlongTheAxis) {
    makeView();
    view->setInnerContainerSize(CCSize(400, 400));
    // 100 - 400 = -300 puts the taller content's top at the view's top.
    EXPECT_FLOAT_EQ(contentY(), -300);
    drag(CCPoint(120, 30), CCPoint(290, 110), 3);
    EXPECT_FLOAT_EQ(content().x, 0);
    // Of the drag's (170, 80) only the 80 points of y count.
    EXPECT_FLOAT_EQ(contentY(), -220);
    up(CCPoint(290, 110));
    framesUntil([&] { return !view->isAutoScrolling(); });
    // The glide does not move the content sideways either.
    EXPECT_FLOAT_EQ(content().x, 0);
}

// The view always holds its inner container; "something to scroll" is the content's children.
TEST_F(ScrollViewTest, AnEmptyViewStartsNoGlide) {
    // With no rows the 50-point drag still moves the content from -200 to -150, but no glide
    // starts.
    makeView(300, 0);
    drag(CCPoint(200, 30), CCPoint(200, 80), 2, 0.05);
    up(CCPoint(200, 80));
    EXPECT_FALSE(view->isAutoScrolling());
    frame();
    EXPECT_FLOAT_EQ(contentY(), -150);
}

TEST_F(ScrollViewTest, ChildrenAddedAndRemovedDuringAGlideAreSafe) {
    makeView(2000, 20);
    drag(CCPoint(200, 30), CCPoint(200, 80), 2, 0.05);
    up(CCPoint(200, 80));
    for (int i = 0; i < 10 && view->isAutoScrolling(); ++i) {
        // On each frame of the glide the first row is removed and one is added far down the
        // content.
        view->removeChild(row(0), true);
        BoxWidget* extra = BoxWidget::make("extra", CCSize(200, 20));
        extra->setPosition(CCPoint(100, 1500.0f + 30.0f * static_cast<float>(i)));
        view->addChild(extra);
        frame();
    }
    view->removeAllChildrenAndCleanUp(true);
    framesUntil([&] { return !view->isAutoScrolling(); });
    EXPECT_EQ(view->getInnerContainer()->getChildren()->count(), 0u);
    // Clearing removes the rows but not the inner container.
    EXPECT_EQ(view->getChildren()->count(), 1u);  // the inner container stays
}

TEST_F(ScrollViewTest, TheDraggedChildMayEndItselfOnceTheViewHasItsTouch) {
    makeView();
    UIWidget* target = row(8);
    target->setTouchEnabled(true);
    listener.listenTo(target);
    // Once the view has taken its touch, the row removes itself on a move.
    listener.onMove = [](UIWidget* sender) {
        if (!sender->isFocus()) sender->removeFromParentAndCleanup(true);
    };
    down(CCPoint(200, 70));
    move(CCPoint(200, 90));
    // 20 points past the press the view holds the touch: -200 + 20 = -180, and the row, no longer
    // focused, ends itself.
    EXPECT_FLOAT_EQ(contentY(), -180);
    move(CCPoint(200, 100));  // nobody holds the touch any more
    // With the row gone, further moves no longer scroll the content.
    EXPECT_FLOAT_EQ(contentY(), -180);
    up(CCPoint(200, 100));
    // Of the ten rows only the removed one is missing.
    EXPECT_EQ(view->getInnerContainer()->getChildren()->count(), 9u);
}

TEST_F(ScrollViewTest, AListenerMayEndTheViewDuringAGlideOrAChildsDrag) {
    makeView();
    // Every logged end event removes the view from its parent.
    panelEvents.reaction = [](UIWidget* sender) { sender->removeFromParentAndCleanup(true); };
    drag(CCPoint(200, 30), CCPoint(200, 130), 1, 0.05);
    up(CCPoint(200, 130));
    // A glide that reaches the bottom fires its event, and the view ends within 60 frames.
    framesUntil([&] { return layer->getRootWidget()->getChildren()->count() == 0; }, 60);
    EXPECT_THAT(takeEvents(), ElementsAre("list bottom"));
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);

    makeView();
    row(8)->setTouchEnabled(true);
    down(CCPoint(200, 70));
    move(CCPoint(200, 60));  // the content cannot come down: the top end's listener ends the view
    EXPECT_THAT(takeEvents(), ElementsAre("list top"));
    // The view is gone at once, yet the rest of the touch and the next frame must still run
    // without failure.
    EXPECT_EQ(layer->getRootWidget()->getChildren()->count(), 0u);
    move(CCPoint(200, 50));
    up(CCPoint(200, 50));
    frame();
}

TEST_F(ScrollViewTest, RowsAreFoundByNameThroughTheContent) {
    makeView();
    // Rows live in the inner container but are found by name from the layer.
    EXPECT_EQ(layer->getWidgetByName("row3"), row(3));
    EXPECT_EQ(row(3)->getWidgetParent(), view->getInnerContainer());
    EXPECT_TRUE(view->removeChild(row(3), true));
    // Removing a row through the view also takes it out of the name lookup.
    EXPECT_EQ(layer->getWidgetByName("row3"), nullptr);
}

}  // namespace
