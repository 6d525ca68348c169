/*
 * Keeps a widget tree beside the scene graph. Each widget owns a renderer node; its widget
 * children are held in m_pChildren, sorted by widget z-order, and their renderers are added under
 * this renderer. Joining a UILayer registers a widget and its descendants for updates. Changes to
 * children, z-order or touch state tell the layer's input manager that its touchable list is
 * stale. Absolute scale and visibility are cached and recomputed lazily after dirty marks are
 * pushed down the tree. releaseResources ends a widget once: it unbinds actions, clears listeners,
 * leaves the layer, ends its children and removes its renderer.
 */
#include "engine/extension/gui/UIWidget.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCBlendProtocol.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/extension/gui/UIActionNode.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIInputManager.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIWidgetChildren.h"

#include <algorithm>

namespace engine2d::extension {

namespace {

UIWidget* widgetAt(CCArray* children, unsigned int index) {
    // m_pChildren only ever receives widgets, through addChild, so the static cast holds.
    return static_cast<UIWidget*>(children->objectAtIndex(index));
}

}  // namespace

void UIWidget::Listener::fire(UIWidget* sender) const {
    // A listener missing either its target or its selector does nothing.
    if (target && selector) (target->*selector)(sender);
}

UIWidget::UIWidget() = default;

UIWidget::~UIWidget() {
    // A widget whose last reference went without a parent's cleanup still leaves its tree.
    if (!m_bResourcesReleased) UIWidget::releaseResources();
    for (UIActionNode* actionNode : m_bindingActions) actionNode->clearWidget();  // bound after the release
}

UIWidget* UIWidget::create() {
    auto* widget = new UIWidget();
    // On failure the widget is released and null is returned. On success the creation reference
    // goes to the caller without autorelease.
    if (widget->init()) return widget;
    widget->release();
    return nullptr;
}

bool UIWidget::init() {
    // The array only exists after init, which is why removeAllChildrenAndCleanUp checks for null.
    m_pChildren.reset(CCArray::create());
    initNodes();
    // A subclass whose initNodes leaves no renderer fails init.
    if (!m_pRenderer) return false;
    m_pRenderer->setZOrder(m_nWidgetZOrder);
    // A renderer without the RGBA protocol leaves this null. The color and opacity setters then do
    // nothing, and the getters return white and 0.
    m_pRendererRGBA = dynamic_cast<CCRGBAProtocol*>(m_pRenderer.get());
    if (m_pRendererRGBA) {
        // Cascading lets color and opacity set on this renderer reach the renderers of child
        // widgets.
        m_pRendererRGBA->setCascadeColorEnabled(true);
        m_pRendererRGBA->setCascadeOpacityEnabled(true);
    }
    return true;
}

void UIWidget::initNodes() { m_pRenderer.reset(CCNodeRGBA::create()); }

void UIWidget::update(float) {}

void UIWidget::setBindingAction(UIActionNode* actionNode) {
    if (!actionNode) return;
    // Duplicates are ignored, so each action node appears once. getBindingAction returns the one
    // added last.
    if (std::find(m_bindingActions.begin(), m_bindingActions.end(), actionNode) != m_bindingActions.end()) return;
    m_bindingActions.push_back(actionNode);
}

UIActionNode* UIWidget::getBindingAction() const {
    return m_bindingActions.empty() ? nullptr : m_bindingActions.back();
}

void UIWidget::removeBindingAction(UIActionNode* actionNode) {
    m_bindingActions.erase(std::remove(m_bindingActions.begin(), m_bindingActions.end(), actionNode),
                           m_bindingActions.end());
}

void UIWidget::releaseResources() {
    // Only the first call does anything, so ending through a parent, through
    // removeFromParentAndCleanup and through the destructor is harmless.
    if (m_bResourcesReleased) return;
    m_bResourcesReleased = true;
    // Every bound action node drops its pointer before the list is emptied.
    for (UIActionNode* actionNode : m_bindingActions) actionNode->clearWidget();
    m_bindingActions.clear();
    m_bUpdateEnabled = false;
    m_pushListener = m_moveListener = m_releaseListener = m_cancelListener = Listener{};
    // Only this widget leaves here: each child leaves its lists in its own release.
    if (m_pUILayer) {
        m_pUILayer->getInputManager()->removeTouchableWidget(this);
        m_pUILayer->removeUpdateEnableWidget(this);
        m_pUILayer = nullptr;
    }
    // Each child is ended through endChild, which runs the child's own releaseResources and drops
    // its references.
    removeAllChildrenAndCleanUp(true);
    if (!m_pRenderer) return;
    if (m_pRenderer->getParent()) {
        m_pRenderer->removeFromParentAndCleanup(true);
    } else {
        // Even a renderer without a parent gets cleanup, so its actions stop.
        m_pRenderer->cleanup();
    }
}

void UIWidget::markTouchableListStale() {
    // A widget outside any layer has no input manager to notify.
    if (m_pUILayer) m_pUILayer->getInputManager()->markTouchableListStale();
}

void UIWidget::joinUILayer(UILayer* layer) {
    m_pUILayer = layer;
    // setUpdateEnabled only registers with a layer that is already set, so an earlier request is
    // honoured here. Descendants follow recursively.
    if (m_bUpdateEnabled) layer->addUpdateEnableWidget(this);
    forEachChildWidget(m_pChildren, [layer](UIWidget* child) { child->joinUILayer(layer); });
}

void UIWidget::leaveUILayer(UILayer* layer) {
    // The widget is taken off the update list only. Its touchable entry goes away when the caller
    // marks the list stale.
    if (layer) layer->removeUpdateEnableWidget(this);
    m_pUILayer = nullptr;
    forEachChildWidget(m_pChildren, [layer](UIWidget* child) { child->leaveUILayer(layer); });
}

void UIWidget::insertChildByZOrder(UIWidget* child) {
    unsigned int index = m_pChildren->count();
    while (index > 0 && widgetAt(m_pChildren, index - 1)->m_nWidgetZOrder > child->m_nWidgetZOrder) --index;
    m_pChildren->insertObject(child, index);
}

bool UIWidget::addChild(UIWidget* child) {
    // Rejected cases change nothing and return false: a null child, the widget itself, a child
    // that already has a parent, either side already ended, or a child already present.
    if (!child || child == this || child->m_pWidgetParent || child->m_bResourcesReleased || m_bResourcesReleased ||
        m_pChildren->containsObject(child)) {
        return false;
    }
    child->m_pWidgetParent = this;
    insertChildByZOrder(child);
    // The renderer gets the same z-order, so drawing order follows widget order.
    m_pRenderer->addChild(child->m_pRenderer, child->m_nWidgetZOrder);
    // The cached absolute values depended on the old ancestors.
    child->markScaleDirty();
    child->markVisibleDirty();
    // Outside a layer, the child joins later when an ancestor joins.
    if (m_pUILayer) child->joinUILayer(m_pUILayer);
    markTouchableListStale();
    return true;
}

bool UIWidget::removeChild(UIWidget* child, bool cleanup) {
    if (!child) return false;
    if (cleanup) {
        // With cleanup the child is ended. Without it, the child is only detached and can be added
        // to another parent.
        destroyChild(child);
    } else {
        detachChild(child);
    }
    return true;
}

void UIWidget::endChild(UIWidget* child) {
    const CCScopedHold hold(child);  // across the removal, whoever else holds it
    m_pChildren->removeObject(child);
    markTouchableListStale();
    child->releaseResources();
    child->m_pWidgetParent = nullptr;
    child->release();  // the owner's reference
}

void UIWidget::destroyChild(UIWidget* child) {
    // Only this widget's own, present children are touched; anything else is ignored.
    if (!child || child->m_pWidgetParent != this || !m_pChildren->containsObject(child)) return;
    endChild(child);
}

void UIWidget::detachChild(UIWidget* child) {
    if (!child || child->m_pWidgetParent != this || !m_pChildren->containsObject(child)) return;
    markTouchableListStale();
    child->leaveUILayer(m_pUILayer);
    // Passing false keeps the renderer's running actions.
    child->m_pRenderer->removeFromParentAndCleanup(false);
    // The whole detached subtree stops checking clipping ancestors.
    child->setCheckParentClipping(false);
    child->m_pWidgetParent = nullptr;
    // Absolute scale and visibility depended on the old ancestors.
    child->markScaleDirty();
    child->markVisibleDirty();
    // Last: the array's reference may be the only one left besides the caller's.
    m_pChildren->removeObject(child);
}

void UIWidget::removeFromParentAndCleanup(bool cleanup) {
    if (m_bResourcesReleased) return;  // already ended once
    if (m_pWidgetParent) {
        // With a parent, the parent's removeChild ends or detaches this widget according to
        // cleanup. Without one, the widget ends itself and drops its own reference.
        m_pWidgetParent->removeChild(this, cleanup);
        return;
    }
    markTouchableListStale();
    releaseResources();
    release();
}

// The flag is ignored: children are always ended, taken from the back one at a time until the
// array is empty.
void UIWidget::removeAllChildrenAndCleanUp(bool) {
    // A widget whose init never ran has no array.
    if (!m_pChildren) return;
    while (m_pChildren->count() > 0) endChild(static_cast<UIWidget*>(m_pChildren->lastObject()));
}

void UIWidget::setWidgetZOrder(int zOrder) {
    m_nWidgetZOrder = zOrder;
    m_pRenderer->setZOrder(zOrder);
    // The renderer's z-order is set directly, and the parent re-sorts its widget array.
    if (m_pWidgetParent) m_pWidgetParent->reorderChild(this);
}

int UIWidget::getWidgetZOrder() { return m_nWidgetZOrder; }

void UIWidget::reorderChild(UIWidget* child) {
    if (!child || !m_pChildren->containsObject(child)) return;
    {
        // The hold keeps the child alive between its removal from the array and its reinsertion.
        const CCScopedHold hold(child);
        m_pChildren->removeObject(child);
        insertChildByZOrder(child);
    }
    markTouchableListStale();
}

UIWidget* UIWidget::getChildByTag(int tag) { return UIHelper::findWidgetByTag(this, tag); }

void UIWidget::setUpdateEnabled(bool enabled) {
    // The flag is stored even without a layer; joinUILayer uses it later.
    m_bUpdateEnabled = enabled;
    if (!m_pUILayer) return;
    if (enabled) {
        m_pUILayer->addUpdateEnableWidget(this);
    } else {
        m_pUILayer->removeUpdateEnableWidget(this);
    }
}

void UIWidget::setTouchEnabled(bool enabled, bool containChildren) {
    m_bTouchEnabled = enabled;
    if (containChildren) {
        // With containChildren, the change is applied recursively to every descendant.
        forEachChildWidget(m_pChildren, [enabled](UIWidget* child) { child->setTouchEnabled(enabled, true); });
    }
    markTouchableListStale();
}

void UIWidget::setFocus(bool focus) {
    if (focus == m_bFocus) return;
    m_bFocus = focus;
    // Focus maps to the pressed state and its loss to the normal state, and each change runs the
    // matching hook.
    setPressState(focus ? kUIPressStatePressed : kUIPressStateNormal);
}

void UIWidget::setPressState(int state) {
    // Setting the current state again runs no hook and leaves the previous state as it was.
    if (state == m_nCurPressState) return;
    setPressStateWithoutNotify(state);
    switch (state) {
    case kUIPressStateNormal:
        onPressStateChangedToNormal();
        break;
    case kUIPressStatePressed:
        onPressStateChangedToPressed();
        break;
    case kUIPressStateDisabled:
        onPressStateChangedToDisabled();
        break;
    default:
        break;
    }
}

void UIWidget::setPressStateWithoutNotify(int state) {
    if (state == m_nCurPressState) return;
    // The previous state is only overwritten by an actual change.
    m_nPrevPressState = m_nCurPressState;
    m_nCurPressState = state;
}

void UIWidget::onPressStateChangedToNormal() {}
void UIWidget::onPressStateChangedToPressed() {}
void UIWidget::onPressStateChangedToDisabled() {}

void UIWidget::disable(bool containChildren) {
    m_bActive = false;
    setPressState(kUIPressStateDisabled);
    // With containChildren, every descendant is disabled.
    if (containChildren) forEachChildWidget(m_pChildren, [](UIWidget* child) { child->disable(true); });
}

void UIWidget::activate(bool containChildren) {
    m_bActive = true;
    setPressState(kUIPressStateNormal);
    // Children are activated with false, so only direct children are reactivated here.
    if (containChildren) forEachChildWidget(m_pChildren, [](UIWidget* child) { child->activate(false); });
}

bool UIWidget::isActive() { return m_bActive; }

void UIWidget::addPushDownEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_pushListener = Listener{target, selector};
}

