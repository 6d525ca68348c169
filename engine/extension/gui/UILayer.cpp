/*
 * Builds and runs the layer that hosts a widget tree. init creates the root widget, attaches its
 * renderer as the layer's node child, then makes the input manager on that root and an empty
 * update list. The destructor ends the tree first, while the manager and list still exist. Touch
 * callbacks go to the input manager while the layer holds itself, and update steps a held copy of
 * the update list.
 */
#include "engine/extension/gui/UILayer.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIInputManager.h"
#include "engine/extension/gui/UIRootWidget.h"

#include <vector>

namespace engine2d::extension {

UILayer::UILayer() = default;

UILayer::~UILayer() {
    // The tree leaves the update list and the input manager on its way out, so both still exist.
    // Ending the tree gives up the layer's reference to it.
    if (UIRootWidget* root = m_pRootWidget.detach()) root->removeFromParentAndCleanup(true);
    // Emptying the list releases the widgets it still retains.
    if (m_pUpdateWidgets) m_pUpdateWidgets->removeAllObjects();
}

UILayer* UILayer::create() {
    return ccCreateWith(new UILayer(), [](UILayer* layer) { return layer->init(); });
}

bool UILayer::init() {
    // A second init on the same layer fails instead of making another root.
    if (!CCLayer::init() || m_pRootWidget) return false;
    m_pRootWidget.adopt(UIRootWidget::create());
    if (!m_pRootWidget) return false;
    m_pRootWidget->setUILayer(this);
    // Only the root's renderer becomes a node child; the widget itself is kept through
    // m_pRootWidget.
    addChild(m_pRootWidget->getRenderer());
    m_pInputManager = std::make_unique<UIInputManager>();
    m_pInputManager->setRootWidget(m_pRootWidget);
    m_pUpdateWidgets.reset(CCArray::create());
    return true;
}

void UILayer::update(float dt) {
    // Over a held copy: an update may end widgets or change the list.
    std::vector<CCRetained<UIWidget>> widgets;
    widgets.reserve(m_pUpdateWidgets->count());
    for (CCObject* object : *m_pUpdateWidgets) widgets.emplace_back(static_cast<UIWidget*>(object));
    for (UIWidget* widget : widgets) {
        // Widgets whose resources were released earlier in this pass are skipped.
        if (!widget->isResourcesReleased()) widget->update(dt);
    }
}

void UILayer::setVisible(bool visible) {
    CCLayer::setVisible(visible);
    if (m_pRootWidget) m_pRootWidget->setVisible(visible);
}

void UILayer::onEnter() {
    // One-by-one mode delivers touches to touchBegan, touchMoved, touchEnded and touchCancelled
    // one at a time.
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCLayer::onEnter();
}

void UILayer::onEnterFinished() { CCLayer::onEnterFinished(); }

void UILayer::onExit() {
    setTouchEnabled(false);
    CCLayer::onExit();
}

bool UILayer::touchBegan(CCTouch* touch, CCEvent*) {
    // A layer whose init stopped before the input manager existed claims no touches.
    if (!m_pInputManager) return false;
    // Held through the callback: a listener may remove the layer from the scene.
    const CCScopedHold hold(this);
    // The manager's answer decides the claim, so a touch is claimed only when a widget took it.
    return m_pInputManager->onTouchBegan(touch);
}

void UILayer::touchMoved(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    const CCScopedHold hold(this);
    m_pInputManager->onTouchMoved(touch);
}

void UILayer::touchEnded(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    const CCScopedHold hold(this);
    m_pInputManager->onTouchEnded(touch);
}

void UILayer::touchCancelled(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    const CCScopedHold hold(this);
    m_pInputManager->onTouchCancelled(touch);
}

void UILayer::clear() {
    // The root stays, so the layer can take new widgets after clearing.
    if (m_pRootWidget) m_pRootWidget->removeAllChildrenAndCleanUp(true);
}

void UILayer::dispose() { removeFromParentAndCleanup(true); }

void UILayer::addWidget(UIWidget* widget) {
    if (m_pRootWidget) m_pRootWidget->addChild(widget);
}

UIWidget* UILayer::getWidgetByName(const char* name) {
    return m_pRootWidget ? UIHelper::findWidgetByName(m_pRootWidget, name) : nullptr;
}

void UILayer::addUpdateEnableWidget(UIWidget* widget) {
    // Duplicates are refused, so a widget is updated at most once per frame.
    if (widget && !m_pUpdateWidgets->containsObject(widget)) m_pUpdateWidgets->addObject(widget);
}

void UILayer::removeUpdateEnableWidget(UIWidget* widget) {
    if (widget) m_pUpdateWidgets->removeObject(widget);
}

}  // namespace engine2d::extension
