/*
 * Keeps the content in an inner container: addChild and removeChild forward to it, and scrolling
 * moves it along the one axis set by the direction. A drag moves it by the offset on each move. On
 * release, the straight travel divided by the pressed time gives a fling speed, which update
 * reduces linearly each frame. scrollChildren clamps at each end, snaps the content to that end,
 * sets that end's flag and fires its listener, which ends the fling. Child visibility is refreshed
 * after every move, and at the end of any frame in which nothing moved.
 */
#include "engine/extension/gui/UIScrollView.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension {

namespace {

// For example, a release 0.01 s after the press starts no fling, whatever the distance travelled.
constexpr float kMinimumSlideSeconds = 0.016f;  // a shorter slide starts no deceleration

}  // namespace

UIScrollView::UIScrollView() { m_WidgetClass = kUIWidgetClassScrollView; }

UIScrollView::~UIScrollView() = default;

UIScrollView* UIScrollView::create() {
    auto* view = new UIScrollView();
    if (view->init()) return view;
    view->release();
    return nullptr;
}

bool UIScrollView::init() {
    // initNodes, run from UIPanel::init, creates the inner container; if it is missing, init
    // fails.
    if (!UIPanel::init() || !m_pInnerContainer) return false;
    setUpdateEnabled(true);
    setTouchEnabled(true, false);
    return true;
}

void UIScrollView::initNodes() {
    UIPanel::initNodes();
    m_pInnerContainer = UIContainerWidget::create();
    // UIPanel::addChild is called directly, because this class's addChild would add the container
    // to itself.
    UIPanel::addChild(m_pInnerContainer);
}

void UIScrollView::releaseResources() {
    // The listeners are cleared first, so nothing fires while the view is being torn down.
    m_scrollToTopListener = m_scrollToBottomListener = UIEventListener{};
    m_scrollToLeftListener = m_scrollToRightListener = UIEventListener{};
    m_pStolenChild = nullptr;
    // The base empties the inner container through removeAllChildrenAndCleanUp; the container
    // itself goes last.
    UIPanel::releaseResources();
    UIContainerWidget* inner = m_pInnerContainer;
    // The field is cleared before the container is removed, so the forwarding overrides see no
    // container. UIWidget::removeChild skips this class's removeChild, which would look inside the
    // inner container.
    m_pInnerContainer = nullptr;
    if (inner) UIWidget::removeChild(inner, true);
}

bool UIScrollView::addChild(UIWidget* child) {
    return m_pInnerContainer && m_pInnerContainer->addChild(child);
}

bool UIScrollView::removeChild(UIWidget* child, bool cleanup) {
    if (child == m_pStolenChild) m_pStolenChild = nullptr;
    return m_pInnerContainer && m_pInnerContainer->removeChild(child, cleanup);
}

void UIScrollView::removeAllChildrenAndCleanUp(bool cleanup) {
    m_pStolenChild = nullptr;
    if (m_pInnerContainer) m_pInnerContainer->removeAllChildrenAndCleanUp(cleanup);
}

void UIScrollView::setSize(const CCSize& size) {
    UIPanel::setSize(size);
    // The bottom and left boundaries stay 0, so these two mark the view's far edges.
    m_fTopBoundary = size.height;
    m_fRightBoundary = size.width;
    if (!m_pInnerContainer) return;
    const CCSize& inner = m_pInnerContainer->getContentSize();
    // The inner container never becomes smaller than the view: a 300 × 400 view with a 300 × 200
    // container makes the container 300 × 400.
    m_pInnerContainer->setSize(
        CCSize(std::max(inner.width, size.width), std::max(inner.height, size.height)));
}

void UIScrollView::setInnerContainerSize(const CCSize& size) {
    if (!m_pInnerContainer) return;
    const float width = std::max(size.width, getWidth());
    const float height = std::max(size.height, getHeight());
    m_pInnerContainer->setSize(CCSize(width, height));
    // This aligns the content's top with the view's top: a view 400 high and content 1000 high put
    // the container at y -600.
    m_pInnerContainer->setPosition(CCPoint(0, getHeight() - height));
    refreshChildrenVisibility();
}

void UIScrollView::setLayoutType(int type) {
    if (!m_pInnerContainer) return;
    m_pInnerContainer->setLayoutType(type);
    refreshChildrenVisibility();
}

void UIScrollView::update(float dt) {
    // moveChildren sets the flag back, so the refresh at the end only runs in a frame where
    // nothing moved.
    m_bChildrenVisibilityCurrent = false;
    if (m_bAutoScroll) stepAutoScroll(dt);
    // A listener fired at an end may release the view during the step.
    if (isResourcesReleased()) return;  // a listener ended the view
    // The slide time counts only while pressed; finishSlide clears the flag when it starts a
    // fling.
    if (m_bPressed) m_fSlideTime += dt;
    // Children may have been placed anew since the last frame.
    if (!m_bChildrenVisibilityCurrent) refreshChildrenVisibility();
}

