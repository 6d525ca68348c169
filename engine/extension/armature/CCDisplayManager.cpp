#include "engine/extension/armature/CCDisplayManager.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayData.h"
#include "engine/extension/armature/CCDisplayFactory.h"

namespace engine2d::extension {

CCDisplayManager* CCDisplayManager::create(CCBone* bone) {
    return ccCreateWith(new CCDisplayManager(), [bone](CCDisplayManager* manager) { return manager->init(bone); });
}

CCDisplayManager::~CCDisplayManager() {
    if (m_pDecoDisplayList) m_pDecoDisplayList->release();
    if (m_pDisplayRenderNode) {
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }
}

bool CCDisplayManager::init(CCBone* bone) {
    m_pBone = bone;
    initDisplayList(bone->getBoneData());
    return true;
}

void CCDisplayManager::initDisplayList(CCBoneData* boneData) {
    // The entries go with the old list, so nothing of it may stay current.
    if (m_pCurrentDecoDisplay || m_pDisplayRenderNode) setCurrentDecorativeDisplay(nullptr);
    m_iDisplayIndex = -1;
    if (m_pDecoDisplayList) m_pDecoDisplayList->release();
    m_pDecoDisplayList = new CCArray();
    if (!boneData) return;
    for (CCObject* record : boneData->displayDataList) {
        CCDecorativeDisplay* decoDisplay = CCDecorativeDisplay::create();
        decoDisplay->setDisplayData(static_cast<CCDisplayData*>(record));
        CCDisplayFactory::createDisplay(m_pBone, decoDisplay);
        m_pDecoDisplayList->addObject(decoDisplay);
    }
}

CCDecorativeDisplay* CCDisplayManager::getDecorativeDisplayByIndex(int index) const {
    if (!m_pDecoDisplayList || index < 0 || index >= static_cast<int>(m_pDecoDisplayList->count())) return nullptr;
    return static_cast<CCDecorativeDisplay*>(m_pDecoDisplayList->objectAtIndex(static_cast<unsigned int>(index)));
}

void CCDisplayManager::changeDisplayByIndex(int index, bool force) {
    m_bForceChangeDisplay = force;
    if (index == m_iDisplayIndex) return;
    m_iDisplayIndex = index;

    // An index past the list shows nothing, as a negative one does.
    if (CCDecorativeDisplay* decoDisplay = getDecorativeDisplayByIndex(index)) {
        setCurrentDecorativeDisplay(decoDisplay);
    } else if (m_pDisplayRenderNode) {
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        setCurrentDecorativeDisplay(nullptr);
    }
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay) {
    m_pCurrentDecoDisplay = decoDisplay;
    CCNode* renderNode = decoDisplay ? decoDisplay->getDisplay() : nullptr;

    if (m_pDisplayRenderNode) {
        if (dynamic_cast<CCArmature*>(m_pDisplayRenderNode)) m_pBone->setChildArmature(nullptr);
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
        m_pDisplayRenderNode->release();
    }

    m_pDisplayRenderNode = renderNode;
    if (!renderNode) return;
    if (auto* armature = dynamic_cast<CCArmature*>(renderNode)) m_pBone->setChildArmature(armature);
    renderNode->retain();
    renderNode->setVisible(m_bVisible);
}

void CCDisplayManager::setVisible(bool visible) {
    if (!m_pDisplayRenderNode) return;
    m_bVisible = visible;
    m_pDisplayRenderNode->setVisible(visible);
}

CCRect CCDisplayManager::getBoundingBox() {
    return m_pDisplayRenderNode ? m_pDisplayRenderNode->boundingBox() : CCRectZero;
}

}  // namespace engine2d::extension
