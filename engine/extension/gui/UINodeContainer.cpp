#include "engine/extension/gui/UINodeContainer.h"

#include "engine/core/CCNode.h"

#include <utility>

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
    CCRetained<CCNode> held(node);  // dropping the old node may end the last other reference
    dropNode();
    m_pCCNode = std::move(held);
    m_pRenderer->addChild(node);
}

void UINodeContainer::dropNode() {
    const CCRetained<CCNode> node(std::move(m_pCCNode));  // the field is empty before the node leaves
    if (node && node->getParent() == m_pRenderer) node->removeFromParentAndCleanup(true);
}

void UINodeContainer::releaseResources() {
    UIWidget::releaseResources();
    dropNode();
}

}  // namespace engine2d::extension
