/*
 * Checks the paging view. Its pages are laid side by side one view width apart. A drag past half a
 * width turns to the neighbouring page and a shorter one slides back, while the first and last
 * pages hold their outer edges. Animated turns can be held by a press or disturbed by adding and
 * removing pages. The fixture builds a touch-enabled view with named pages and a turn listener,
 * reads page positions back, and steps frames until auto-scrolling ends, with the scroll stage
 * feeding touches between frames. Each finished turn logs "pager turned", even one that slides
 * back.
 */
#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIPageView.h"
#include "tests/engine/extension/gui/ScrollTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace widgettest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::FloatNear;
using ::testing::Not;
using ::testing::Pointwise;

namespace {

// The pages' x positions, to a hundredth of a point.
auto StandAt(std::vector<float> xs) { return Pointwise(FloatNear(0.01f), std::move(xs)); }

class PageViewTest : public ScrollStage {
protected:
    // A view of 200 x 100 at (100, 20) (world 100-300 x 20-120), touch enabled, with `count`
    // pages named page0, page1...
    UIPageView* makeView(int count = 3) {
        view = UIPageView::create();
        view->setName("pager");
        view->setSize(CCSize(200, 100));
        view->setPosition(CCPoint(100, 20));
        view->setTouchEnabled(true);
        view->addPageTurningEvent(&panelEvents, menuSelector(&PanelEvents::turned));
        for (int i = 0; i < count; ++i) {
            UIContainerWidget* page = UIContainerWidget::create();
            page->setName(("page" + std::to_string(i)).c_str());
            EXPECT_TRUE(view->addPage(page));
        }
        layer->addWidget(view);
        return view;
    }

    // The index must lie within getPages.
    UIWidget* page(int i) { return static_cast<UIWidget*>(view->getPages()->objectAtIndex(i)); }
    std::vector<float> pageXs() {
        std::vector<float> xs;
        for (CCObject* object : *view->getPages()) xs.push_back(static_cast<UIWidget*>(object)->getPosition().x);
        return xs;
    }
    Log takeEvents() {
        Log taken;
        taken.swap(events);
        return taken;
    }
    // Returns the number of frames run before auto-scrolling ended, capped by the limit of
    // framesUntil.
    int framesUntilSettled() {
        return framesUntil([&] { return !view->isAutoScrolling(); });
    }

