#include "engine/extension/gui/UILayer.h"

#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIInputManager.h"
#include "engine/extension/gui/UIRootWidget.h"

#include <vector>

namespace engine2d::extension {

namespace {

// Holds the layer through a touch callback: a listener may remove it from the scene.
class LayerHold {
public:
    explicit LayerHold(CCObject* layer) : m_layer(layer) { m_layer->retain(); }
    ~LayerHold() { m_layer->release(); }
    LayerHold(const LayerHold&) = delete;
    LayerHold& operator=(const LayerHold&) = delete;

private:
    CCObject* m_layer;
};

}  // namespace

UILayer::UILayer() = default;

UILayer::~UILayer() {
    // The tree leaves the update list and the input manager on its way out, so both still exist.
    if (m_pRootWidget) m_pRootWidget->removeFromParentAndCleanup(true);
    if (m_pUpdateWidgets) {
        m_pUpdateWidgets->removeAllObjects();
        m_pUpdateWidgets->release();
    }
}

UILayer* UILayer::create() {
    return ccCreateWith(new UILayer(), [](UILayer* layer) { return layer->init(); });
}

bool UILayer::init() {
    if (!CCLayer::init() || m_pRootWidget) return false;
    m_pRootWidget = UIRootWidget::create();
    if (!m_pRootWidget) return false;
    m_pRootWidget->setUILayer(this);
    addChild(m_pRootWidget->getRenderer());
    m_pInputManager = std::make_unique<UIInputManager>();
    m_pInputManager->setRootWidget(m_pRootWidget);
    m_pUpdateWidgets = CCArray::create();
    m_pUpdateWidgets->retain();
    return true;
}

void UILayer::update(float dt) {
    // Over a held copy: an update may end widgets or change the list.
    std::vector<UIWidget*> widgets;
    widgets.reserve(m_pUpdateWidgets->count());
    for (CCObject* object : *m_pUpdateWidgets) {
        object->retain();
        widgets.push_back(static_cast<UIWidget*>(object));
    }
    for (UIWidget* widget : widgets) {
        if (!widget->isResourcesReleased()) widget->update(dt);
    }
    for (UIWidget* widget : widgets) widget->release();
}

void UILayer::setVisible(bool visible) {
    CCLayer::setVisible(visible);
    if (m_pRootWidget) m_pRootWidget->setVisible(visible);
}

void UILayer::onEnter() {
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
    if (!m_pInputManager) return false;
    LayerHold hold(this);
    return m_pInputManager->onTouchBegan(touch);
}

void UILayer::touchMoved(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    LayerHold hold(this);
    m_pInputManager->onTouchMoved(touch);
}

void UILayer::touchEnded(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    LayerHold hold(this);
    m_pInputManager->onTouchEnded(touch);
}

void UILayer::touchCancelled(CCTouch* touch, CCEvent*) {
    if (!m_pInputManager) return;
    LayerHold hold(this);
    m_pInputManager->onTouchCancelled(touch);
}

void UILayer::clear() {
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
    if (widget && !m_pUpdateWidgets->containsObject(widget)) m_pUpdateWidgets->addObject(widget);
}

void UILayer::removeUpdateEnableWidget(UIWidget* widget) {
    if (widget) m_pUpdateWidgets->removeObject(widget);
}

}  // namespace engine2d::extension
