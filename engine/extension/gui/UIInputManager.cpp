/*
 * Keeps a retained list of the widgets that take touches, rebuilt from the root on demand, and
 * drives one touch at a time through the frontmost widget that is hit. onTouchBegan picks the
 * widget through findAndRetain and stores it in m_pTouchedWidget; moved, ended and cancelled go
 * only to that stored widget, and ended or cancelled move it out so the manager stops holding it.
 * Each handler call runs with an extra reference, so the widget outlives a listener that removes
 * it.
 */
#include "engine/extension/gui/UIInputManager.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCTouch.h"
#include "engine/extension/gui/UIWidget.h"

#include <utility>
#include <vector>

namespace engine2d::extension {

UIInputManager::UIInputManager() : m_pTouchableWidgets(CCArray::create()) {}

UIInputManager::~UIInputManager() = default;

void UIInputManager::addTouchableWidget(UIWidget* widget) {
    if (widget && !m_pTouchableWidgets->containsObject(widget)) m_pTouchableWidgets->addObject(widget);
}

void UIInputManager::removeTouchableWidget(UIWidget* widget) {
    if (!widget) return;
    // Forgetting the touched widget before it leaves the list means none of that touch's later
    // phases reach it.
    if (widget == m_pTouchedWidget) forgetTouchedWidget();
    m_pTouchableWidgets->removeObject(widget);
}

void UIInputManager::forgetTouchedWidget() {
    m_pTouchedWidget.reset();
}

void UIInputManager::collectTouchableWidgets(UIWidget* widget) {
    CCArray* children = widget->getChildren();
    if (children) {
        // Children are visited last to first and before their parent, so the deepest, latest
        // widgets come first: for a root with children A then B, the list becomes B, A, root.
        for (unsigned int i = children->count(); i > 0; --i) {
            collectTouchableWidgets(static_cast<UIWidget*>(children->objectAtIndex(i - 1)));
        }
    }
    // No duplicate check is needed: a rebuild starts from an empty list and visits each widget
    // once.
    if (widget->isTouchEnabled()) m_pTouchableWidgets->addObject(widget);
}

UIWidget* UIInputManager::findAndRetain(const CCPoint& point) {
    // Without a root the list is not rebuilt and stays as addTouchableWidget filled it.
    if (!m_bTouchableListCurrent && m_pRootWidget) {
        m_pTouchableWidgets->removeAllObjects();
        collectTouchableWidgets(m_pRootWidget);
        m_bTouchableListCurrent = true;
    }
    // The hit tests run over a held copy: widget code called from them may change the list.
    std::vector<CCRetained<UIWidget>> walk;
    walk.reserve(m_pTouchableWidgets->count());
    for (CCObject* object : *m_pTouchableWidgets) walk.emplace_back(static_cast<UIWidget*>(object));
    for (UIWidget* widget : walk) {
        // A widget whose resources were released is skipped even though the copy still holds it.
        if (!widget->isResourcesReleased() && widget->hitTest(point) && widget->isActive() &&
            widget->isInsideClippingAncestors(point)) {
            // This reference outlives the copy's release on return, so the caller gets a live
            // widget even if the list let it go meanwhile.
            widget->retain();
            return widget;
        }
    }
    return nullptr;
}

UIWidget* UIInputManager::findTouchedWidget(const CCPoint& point) {
    UIWidget* found = findAndRetain(point);
    // The reference is given back at once, so the result stays valid only while something else
    // holds the widget.
    if (found) found->release();
    return found;
}

bool UIInputManager::onTouchBegan(CCTouch* touch) {
    m_touchBeganPoint = touch->getLocation();
    UIWidget* widget = findAndRetain(m_touchBeganPoint);
    forgetTouchedWidget();  // a touch that never ended
    if (!widget) return false;
    // The reference from findAndRetain becomes the touch's own instead of adding another.
    m_pTouchedWidget.adopt(widget);
    const CCScopedHold hold(widget);  // through the handler, even when a listener ends the widget
    widget->onTouchBegan(m_touchBeganPoint);
    return true;
}

bool UIInputManager::onTouchMoved(CCTouch* touch) {
    // A move with no widget from began, or after the widget was removed, returns false.
    if (!m_pTouchedWidget) return false;
    m_touchMovedPoint = touch->getLocation();
    // A raw pointer is taken because a listener may reset m_pTouchedWidget during the handler; the
    // hold keeps the widget alive.
    UIWidget* widget = m_pTouchedWidget;
    const CCScopedHold hold(widget);
    widget->onTouchMoved(m_touchMovedPoint);
    return true;
}

bool UIInputManager::onTouchEnded(CCTouch* touch) {
    if (!m_pTouchedWidget) return false;
    m_touchEndedPoint = touch->getLocation();
    // After the move m_pTouchedWidget is empty before the handler runs, so further moves are
    // refused and a removal from the handler has nothing to forget.
    const CCRetained<UIWidget> widget(std::move(m_pTouchedWidget));  // the touch's reference, through the handler
    widget->onTouchEnded(m_touchEndedPoint);
    return true;
}

bool UIInputManager::onTouchCancelled(CCTouch* touch) {
    if (!m_pTouchedWidget) return false;
    m_touchEndedPoint = touch->getLocation();
    // A cancel takes the same path as an end and stores its point in the same field.
    const CCRetained<UIWidget> widget(std::move(m_pTouchedWidget));
    widget->onTouchCancelled(m_touchEndedPoint);
    return true;
}

}  // namespace engine2d::extension