void UIWidget::addMoveEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_moveListener = Listener{target, selector};
}

void UIWidget::addReleaseEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_releaseListener = Listener{target, selector};
}

void UIWidget::addCancelEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_cancelListener = Listener{target, selector};
}

void UIWidget::pushDownEvent() { m_pushListener.fire(this); }
void UIWidget::moveEvent() { m_moveListener.fire(this); }
void UIWidget::releaseEvent() { m_releaseListener.fire(this); }
void UIWidget::cancelEvent() { m_cancelListener.fire(this); }

// Each handler calls its listener last: a listener may end the widget, and the input manager
// keeps the widget allocated until the handler has returned.
void UIWidget::onTouchBegan(const CCPoint& touchPoint) {
    if (!m_bFocus) {
        m_bFocus = true;
        // Focus is taken only if the widget did not have it. The switch to pressed runs
        // onPressStateChangedToPressed.
        setPressState(kUIPressStatePressed);
    }
    m_touchStartPos = touchPoint;
    if (m_pWidgetParent) m_pWidgetParent->notifyChildTouch(kUITouchHandleBegan, this, touchPoint);
    m_pushListener.fire(this);
}

void UIWidget::onTouchMoved(const CCPoint& touchPoint) {
    m_touchMovePos = touchPoint;
    // Focus follows whether the touch is still over the widget: moving off shows the normal state,
    // moving back shows pressed.
    setFocus(hitTest(touchPoint));
    if (m_pWidgetParent) m_pWidgetParent->notifyChildTouch(kUITouchHandleMoved, this, touchPoint);
    m_moveListener.fire(this);
}

