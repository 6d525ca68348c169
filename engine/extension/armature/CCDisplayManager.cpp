#include "engine/extension/armature/CCDisplayManager.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCNode.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayData.h"
#include "engine/extension/armature/CCDisplayFactory.h"
#include "engine/extension/armature/CCSkin.h"
#include "engine/extension/armature/SpriteContainPoint.h"
#include "engine/graphics/CCSprite.h"

#include <utility>

namespace engine2d::extension {

CCDisplayManager* CCDisplayManager::create(CCBone* bone) {
    return ccCreateWith(new CCDisplayManager(), [bone](CCDisplayManager* manager) { return manager->init(bone); });
}

CCDisplayManager::~CCDisplayManager() {
    m_pDecoDisplayList.reset();  // before the render node leaves its parent
    if (m_pDisplayRenderNode) m_pDisplayRenderNode->removeFromParentAndCleanup(true);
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
    m_pDecoDisplayList.adopt(new CCArray());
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
    const int count = m_pDecoDisplayList ? static_cast<int>(m_pDecoDisplayList->count()) : 0;
    if (index >= count) {
        // A bone without displays is asked for display 0 by every key of its track: not worth a line.
        if (count > 0) {
            ccLog(LogLevel::Warning, "armature", "bone '%s' has no display %d (it has %d): the display stays",
                  m_pBone->getName().c_str(), index, count);
        }
        return;
    }
    m_bForceChangeDisplay = force;
    if (index < 0) index = -1;
    if (index == m_iDisplayIndex) return;
    m_iDisplayIndex = index;
    // No display at all: the render node goes too, or the armature would go on drawing it.
    setCurrentDecorativeDisplay(getDecorativeDisplayByIndex(index));
}

void CCDisplayManager::setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay) {
    if (m_pCurrentDecoDisplay) {
        if (CCColliderDetector* detector = m_pCurrentDecoDisplay->getColliderDetector()) detector->setActive(false);
    }
    m_pCurrentDecoDisplay = decoDisplay;
    if (decoDisplay) {
        if (CCColliderDetector* detector = decoDisplay->getColliderDetector()) detector->setActive(true);
    }

    // Held before the old node goes: the two may be the same node.
    CCRetained<CCNode> held(decoDisplay ? decoDisplay->getDisplay() : nullptr);
    if (m_pDisplayRenderNode) {
        if (dynamic_cast<CCArmature*>(m_pDisplayRenderNode.get())) m_pBone->setChildArmature(nullptr);
        m_pDisplayRenderNode->removeFromParentAndCleanup(true);
    }

    m_pDisplayRenderNode = std::move(held);
    CCNode* renderNode = m_pDisplayRenderNode;
    if (!renderNode) return;
    if (auto* armature = dynamic_cast<CCArmature*>(renderNode)) m_pBone->setChildArmature(armature);
    // A skin shown between an update and the draw is drawn where its bone is, not at the origin,
    // and every new display takes the colour the bone has now.
    if (auto* skin = dynamic_cast<CCSkin*>(renderNode)) skin->updateArmatureTransform();
    m_pBone->updateColor();
    renderNode->setVisible(m_bVisible);
}

void CCDisplayManager::setVisible(bool visible) {
    if (!m_pDisplayRenderNode) return;
    m_bVisible = visible;
    m_pDisplayRenderNode->setVisible(visible);
}

bool CCDisplayManager::containPoint(const CCPoint& point) {
    if (!m_bVisible) return false;
    auto* sprite = dynamic_cast<CCSprite*>(m_pDisplayRenderNode.get());
    if (!sprite) return false;
    CCPoint nodePoint;
    return isSpriteContainPoint(sprite, point, nodePoint);
}

bool CCDisplayManager::containPoint(float x, float y) { return containPoint(CCPoint(x, y)); }

CCRect CCDisplayManager::getBoundingBox() {
    return m_pDisplayRenderNode ? m_pDisplayRenderNode->boundingBox() : CCRectZero;
}

}  // namespace engine2d::extension