    UIPageView* view = nullptr;  // owned by the layer's tree
};

TEST_F(PageViewTest, PagesStandSideBySideAtTheViewsSize) {
    makeView();
    EXPECT_EQ(view->getWidgetClass(), kUIWidgetClassPageView);
    EXPECT_TRUE(view->isClippingEnabled());
    // Page i stands at x = 200 i, so page 2 lies wholly outside the view and is hidden.
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
    EXPECT_FLOAT_EQ(static_cast<UIContainerWidget*>(page(2))->getWidth(), 200);
    EXPECT_FLOAT_EQ(static_cast<UIContainerWidget*>(page(2))->getHeight(), 100);
    EXPECT_FALSE(page(2)->isVisible());

    view->scrollToPage(1);
    framesUntilSettled();
    // Resizing lays the pages out again around the current page 1, now 300 apart.
    view->setSize(CCSize(300, 120));
    EXPECT_THAT(pageXs(), StandAt({-300, 0, 300}));
    EXPECT_FLOAT_EQ(static_cast<UIContainerWidget*>(page(0))->getHeight(), 120);
    // Adding a page that is already there, or a null page, is refused.
    EXPECT_FALSE(view->addPage(static_cast<UIContainerWidget*>(page(0))));
    EXPECT_FALSE(view->addPage(nullptr));
}

TEST_F(PageViewTest, ADragPastHalfAPageTurnsToTheNextInATenthOfASecondPerHundredPoints) {
    makeView();
    drag(CCPoint(280, 70), CCPoint(160, 60), 4);  // left by 120
    // The drag moves every page by its length: 0 - 120 = -120 for the first.
    EXPECT_THAT(pageXs(), StandAt({-120, 80, 280}));
    up(CCPoint(160, 60));
    // 120 points is past half of the 200-point page, so the index changes as soon as the finger
    // lifts.
    EXPECT_EQ(view->getCurPageIndex(), 1);
    const int frames = framesUntilSettled();
    // The remaining 80 points take about 0.2 s, within one frame.
    EXPECT_NEAR(frames * kFrameSeconds, 0.2, kFrameSeconds);
    EXPECT_THAT(pageXs(), StandAt({-200, 0, 200}));
    EXPECT_THAT(takeEvents(), ElementsAre("pager turned"));

    // 110 points to the right is again past half a page, this time towards page 0.
    drag(CCPoint(120, 70), CCPoint(230, 70), 2);  // right by 110: back to the first page
    up(CCPoint(230, 70));
    framesUntilSettled();
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
}

TEST_F(PageViewTest, ADragShortOfHalfAPageSlidesBack) {
    makeView();
    // 90 points falls short of the 100 needed, so the index stays 0.
    drag(CCPoint(280, 70), CCPoint(190, 70), 3);  // left by 90
    up(CCPoint(190, 70));
    EXPECT_EQ(view->getCurPageIndex(), 0);
    framesUntilSettled();
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
    // The turn event fires even though the page did not change.
    EXPECT_THAT(takeEvents(), ElementsAre("pager turned"));
}

TEST_F(PageViewTest, TheFirstPageHoldsItsLeftEdgeAndTheLastItsRightEdge) {
    makeView();
    // Dragging right on the first page leaves every page where it is.
    drag(CCPoint(120, 70), CCPoint(280, 70), 2);
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
    up(CCPoint(280, 70));
    framesUntilSettled();

    view->scrollToPage(2);
    framesUntilSettled();
    EXPECT_THAT(pageXs(), StandAt({-400, -200, 0}));
    drag(CCPoint(280, 70), CCPoint(120, 70), 2);
    EXPECT_THAT(pageXs(), StandAt({-400, -200, 0}));
    up(CCPoint(120, 70));
    framesUntilSettled();
    EXPECT_EQ(view->getCurPageIndex(), 2);
}

TEST_F(PageViewTest, AFingerLeavingTheViewEndsTheTouchThere) {
    makeView();
    listener.listenTo(view);
    // Moving to x 90 leaves the view's world span of 100 to 300, which cancels the touch with the
    // view already past half a page.
    drag(CCPoint(280, 70), CCPoint(90, 70));  // left by 190, out of the view
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_THAT(takeLog(), ElementsAre("pager push", "pager move", "pager cancel"));

    // Later events of the same touch reach no listener.
    move(CCPoint(50, 70));  // the rest of the touch is ignored
    up(CCPoint(50, 70));
    EXPECT_THAT(takeLog(), IsEmpty());
    framesUntilSettled();
    EXPECT_THAT(pageXs(), StandAt({-200, 0, 200}));

    tap(CCPoint(200, 70));  // the next touch is handled again
    EXPECT_THAT(takeLog(), ElementsAre("pager push", "pager release"));
}

TEST_F(PageViewTest, ScrollToPageAnimatesAndIgnoresIndexesOutsideThePages) {
    makeView();
    view->scrollToPage(-1);
    view->scrollToPage(3);
    EXPECT_FALSE(view->isAutoScrolling());
    view->scrollToPage(2);
    frame(0.1);
    // Turns move linearly: 0.1 s covers half of the 400 points to page 2.
    EXPECT_THAT(pageXs(), StandAt({-200, 0, 200}));  // half-way in half the time
    frame(0.1);
    EXPECT_THAT(pageXs(), StandAt({-400, -200, 0}));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_THAT(takeEvents(), ElementsAre("pager turned"));
}

TEST_F(PageViewTest, APressHoldsATurnWhereItIs) {
    makeView();
    view->scrollToPage(1);
    // After 0.15 s the 200-point turn stands at -150.
    frame(0.15);
    down(CCPoint(200, 70));
    // The press stops the animation, and the next frame shows the pages unmoved.
    EXPECT_FALSE(view->isAutoScrolling());
    frame();
    EXPECT_THAT(pageXs(), StandAt({-150, 50, 250}));
    // 150 of 200 points is past half-way.
    up(CCPoint(200, 70));  // past half-way: on to the page the turn was heading for
    framesUntilSettled();
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_THAT(pageXs(), StandAt({-200, 0, 200}));
}

TEST_F(PageViewTest, ACancelledTouchSettlesOnAPage) {
    makeView();
    drag(CCPoint(280, 70), CCPoint(150, 70), 2);
    // A cancel settles like a release: 130 points to the left chooses page 1.
    cancel(CCPoint(150, 70));
    framesUntilSettled();
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_THAT(pageXs(), StandAt({-200, 0, 200}));
}

TEST_F(PageViewTest, AChildLosesItsTouchBeyondFivePointsSideways) {
    makeView();
    BoxWidget* box = BoxWidget::make("box", CCSize(40, 40));
    // The box sits at (100, 50) in page 0, which with the view at (100, 20) is world (200, 70).
    box->setPosition(CCPoint(100, 50));  // world (200, 70)
    box->setTouchEnabled(true);
    listener.listenTo(box);
    page(0)->addChild(box);

    down(CCPoint(200, 70));
    // Only the x distance from the press counts here: 4 points, within the five allowed.
    move(CCPoint(196, 80));  // 4 points sideways: still the box's
    EXPECT_TRUE(box->isFocus());
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
    move(CCPoint(190, 80));
    EXPECT_FALSE(box->isFocus());
    // Once the view takes the touch, the pages move by the whole 10 points since the press.
    EXPECT_THAT(pageXs(), StandAt({-10, 190, 390}));
    up(CCPoint(190, 80));
    // The box loses its touch without a release.
    EXPECT_THAT(takeLog(), Not(Contains("box release")));
    framesUntilSettled();
    EXPECT_THAT(pageXs(), StandAt({0, 200, 400}));
}

TEST_F(PageViewTest, PagesAddedOrRemovedDuringATurnAreSafe) {
    makeView();
    view->scrollToPage(2);
    // A quarter of the 0.2 s turn moves the pages 100 of the 400 points.
    frame(0.05);
    UIContainerWidget* late = UIContainerWidget::create();
    late->setName("page3");
    ASSERT_TRUE(view->addPage(late));  // beside the others where they stand
    // The new page joins 200 points right of the last one, at 500.
    EXPECT_THAT(pageXs(), StandAt({-100, 100, 300, 500}));
    framesUntilSettled();
    EXPECT_THAT(pageXs(), StandAt({-400, -200, 0, 200}));

    view->scrollToPage(3);
    frame(0.05);
    // Removing an earlier page shifts the current index from 3 to 2, stops the turn and lays the
    // pages out again with the current one at 0.
    EXPECT_TRUE(view->removeChild(page(1), true));  // before the current page: it moves down one
    EXPECT_EQ(view->getCurPageIndex(), 2);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_THAT(pageXs(), StandAt({-400, -200, 0}));
    // Removing the current page, which is also the last, makes the page before it current.
    EXPECT_TRUE(view->removeChild(page(2), true));  // the current and last page
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_THAT(pageXs(), StandAt({-200, 0}));
    frame();

    drag(CCPoint(120, 70), CCPoint(230, 70), 2);
    up(CCPoint(230, 70));
    framesUntilSettled();
    EXPECT_EQ(view->getCurPageIndex(), 0);
    view->removeAllChildrenAndCleanUp(true);
    EXPECT_EQ(view->getPages()->count(), 0u);
    // Dragging a view with no pages must neither move anything nor fail.
    drag(CCPoint(120, 70), CCPoint(230, 70), 2);
    up(CCPoint(230, 70));
    frame();
}

TEST_F(PageViewTest, OrdinaryChildrenAreNoPages) {
    makeView(1);
    BoxWidget* badge = BoxWidget::make("badge", CCSize(10, 10));
    // A child not added through addPage joins the children but not the pages, and removing it
    // leaves the pages alone.
    EXPECT_TRUE(view->addChild(badge));
    EXPECT_EQ(view->getPages()->count(), 1u);
    EXPECT_EQ(view->getChildren()->count(), 2u);
    EXPECT_TRUE(view->removeChild(badge, true));
    EXPECT_EQ(view->getChildren()->count(), 1u);
    EXPECT_EQ(view->getPages()->count(), 1u);
}

}  // namespace