void UIWidget::onTouchEnded(const CCPoint& touchPoint) {
    m_touchEndPos = touchPoint;
    // Ending while still focused fires the release listener. A touch that had moved off fires
    // cancel instead.
    const bool hadFocus = m_bFocus;
    if (hadFocus) {
        m_bFocus = false;
        setPressState(kUIPressStateNormal);
    }
    if (m_pWidgetParent) m_pWidgetParent->notifyChildTouch(kUITouchHandleEnded, this, touchPoint);
    (hadFocus ? m_releaseListener : m_cancelListener).fire(this);
}

void UIWidget::onTouchCancelled(const CCPoint&) {
    // The touch is over: nothing may stay focused for a touch that never ends.
    m_bFocus = false;
    // No listener fires and the parent is not told.
    setPressState(kUIPressStateNormal);
}

void UIWidget::notifyChildTouch(int handleState, UIWidget* sender, const CCPoint& touchPoint) {
    // The base widget forwards the notice to its parent, so it reaches each ancestor up to the
    // root.
    if (m_pWidgetParent) m_pWidgetParent->notifyChildTouch(handleState, sender, touchPoint);
}

bool UIWidget::isClippingEnabled() { return false; }

bool UIWidget::hitTest(const CCPoint& point) {
    // A widget is never hit once it has ended, or while it or any ancestor is hidden.
    return !m_bResourcesReleased && isAbsoluteVisible() && pointAtSelfBody(getValidNode(), point);
}