float UIScrollView::axisCoordinate(const CCPoint& touchPoint) {
    const CCPoint local = m_pRenderer->convertToNodeSpace(touchPoint);
    switch (m_nDirection) {
    case kUIScrollViewDirVertical:
        return local.y;
    case kUIScrollViewDirHorizontal:
        return local.x;
    // An unknown direction gives 0, so a drag never moves anything.
    default:
        return 0.0f;
    }
}

bool UIScrollView::hasContent() const {
    return m_pInnerContainer && m_pInnerContainer->getChildren()->count() > 0;
}

void UIScrollView::onPress(const CCPoint& touchPoint) {
    m_pStolenChild = nullptr;
    m_fTouchStart = m_fTouchMove = axisCoordinate(touchPoint);
    // With no content, the coordinates are recorded, but no press starts, so no slide time is
    // counted.
    if (!hasContent()) return;
    stopAutoScroll();
    m_bPressed = true;
    m_fSlideTime = 0.0f;
}

void UIScrollView::onMove(const CCPoint& touchPoint) {
    const float coordinate = axisCoordinate(touchPoint);
    const float offset = coordinate - m_fTouchMove;
    m_fTouchMove = coordinate;
    // A zero offset keeps the last direction, which the deceleration and the clamp in
    // scrollChildren follow.
    if (offset != 0.0f) {
        if (m_nDirection == kUIScrollViewDirVertical) {
            m_nMoveDirection = offset < 0 ? kUIScrollViewMoveDirDown : kUIScrollViewMoveDirUp;
        } else if (m_nDirection == kUIScrollViewDirHorizontal) {
            m_nMoveDirection = offset < 0 ? kUIScrollViewMoveDirLeft : kUIScrollViewMoveDirRight;
        }
    }
    scrollChildren(offset);
}

void UIScrollView::onRelease(const CCPoint& touchPoint) {
    m_pStolenChild = nullptr;
    m_fTouchEnd = axisCoordinate(touchPoint);
    finishSlide();
}

void UIScrollView::finishSlide() {
    if (!hasContent() || m_fSlideTime <= kMinimumSlideSeconds) return;
    // Only the straight travel counts: a start at 100, an end at 400 and 0.5 s give 600 points per
    // second.
    m_fAutoScrollSpeed = std::fabs(m_fTouchEnd - m_fTouchStart) / m_fSlideTime;
    m_bAutoScroll = true;
    m_bPressed = false;
    m_fSlideTime = 0.0f;
}

void UIScrollView::stopAutoScroll() {
    m_bAutoScroll = false;
    m_fAutoScrollSpeed = 0.0f;
}

void UIScrollView::stepAutoScroll(float dt) {
    const bool vertical = m_nDirection == kUIScrollViewDirVertical &&
                          (m_nMoveDirection == kUIScrollViewMoveDirUp ||
                           m_nMoveDirection == kUIScrollViewMoveDirDown);
    const bool horizontal = m_nDirection == kUIScrollViewDirHorizontal &&
                            (m_nMoveDirection == kUIScrollViewMoveDirLeft ||
                             m_nMoveDirection == kUIScrollViewMoveDirRight);
    if (!vertical && !horizontal) {
        stopAutoScroll();
        return;
    }
    // The speed falls linearly, and the fling stops on the first frame whose step is zero or less.
    m_fAutoScrollSpeed -= m_fAutoScrollDeceleration * dt;
    const float distance = m_fAutoScrollSpeed * dt;
    if (distance <= 0.0f) {
        stopAutoScroll();
        return;
    }
    const bool forward =
        m_nMoveDirection == kUIScrollViewMoveDirUp || m_nMoveDirection == kUIScrollViewMoveDirRight;
    // A false result means an end was reached, so the fling stops there.
    if (!scrollChildren(forward ? distance : -distance)) stopAutoScroll();
}

