#pragma once

#include "engine/extension/gui/UIPanel.h"
#include "engine/extension/gui/UIEventListener.h"

namespace engine2d {
class CCArray;
}

namespace engine2d::extension {

// A clipping panel that lays pages side by side, one view wide each, and turns to the
// neighbouring page when a drag passes half a page (else it slides back), in 0.2 s. Pages are
// added with addPage; other children added with addChild stay ordinary children. A child
// dragged more than 5 points sideways loses its touch to the view.
//
// Registered for per-frame updates by init; the turns run only while the view is in a UI layer
// whose update the game schedules. Touch is off until the owner switches it on.
class UIPageView : public UIPanel, public UIScrollDelegate {
public:
    UIPageView();
    ~UIPageView() override;

    static UIPageView* create();  // not autoreleased

    // Steps a page turn.
    void update(float dt) override;
    // A page also leaves the page list; the pages are placed again.
    bool removeChild(UIWidget* child, bool cleanup) override;
    void removeAllChildrenAndCleanUp(bool cleanup) override;

    void onTouchBegan(const CCPoint& touchPoint) override;
    // A finger leaving the view ends the touch there; the rest of that touch is ignored.
    void onTouchMoved(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    // Settles on a page as a release does.
    void onTouchCancelled(const CCPoint& touchPoint) override;
    void notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;

    // Every page takes the view's size; the pages are placed again.
    void setSize(const CCSize& size) override;

    // Appends a page (a child of the view) to the right of the others, at the view's size.
    // False for null or a widget that cannot become a child.
    bool addPage(UIContainerWidget* page);
    CCArray* getPages() const { return m_pPages; }
    int getCurPageIndex() const { return m_nCurPageIndex; }
    // Turns to the page in 0.2 s; nothing for an index outside the pages.
    void scrollToPage(int index);
    bool isAutoScrolling() const { return m_bAutoScrolling; }

    // World points.
    void onPress(const CCPoint& touchPoint) override;
    void onMove(const CCPoint& touchPoint) override;
    void onRelease(const CCPoint& touchPoint) override;
    void onChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) override;
    // Moves every page by the offset, stopped where the first page's left edge or the last
    // page's right edge meets the view's edge. True when it moved freely.
    virtual bool scrollPages(float offset);

    // Fired when a page turn ends; the sender is the view.
    void addPageTurningEvent(CCObject* target, CCMenuHandlerSelector selector);

protected:
    bool init() override;
    // Sideways only.
    float childTouchDistance(UIWidget* sender, const CCPoint& touchPoint) override;

private:
    UIWidget* pageAt(int index) const;
    // Page i at (width x (i - current index), 0); stops a turn under way.
    void placePages();
    void updateBoundaryPages();
    void stopAutoScroll();
    void refreshPagesVisibility();
    float nodeSpaceX(const CCPoint& touchPoint);

    CCRetained<CCArray> m_pPages;  // the pages are also children
    int m_nCurPageIndex = 0;
    float m_fTouchMoveX = 0.0f;  // node space, the last place the drag reached
    UIWidget* m_pLeftChild = nullptr;   // the first page, weak
    UIWidget* m_pRightChild = nullptr;  // the last page, weak
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    bool m_bAutoScrolling = false;
    float m_fAutoScrollDistance = 0.0f;
    float m_fAutoScrollSpeed = 0.0f;  // points per second
    int m_nAutoScrollDir = 0;         // 0 pages move left, 1 right
    bool m_bTouchEndedEarly = false;     // the finger left the view during this touch
    UIEventListener m_pageTurningListener;
};

}  // namespace engine2d::extension