bool UIWidget::pointAtSelfBody(CCNode* node, const CCPoint& point) {
    if (!node) return false;
    const CCPoint local = node->convertToNodeSpace(point);
    const CCSize box = node->boundingBox().size;
    // Example: a bounding-box size of 100x40 accepts a local point (50,20) and rejects (-1,20).
    return local.x >= 0 && local.x <= box.width && local.y >= 0 && local.y <= box.height;
}

bool UIWidget::isInsideClippingAncestors(const CCPoint& point) {
    for (UIWidget* widget = this; widget->m_bCheckParentClipping && widget->m_pWidgetParent;
         widget = widget->m_pWidgetParent) {
        // The walk continues up only while each widget has the check flag. Every parent passed on
        // the way must also be hit by the point.
        if (!widget->m_pWidgetParent->hitTest(point)) return false;
    }
    return true;
}

void UIWidget::setCheckParentClipping(bool check) {
    m_bCheckParentClipping = check;
    forEachChildWidget(m_pChildren, [check](UIWidget* child) { child->setCheckParentClipping(check); });
}

CCNode* UIWidget::getValidNode() { return m_pRenderer; }

const CCSize& UIWidget::getContentSize() {
    CCNode* node = getValidNode();
    // Without a node, the result is a zero size.
    return node ? node->getContentSize() : CCSizeZero;
}