// The end that stops the content follows the offset's sign, so a call from outside a touch
// (scrollToTop, the deceleration) clamps the same way a drag does; a zero offset keeps the
// direction of the last move.
bool UIScrollView::scrollChildren(float offset) {
    if (!m_pInnerContainer) return false;
    const bool vertical = m_nDirection == kUIScrollViewDirVertical;
    const bool horizontal = m_nDirection == kUIScrollViewDirHorizontal;
    if (!vertical && !horizontal) return false;

    int towards = m_nMoveDirection;
    if (offset < 0) towards = vertical ? kUIScrollViewMoveDirDown : kUIScrollViewMoveDirLeft;
    if (offset > 0) towards = vertical ? kUIScrollViewMoveDirUp : kUIScrollViewMoveDirRight;

    if (vertical && towards == kUIScrollViewMoveDirDown) {
        const float top = m_pInnerContainer->getRelativeTopPos();
        // For example, with the top at 420, a boundary of 400 and an offset of -50, the content
        // moves only -20 and stops with its top on the boundary.
        if (top + offset <= m_fTopBoundary) {
            return stopAtEnd(m_fTopBoundary - top, &m_bTopEnd, m_scrollToTopListener);
        }
    } else if (vertical && towards == kUIScrollViewMoveDirUp) {
        const float bottom = m_pInnerContainer->getRelativeBottomPos();
        // Moving up, the content's bottom may not rise above the bottom boundary of 0.
        if (bottom + offset >= m_fBottomBoundary) {
            return stopAtEnd(m_fBottomBoundary - bottom, &m_bBottomEnd, m_scrollToBottomListener);
        }
    } else if (horizontal && towards == kUIScrollViewMoveDirRight) {
        const float left = m_pInnerContainer->getRelativeLeftPos();
        if (left + offset >= m_fLeftBoundary) {
            return stopAtEnd(m_fLeftBoundary - left, &m_bLeftEnd, m_scrollToLeftListener);
        }
    } else if (horizontal && towards == kUIScrollViewMoveDirLeft) {
        const float right = m_pInnerContainer->getRelativeRightPos();
        if (right + offset <= m_fRightBoundary) {
            return stopAtEnd(m_fRightBoundary - right, &m_bRightEnd, m_scrollToRightListener);
        }
    }
    moveChildren(offset);
    if (vertical) {
        // A free move leaves both ends of the axis, so both flags on that axis are cleared.
        m_bTopEnd = m_bBottomEnd = false;
    } else {
        m_bLeftEnd = m_bRightEnd = false;
    }
    return true;
}

bool UIScrollView::stopAtEnd(float offset, bool* endFlag, const UIEventListener& listener) {
    // The content moves by exactly the remaining distance, so its edge lands on the boundary.
    moveChildren(offset);
    *endFlag = true;
    listener.fire(this);  // last: it may end the view
    return false;
}

void UIScrollView::moveChildren(float offset) {
    if (!m_pInnerContainer) return;
    CCPoint position = m_pInnerContainer->getPosition();
    if (m_nDirection == kUIScrollViewDirVertical) {
        position.y += offset;
    } else if (m_nDirection == kUIScrollViewDirHorizontal) {
        position.x += offset;
    }
    m_pInnerContainer->setPosition(position);
    refreshChildrenVisibility();
}

void UIScrollView::refreshChildrenVisibility() {
    if (!m_pInnerContainer) return;
    m_bChildrenVisibilityCurrent = true;
    for (CCObject* object : *m_pInnerContainer->getChildren()) {
        auto* child = static_cast<UIWidget*>(object);
        // Visibility is judged against the view's bounds, not the inner container's.
        const bool visible = checkChildVisibleInParent(this, child);
        if (child->isVisible() != visible) child->setVisible(visible);
    }
}

void UIScrollView::scrollToTop() {
    if (m_nDirection != kUIScrollViewDirVertical || !m_pInnerContainer) return;
    stopAutoScroll();
    m_nMoveDirection = kUIScrollViewMoveDirDown;
    // An offset of the whole height always reaches the top. For example, with 1000 of content
    // whose top is at 1000, the move is cut to -600, which puts the top at 400 and fires the top
    // listener.
    scrollChildren(-m_pInnerContainer->getHeight());
}

void UIScrollView::onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    scrollWithChildTouch(*this, handleState, sender, touchPoint);
}

void UIScrollView::notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    notifyScrollOfChildTouch(*this, handleState, sender, touchPoint);
}

float UIScrollView::childTouchDistance(UIWidget* sender, const CCPoint& touchPoint) {
    const CCPoint& start = sender->getTouchStartPos();
    // The distance counts only along the scroll axis, so a sideways wobble in a vertical view
    // never takes the child's touch.
    if (m_nDirection == kUIScrollViewDirVertical) return std::fabs(start.y - touchPoint.y);
    if (m_nDirection == kUIScrollViewDirHorizontal) return std::fabs(start.x - touchPoint.x);
    return 0.0f;
}

void UIScrollView::onTouchBegan(const CCPoint& touchPoint) {
    UIPanel::onTouchBegan(touchPoint);
    // The base may call a listener that releases the view, so the press is skipped in that case.
    if (!isResourcesReleased()) onPress(touchPoint);
}

void UIScrollView::onTouchMoved(const CCPoint& touchPoint) {
    UIPanel::onTouchMoved(touchPoint);
    if (!isResourcesReleased()) onMove(touchPoint);
}

void UIScrollView::onTouchEnded(const CCPoint& touchPoint) {
    UIPanel::onTouchEnded(touchPoint);
    if (!isResourcesReleased()) onRelease(touchPoint);
}

void UIScrollView::addScrollToTopEvent(CCObject* target, CCMenuHandlerSelector selector) {
    // Each end keeps a single listener; a later call replaces the earlier one.
    m_scrollToTopListener = UIEventListener{target, selector};
}

void UIScrollView::addScrollToBottomEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_scrollToBottomListener = UIEventListener{target, selector};
}

void UIScrollView::addScrollToLeftEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_scrollToLeftListener = UIEventListener{target, selector};
}

void UIScrollView::addScrollToRightEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_scrollToRightListener = UIEventListener{target, selector};
}

}  // namespace engine2d::extension
