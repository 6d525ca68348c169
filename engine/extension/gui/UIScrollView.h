#pragma once

#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIEventListener.h"
#include "engine/extension/gui/UIScrollDelegate.h"

namespace engine2d::extension {

// The axis a scroll view scrolls along; other values scroll nothing.
enum UIScrollViewDirection {
    kUIScrollViewDirVertical = 1,
    kUIScrollViewDirHorizontal = 2,
};

// Which way the content last moved.
enum UIScrollViewMoveDirection {
    kUIScrollViewMoveDirNone = 0,
    kUIScrollViewMoveDirUp = 1,
    kUIScrollViewMoveDirDown = 2,
    kUIScrollViewMoveDirLeft = 3,
    kUIScrollViewMoveDirRight = 4,
};

// A panel that scrolls an inner container along one axis under the finger, clamped so the
// content never uncovers the view's ends, and keeps it moving with a decelerating speed after a
// flick. Children added to the view go into the inner container; each move hides the ones
// outside the view. A child being dragged more than 5 points loses its touch to the view (its
// release listener does not fire) and the content moves instead.
//
// Touch enabled (for itself) and registered for per-frame updates by init; the updates run
// only while the view is in a UI layer whose update the game schedules. Positions are in the
// view's node space unless said otherwise.
class UIScrollView : public UIPanel, public UIScrollDelegate {
public:
    UIScrollView();
    ~UIScrollView() override;

    static UIScrollView* create();  // not autoreleased

    // Steps the deceleration after a flick, times a finger that is down, and hides the inner
    // children outside the view when nothing has moved them this frame (they may have been
    // placed anew).
    void update(float dt) override;
    void releaseResources() override;
    // To the inner container.
    bool addChild(UIWidget* child) override;
    bool removeChild(UIWidget* child, bool cleanup) override;
    void removeAllChildrenAndCleanUp(bool cleanup) override;

    void onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    // A cancelled touch gets only the widget's own handling: the content stays where it is.
    void notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // The inner container's layout type, then the inner children's visibility.
    void setLayoutType(int type) override;
    // The inner container grows to at least this size in each axis.
    void setSize(const CCSize& size) override;

    // At least the view's size in each axis; its top edge goes to the view's top.
    void setInnerContainerSize(const CCSize& size);
    UIContainerWidget* getInnerContainer() const { return m_pInnerContainer; }
    void setDirection(int direction) { m_nDirection = direction; }  // UIScrollViewDirection
    int getDirection() const { return m_nDirection; }
    int getMoveDirection() const { return m_nMoveDirection; }  // UIScrollViewMoveDirection

    // Vertical views: the content's top edge to the view's top; others do nothing.
    void scrollToTop();
    // Moves the content by the offset along the axis, clamped at the ends (the end reached
    // fires its listener). True when it moved freely.
    virtual bool scrollChildren(float offset);
    // Moves the content by the offset along the axis, unclamped, and hides the inner children
    // outside the view.
    void moveChildren(float offset);
    // After a release: a slide of more than 0.016 s starts the deceleration at the speed of the
    // whole slide.
    virtual void finishSlide();
    bool isAutoScrolling() const { return m_bAutoScroll; }
    float getAutoScrollSpeed() const { return m_fAutoScrollSpeed; }  // points per second

    // World points.
    void onPress(const CCPoint& touchPoint) override;
    void onMove(const CCPoint& touchPoint) override;
    void onRelease(const CCPoint& touchPoint) override;
    void onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Fired each time a scroll is stopped at that end; the sender is the view.
    void addScrollToTopEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addScrollToBottomEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addScrollToLeftEvent(CCObject* target, CCMenuHandlerSelector selector);
    void addScrollToRightEvent(CCObject* target, CCMenuHandlerSelector selector);

protected:
    bool init() override;
    void initNodes() override;
    // Along the axis only; 0 for a view that does not scroll.
    float childTouchDistance(UIWidget* sender, const CCPoint& touchPoint) override;

private:
    // The point's node-space coordinate along the axis; 0 for a view that does not scroll.
    float axisCoordinate(const CCPoint& touchPoint);
    // The inner container holds something to scroll.
    bool hasContent() const;
    void stepAutoScroll(float dt);
    void stopAutoScroll();
    // Moves to the end and fires its listener; false, as scrollChildren answers.
    bool stopAtEnd(float offset, bool* endFlag, const UIEventListener& listener);
    void refreshChildrenVisibility();

    UIContainerWidget* m_pInnerContainer = nullptr;  // own child, made by initNodes
    int m_nDirection = kUIScrollViewDirVertical;
    int m_nMoveDirection = kUIScrollViewMoveDirNone;
    float m_fTouchStart = 0.0f;  // along the axis
    float m_fTouchMove = 0.0f;
    float m_fTouchEnd = 0.0f;
    float m_fTopBoundary = 0.0f;
    float m_fBottomBoundary = 0.0f;
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    bool m_bTopEnd = false;
    bool m_bBottomEnd = false;
    bool m_bLeftEnd = false;
    bool m_bRightEnd = false;
    bool m_bAutoScroll = false;
    float m_fAutoScrollSpeed = 0.0f;            // points per second
    float m_fAutoScrollDeceleration = 600.0f;   // points per second squared
    bool m_bPressed = false;
    float m_fSlideTime = 0.0f;                  // seconds the finger has been down
    bool m_bChildrenVisibilityCurrent = false;  // a move in this update refreshed it
    UIEventListener m_scrollToTopListener;
    UIEventListener m_scrollToBottomListener;
    UIEventListener m_scrollToLeftListener;
    UIEventListener m_scrollToRightListener;
};

}  // namespace engine2d::extension