CCRect UIWidget::getRect() {
    CCNode* node = getValidNode();
    if (!node) return CCRectZero;
    const CCPoint world = m_pRenderer->convertToWorldSpace(CCPointZero);
    const float width = node->getContentSize().width * getAbsoluteScaleX();
    const float height = node->getContentSize().height * getAbsoluteScaleY();
    // Containers use the converted origin as their bottom-left corner. Other widgets shift it by
    // the anchor.
    if (m_WidgetType == kUIWidgetTypeContainer) return CCRect(world.x, world.y, width, height);
    const CCPoint& anchor = node->getAnchorPoint();
    // Example: world (200,100), content 80x40 and absolute scale 0.5 give 40x20. With anchor
    // (0.5,0.5) the rect is (180,90,40,20).
    return CCRect(world.x - width * anchor.x, world.y - height * anchor.y, width, height);
}

CCRect UIWidget::getRelativeRect() {
    CCNode* node = getValidNode();
    if (!node) return CCRectZero;
    const CCPoint& position = m_pRenderer->getPosition();
    // The renderer's own scale and its position in the parent are used, not absolute values.
    const float width = node->getContentSize().width * m_pRenderer->getScaleX();
    const float height = node->getContentSize().height * m_pRenderer->getScaleY();
    if (m_WidgetType == kUIWidgetTypeContainer) return CCRect(position.x, position.y, width, height);
    const CCPoint& anchor = node->getAnchorPoint();
    return CCRect(position.x - width * anchor.x, position.y - height * anchor.y, width, height);
}

float UIWidget::getRelativeLeftPos() { return getRelativeRect().getMinX(); }
float UIWidget::getRelativeBottomPos() { return getRelativeRect().getMinY(); }
float UIWidget::getRelativeRightPos() { return getRelativeRect().getMaxX(); }
float UIWidget::getRelativeTopPos() { return getRelativeRect().getMaxY(); }

float UIWidget::getAbsoluteScaleX() {
    if (m_bScaleXDirty) {
        // The parent's cached value is reused. Example: renderer scale 2 under a parent with
        // absolute 0.5 gives 1.
        m_fAbsoluteScaleX = m_pRenderer->getScaleX() * (m_pWidgetParent ? m_pWidgetParent->getAbsoluteScaleX() : 1.0f);
        m_bScaleXDirty = false;
    }
    return m_fAbsoluteScaleX;
}

float UIWidget::getAbsoluteScaleY() {
    if (m_bScaleYDirty) {
        m_fAbsoluteScaleY = m_pRenderer->getScaleY() * (m_pWidgetParent ? m_pWidgetParent->getAbsoluteScaleY() : 1.0f);
        m_bScaleYDirty = false;
    }
    return m_fAbsoluteScaleY;
}

bool UIWidget::isAbsoluteVisible() {
    if (m_bVisibleDirty) {
        // The widget counts as visible only when it and every ancestor are visible.
        m_bAbsoluteVisible = m_bVisible && (!m_pWidgetParent || m_pWidgetParent->isAbsoluteVisible());
        m_bVisibleDirty = false;
    }
    return m_bAbsoluteVisible;
}

void UIWidget::markScaleDirty() {
    m_bScaleXDirty = m_bScaleYDirty = true;
    forEachChildWidget(m_pChildren, [](UIWidget* child) { child->markScaleDirty(); });
}

void UIWidget::markScaleXDirty() {
    m_bScaleXDirty = true;
    forEachChildWidget(m_pChildren, [](UIWidget* child) { child->markScaleXDirty(); });
}

void UIWidget::markScaleYDirty() {
    m_bScaleYDirty = true;
    forEachChildWidget(m_pChildren, [](UIWidget* child) { child->markScaleYDirty(); });
}

void UIWidget::markVisibleDirty() {
    m_bVisibleDirty = true;
    // Descendants depend on this widget's visibility, so they are marked as well.
    markChildrenVisibleDirty(true);
}

void UIWidget::markChildrenVisibleDirty(bool dirty) {
    forEachChildWidget(m_pChildren, [dirty](UIWidget* child) {
        child->m_bVisibleDirty = dirty;
        child->markChildrenVisibleDirty(dirty);
    });
}

