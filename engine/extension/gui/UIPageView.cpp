/*
 * Lays out pages that are held both in m_pPages and as children; page i sits at width × (i −
 * current index), so the current page is at x 0. Drags, whether the view's own or taken from a
 * child through UIPanel's child-touch handling, move all the pages through scrollPages.
 * scrollPages clamps the move against the first and last pages, found in m_pLeftChild and
 * m_pRightChild; updateBoundaryPages must refresh these after each change to the list, or
 * scrollPages will not move anything. On release, the current page's offset picks a target page.
 * scrollToPage stores a distance and a speed, and update spends them frame by frame until arrival,
 * then fires the page-turning listener.
 */
#include "engine/extension/gui/UIPageView.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"

#include <cmath>

namespace engine2d::extension {

namespace {

// The duration of a turn is fixed, whatever the distance: the speed is the distance divided by
// this, so 300 points turn at 1500 points per second.
constexpr float kPageTurnSeconds = 0.2f;

}  // namespace

UIPageView::UIPageView() { m_WidgetClass = kUIWidgetClassPageView; }

UIPageView::~UIPageView() = default;

UIPageView* UIPageView::create() {
    auto* view = new UIPageView();
    if (view->init()) return view;
    view->release();
    return nullptr;
}

bool UIPageView::init() {
    // The page list first: the container's init sets the size, which places the pages.
    m_pPages.reset(CCArray::create());
    if (!UIPanel::init()) return false;
    // Pages lying beside the current one stay outside the view's bounds and are clipped.
    setClippingEnabled(true);
    setUpdateEnabled(true);
    return true;
}

UIWidget* UIPageView::pageAt(int index) const {
    // There is no bounds check here, so callers keep the index within the page count.
    return static_cast<UIWidget*>(m_pPages->objectAtIndex(static_cast<unsigned int>(index)));
}

bool UIPageView::addPage(UIContainerWidget* page) {
    // A widget that is already a page, or one that the panel refuses as a child, leaves the page
    // list unchanged.
    if (!page || m_pPages->containsObject(page) || !UIPanel::addChild(page)) return false;
    m_pPages->addObject(page);
    page->setSize(getContentSize());
    // Beside the others where they stand now, so a turn under way goes on undisturbed.
    const int index = static_cast<int>(m_pPages->count()) - 1;
    const float currentX = index > 0 ? pageAt(m_nCurPageIndex)->getPosition().x : 0.0f;
    // For example, with a width of 300 and the current page 1 dragged to x -50, a third page
    // (index 2) lands at -50 + 300 = 250.
    page->setPosition(CCPoint(currentX + getWidth() * static_cast<float>(index - m_nCurPageIndex), 0));
    page->setVisible(checkChildVisibleInParent(this, page));
    updateBoundaryPages();
    return true;
}

bool UIPageView::removeChild(UIWidget* child, bool cleanup) {
    if (!child) return false;
    // A child that leaves must no longer count as the one whose touch the view took over.
    if (child == m_pStolenChild) m_pStolenChild = nullptr;
    const unsigned int index = m_pPages->indexOfObject(child);
    // Children that are not pages skip all the page bookkeeping.
    if (index == CC_INVALID_INDEX) return UIPanel::removeChild(child, cleanup);
    m_pPages->removeObjectAtIndex(index);
    // Removing a page before the current one shifts the index, so the same page stays current.
    // Removing the current page keeps the index, so the next page becomes current; placePages
    // clamps the index if the page removed was the last.
    if (static_cast<int>(index) < m_nCurPageIndex) --m_nCurPageIndex;
    updateBoundaryPages();
    UIPanel::removeChild(child, cleanup);
    // The remaining pages close the gap, and any turn that was under way stops.
    placePages();
    return true;
}

void UIPageView::removeAllChildrenAndCleanUp(bool cleanup) {
    // The page list, the boundary pages, the turn state and the index are all reset along with the
    // children.
    m_pPages->removeAllObjects();
    m_pLeftChild = m_pRightChild = nullptr;
    m_pStolenChild = nullptr;
    stopAutoScroll();
    m_nCurPageIndex = 0;
    UIPanel::removeAllChildrenAndCleanUp(cleanup);
}

void UIPageView::setSize(const CCSize& size) {
    UIPanel::setSize(size);
    // The left boundary stays 0 and the right one is the width: the first page's left edge may not
    // go right of 0, and the last page's right edge may not go left of the width.
    m_fRightBoundary = getWidth();
    for (CCObject* page : *m_pPages) static_cast<UIContainerWidget*>(page)->setSize(getContentSize());
    placePages();
}

void UIPageView::placePages() {
    stopAutoScroll();
    const int count = static_cast<int>(m_pPages->count());
    if (count == 0) {
        m_nCurPageIndex = 0;
        return;
    }
    // This clamps after the last page has been removed, for example a current index of 3 with only
    // 3 pages left becomes 2.
    if (m_nCurPageIndex >= count) m_nCurPageIndex = count - 1;
    for (int i = 0; i < count; ++i) {
        // For example, with a width of 300 and current index 2, pages 0 to 3 land at -600, -300, 0
        // and 300.
        pageAt(i)->setPosition(CCPoint(getWidth() * static_cast<float>(i - m_nCurPageIndex), 0));
    }
    refreshPagesVisibility();
}

void UIPageView::updateBoundaryPages() {
    m_pLeftChild = m_pPages->count() > 0 ? static_cast<UIWidget*>(m_pPages->objectAtIndex(0)) : nullptr;
    m_pRightChild = m_pPages->count() > 0 ? static_cast<UIWidget*>(m_pPages->lastObject()) : nullptr;
}

void UIPageView::refreshPagesVisibility() {
    for (CCObject* object : *m_pPages) {
        auto* page = static_cast<UIWidget*>(object);
        const bool visible = checkChildVisibleInParent(this, page);
        if (page->isVisible() != visible) page->setVisible(visible);
    }
}

void UIPageView::stopAutoScroll() {
    m_bAutoScrolling = false;
    m_fAutoScrollDistance = 0.0f;
    m_fAutoScrollSpeed = 0.0f;
}

void UIPageView::scrollToPage(int index) {
    if (index < 0 || index >= static_cast<int>(m_pPages->count())) return;
    m_nCurPageIndex = index;
    const float x = pageAt(index)->getPosition().x;
    // A target left of the view makes the pages move right (direction 1) by a positive distance.
    // For example, x -180 gives a distance of 180 and a speed of 900 points per second. At x 0
    // both are 0, so the next update arrives at once and fires the listener.
    m_nAutoScrollDir = x < 0 ? 1 : 0;
    m_fAutoScrollDistance = -x;
    m_fAutoScrollSpeed = std::fabs(x) / kPageTurnSeconds;
    m_bAutoScrolling = true;
}

void UIPageView::update(float dt) {
    if (!m_bAutoScrolling) return;
    const float step = dt * m_fAutoScrollSpeed;
    float offset = 0.0f;
    bool arrived = false;
    if (m_nAutoScrollDir == 1) {
        // The distance is positive here and shrinks each frame; the frame that would overshoot
        // takes exactly what remains instead. With 180 at 900 per second and dt 0.05, the steps
        // are 45 each and the fourth one arrives.
        arrived = m_fAutoScrollDistance - step <= 0;
        offset = arrived ? m_fAutoScrollDistance : step;
        m_fAutoScrollDistance -= offset;
    } else {
        // In direction 0 the distance is negative and each step subtracts a negative offset,
        // bringing it up towards 0.
        arrived = m_fAutoScrollDistance + step >= 0;
        offset = arrived ? m_fAutoScrollDistance : -step;
        m_fAutoScrollDistance -= offset;
    }
    // The turn state is cleared before the move, so the listener fired afterwards sees a view that
    // is not scrolling.
    if (arrived) stopAutoScroll();
    scrollPages(offset);
    if (arrived) m_pageTurningListener.fire(this);  // last: it may end the view
}

// The edge that stops the pages follows the offset's sign, for a drag and a turn alike.
bool UIPageView::scrollPages(float offset) {
    // Without pages, or before updateBoundaryPages has set the boundary pages, nothing moves.
    if (m_pPages->count() == 0 || !m_pLeftChild || !m_pRightChild) return false;
    bool free = true;
    if (offset > 0 && m_pLeftChild->getRelativeLeftPos() + offset >= m_fLeftBoundary) {
        // For example, with the first page's left edge at -20, an offset of 50 is cut to 20, which
        // leaves that edge exactly on the boundary.
        offset = m_fLeftBoundary - m_pLeftChild->getRelativeLeftPos();
        free = false;
    } else if (offset < 0 && m_pRightChild->getRelativeRightPos() + offset <= m_fRightBoundary) {
        offset = m_fRightBoundary - m_pRightChild->getRelativeRightPos();
        free = false;
    }
    for (CCObject* object : *m_pPages) {
        auto* page = static_cast<UIWidget*>(object);
        page->setPosition(page->getPosition() + CCPoint(offset, 0));
    }
    refreshPagesVisibility();
    return free;
}

float UIPageView::nodeSpaceX(const CCPoint& touchPoint) {
    return m_pRenderer->convertToNodeSpace(touchPoint).x;
}

void UIPageView::onPress(const CCPoint& touchPoint) {
    m_pStolenChild = nullptr;
    m_fTouchMoveX = nodeSpaceX(touchPoint);
    // The finger holds the pages: a turn under way stops where it is.
    stopAutoScroll();
}

void UIPageView::onMove(const CCPoint& touchPoint) {
    const float x = nodeSpaceX(touchPoint);
    // The offset is the change since the previous move, not since the press, because each move
    // updates m_fTouchMoveX.
    const float offset = x - m_fTouchMoveX;
    m_fTouchMoveX = x;
    scrollPages(offset);
}

void UIPageView::onRelease(const CCPoint&) {
    m_pStolenChild = nullptr;
    const int count = static_cast<int>(m_pPages->count());
    if (count == 0) return;
    const float x = pageAt(m_nCurPageIndex)->getPosition().x;
    const float half = getWidth() * 0.5f;
    // For a width of 300, the current page at x -160 turns to the next page, while at -100 it
    // slides back. Past half a page with no neighbour on that side, the pages jump straight back
    // by x without a turn and without firing the listener.
    if (x <= -half && m_nCurPageIndex + 1 < count) {
        scrollToPage(m_nCurPageIndex + 1);
    } else if (x >= half && m_nCurPageIndex > 0) {
        scrollToPage(m_nCurPageIndex - 1);
    } else if (-half < x && x < half) {
        scrollToPage(m_nCurPageIndex);
    } else {
        scrollPages(-x);
    }
}

void UIPageView::onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    scrollWithChildTouch(*this, handleState, sender, touchPoint);
}

