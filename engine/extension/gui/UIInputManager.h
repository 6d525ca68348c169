#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"

namespace engine2d {
class CCArray;
class CCTouch;
}  // namespace engine2d

namespace engine2d::extension {

class UIWidget;

// Routes a UI layer's touches: finds the frontmost widget under the finger that takes touches
// and drives its touch sequence until the touch ends. One touch at a time.
//
// The list of touchable widgets is rebuilt lazily at the first touch after a change of the
// tree or of a touch flag. The widget handling a touch is held until its handler returns, so a
// listener may remove it, its parent or the whole tree; a widget that ends during a touch gets
// none of that touch's later phases.
class UIInputManager {
public:
    UIInputManager();
    ~UIInputManager();
    UIInputManager(const UIInputManager&) = delete;
    UIInputManager& operator=(const UIInputManager&) = delete;

    void setRootWidget(UIWidget* root) { m_pRootWidget = root; }  // not owned
    UIWidget* getRootWidget() const { return m_pRootWidget; }
    void markTouchableListStale() { m_bTouchableListCurrent = false; }
    // Append unless null or present.
    void addTouchableWidget(UIWidget* widget);
    // Also forgets the widget as the one handling the current touch.
    void removeTouchableWidget(UIWidget* widget);
    // In hit-test order: deeper and later (higher z-order) widgets first.
    CCArray* getTouchableWidgets() const { return m_pTouchableWidgets; }

    // The first touchable widget, frontmost first, that is hit, active and inside its clipping
    // ancestors; null when none. Point in world coordinates.
    UIWidget* findTouchedWidget(const CCPoint& point);

    // True when a widget took the touch.
    bool onTouchBegan(CCTouch* touch);
    // False when no widget holds the touch.
    bool onTouchMoved(CCTouch* touch);
    bool onTouchEnded(CCTouch* touch);
    bool onTouchCancelled(CCTouch* touch);

    UIWidget* getTouchedWidget() const { return m_pTouchedWidget; }
    const CCPoint& getTouchBeganPoint() const { return m_touchBeganPoint; }
    const CCPoint& getTouchMovedPoint() const { return m_touchMovedPoint; }
    const CCPoint& getTouchEndedPoint() const { return m_touchEndedPoint; }  // also the cancel point

private:
    void collectTouchableWidgets(UIWidget* widget);
    // As findTouchedWidget, with one reference for the caller.
    UIWidget* findAndRetain(const CCPoint& point);
    void forgetTouchedWidget();

    // Declared first so it goes last: the touched widget is given up before the list.
    CCRetained<CCArray> m_pTouchableWidgets;  // retains the widgets
    CCRetained<UIWidget> m_pTouchedWidget;    // while its touch runs
    UIWidget* m_pRootWidget = nullptr;
    CCPoint m_touchBeganPoint;
    CCPoint m_touchMovedPoint;
    CCPoint m_touchEndedPoint;
    bool m_bTouchableListCurrent = false;
};

}  // namespace engine2d::extension