void UIWidget::applyScaleFactor(float x, float y) {
    // The factor multiplies the current scale, for example 2 times 0.5 gives 1. Going through the
    // setters sets the dirty marks.
    setScaleX(x * m_pRenderer->getScaleX());
    setScaleY(y * m_pRenderer->getScaleY());
}

void UIWidget::setVisible(bool visible) {
    markVisibleDirty();
    m_bVisible = visible;
    m_pRenderer->setVisible(visible);
}

void UIWidget::setPosition(const CCPoint& position) { m_pRenderer->setPosition(position); }
const CCPoint& UIWidget::getPosition() { return m_pRenderer->getPosition(); }

void UIWidget::setAnchorPoint(const CCPoint& anchorPoint) {
    // The anchor is kept so that updateAnchorPoint can apply it to the renderer again.
    m_anchorPoint = anchorPoint;
    m_pRenderer->setAnchorPoint(anchorPoint);
}

void UIWidget::updateAnchorPoint() { setAnchorPoint(m_anchorPoint); }

void UIWidget::setScale(float scale) {
    m_pRenderer->setScale(scale);
    markScaleDirty();
}

void UIWidget::setScaleX(float scaleX) {
    m_pRenderer->setScaleX(scaleX);
    markScaleXDirty();
}

void UIWidget::setScaleY(float scaleY) {
    m_pRenderer->setScaleY(scaleY);
    markScaleYDirty();
}

float UIWidget::getScale() { return m_pRenderer->getScale(); }
float UIWidget::getScaleX() { return m_pRenderer->getScaleX(); }
float UIWidget::getScaleY() { return m_pRenderer->getScaleY(); }
void UIWidget::setRotation(float rotation) { m_pRenderer->setRotation(rotation); }
float UIWidget::getRotation() { return m_pRenderer->getRotation(); }
void UIWidget::setSkewX(float skewX) { m_pRenderer->setSkewX(skewX); }
float UIWidget::getSkewX() { return m_pRenderer->getSkewX(); }
void UIWidget::setSkewY(float skewY) { m_pRenderer->setSkewY(skewY); }
float UIWidget::getSkewY() { return m_pRenderer->getSkewY(); }

// A base widget has no flip: the setters are ignored and the getters return false.
void UIWidget::setFlipX(bool) {}
bool UIWidget::isFlipX() { return false; }
void UIWidget::setFlipY(bool) {}
bool UIWidget::isFlipY() { return false; }

void UIWidget::setColor(const CCColor3B& color) {
    if (m_pRendererRGBA) m_pRendererRGBA->setColor(color);
}

const CCColor3B& UIWidget::getColor() { return m_pRendererRGBA ? m_pRendererRGBA->getColor() : ccWHITE; }

void UIWidget::setOpacity(std::uint8_t opacity) {
    if (m_pRendererRGBA) m_pRendererRGBA->setOpacity(opacity);
}

std::uint8_t UIWidget::getOpacity() { return m_pRendererRGBA ? m_pRendererRGBA->getOpacity() : 0; }

bool UIWidget::isCascadeOpacityEnabled() {
    return m_pRendererRGBA && m_pRendererRGBA->isCascadeOpacityEnabled();
}

void UIWidget::setCascadeOpacityEnabled(bool enabled) {
    if (m_pRendererRGBA) m_pRendererRGBA->setCascadeOpacityEnabled(enabled);
}

bool UIWidget::isCascadeColorEnabled() { return m_pRendererRGBA && m_pRendererRGBA->isCascadeColorEnabled(); }

void UIWidget::setCascadeColorEnabled(bool enabled) {
    if (m_pRendererRGBA) m_pRendererRGBA->setCascadeColorEnabled(enabled);
}

void UIWidget::setBlendFunc(std::uint32_t source, std::uint32_t destination) {
    // Only renderers that implement the blend protocol change; other renderers ignore the call.
    if (auto* blending = dynamic_cast<CCBlendProtocol*>(m_pRenderer.get())) {
        blending->setBlendFunc({source, destination});
    }
}

CCAction* UIWidget::runAction(CCAction* action) { return m_pRenderer->runAction(action); }

void UIWidget::setActionManager(CCActionManager* actionManager) { m_pRenderer->setActionManager(actionManager); }

CCActionManager* UIWidget::getActionManager() { return m_pRenderer->getActionManager(); }

}  // namespace engine2d::extension