void UIPageView::notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    notifyScrollOfChildTouch(*this, handleState, sender, touchPoint);
}

float UIPageView::childTouchDistance(UIWidget* sender, const CCPoint& touchPoint) {
    return std::fabs(sender->getTouchStartPos().x - touchPoint.x);
}

void UIPageView::onTouchBegan(const CCPoint& touchPoint) {
    // The early-end flag is reset for each new touch.
    m_bTouchEndedEarly = false;
    UIPanel::onTouchBegan(touchPoint);
    // The base handling may call a listener that releases the view, so the press is skipped in
    // that case.
    if (!isResourcesReleased()) onPress(touchPoint);
}

void UIPageView::onTouchMoved(const CCPoint& touchPoint) {
    if (m_bTouchEndedEarly) return;
    onMove(touchPoint);
    UIPanel::onTouchMoved(touchPoint);
    if (isResourcesReleased() || hitTest(touchPoint)) return;
    // onTouchEnded has to run while the flag is still false: setting the flag first would make it
    // return early, and no release would happen.
    setFocus(false);
    onTouchEnded(touchPoint);
    m_bTouchEndedEarly = true;
}

void UIPageView::onTouchEnded(const CCPoint& touchPoint) {
    if (m_bTouchEndedEarly) return;
    UIPanel::onTouchEnded(touchPoint);
    if (!isResourcesReleased()) onRelease(touchPoint);
}

void UIPageView::onTouchCancelled(const CCPoint& touchPoint) {
    if (m_bTouchEndedEarly) return;
    UIPanel::onTouchCancelled(touchPoint);
    onRelease(touchPoint);
}

void UIPageView::addPageTurningEvent(CCObject* target, CCMenuHandlerSelector selector) {
    // Only one listener is kept; a later call replaces the earlier one.
    m_pageTurningListener = UIEventListener{target, selector};
}

}  // namespace engine2d::extension
