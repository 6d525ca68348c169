#include "engine/extension/gui/UINodeContainer.h"

#include "engine/core/CCNode.h"

namespace engine2d::extension {

UINodeContainer::UINodeContainer() { m_WidgetClass = kUIWidgetClassNodeContainer; }

// A container that never joined a tree ends without releaseResources.
UINodeContainer::~UINodeContainer() { dropNode(); }

UINodeContainer* UINodeContainer::create() {
    auto* container = new UINodeContainer();
    if (container->init()) return container;
    container->release();
    return nullptr;
}

void UINodeContainer::addNode(CCNode* node) {
    if (!node || node == m_pCCNode) return;
    node->retain();
    dropNode();
    m_pCCNode = node;
    m_pRenderer->addChild(node);
}

void UINodeContainer::dropNode() {
    if (!m_pCCNode) return;
    CCNode* node = m_pCCNode;
    m_pCCNode = nullptr;
    if (node->getParent() == m_pRenderer) node->removeFromParentAndCleanup(true);
    node->release();
}

void UINodeContainer::releaseResources() {
    UIWidget::releaseResources();
    dropNode();
}

}  // namespace engine2d::extension
