#include "engine/extension/armature/CCBone.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCDisplayFactory.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCTransformHelper.h"
#include "engine/extension/armature/CCTween.h"

#include <algorithm>
#include <vector>

namespace engine2d::extension {

namespace {

// A displayed channel (0-255) times a pose channel (0-255 in files), over 255.
std::uint8_t channel(std::uint8_t displayed, int pose) {
    return static_cast<std::uint8_t>(std::clamp(displayed * pose / 255, 0, 255));
}

}  // namespace

CCBone* CCBone::create(std::string_view name) {
    return ccCreateWith(new CCBone(), [name](CCBone* bone) { return bone->init(name); });
}

CCBone::~CCBone() {
    // Child bones may outlive this bone (their armature holds them too), and so may an armature
    // whose top bones hang under it: none of them may reach it any more.
    if (m_pChildBones) {
        for (CCObject* object : *m_pChildBones) {
            auto* child = static_cast<CCBone*>(object);
            child->m_pParentBone = nullptr;
            CCArmature* childArmature = child->getArmature();
            if (childArmature && childArmature->getParentBone() == this) childArmature->setParentBone(nullptr);
        }
    }
    // A player's tween list may still hold the tween: a complete tween never runs.
    if (m_pTween) m_pTween->stop();
}

bool CCBone::init() { return init(std::string_view()); }

bool CCBone::init(std::string_view name) {
    if (!CCNodeRGBA::init()) return false;
    if (!name.empty()) m_strName = name;
    // So that a colour or opacity set on the bone itself reaches its display too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    m_pTweenData.adopt(new CCFrameData());
    m_pTween.adopt(new CCTween());
    m_pTween->init(this);
    m_pDisplayManager.adopt(new CCDisplayManager());
    m_pDisplayManager->init(this);
    return true;
}

void CCBone::setBoneData(CCBoneData* boneData) {
    m_pBoneData.reset(boneData);
    if (boneData) {
        m_strName = boneData->name;
        setZOrderNoReorder(boneData->zOrder);
    }
    m_pDisplayManager->initDisplayList(boneData);
}

void CCBone::setArmature(CCArmature* armature) {
    m_pArmature = armature;
    m_pTween->setAnimation(armature ? armature->getAnimation() : nullptr);
}

void CCBone::setChildArmature(CCArmature* armature) { m_pChildArmature.reset(armature); }

void CCBone::setDisplayManager(CCDisplayManager* displayManager) {
    m_pDisplayManager.reset(displayManager);
}

bool CCBone::usesRelativePose() const {
    const CCArmatureData* armatureData = m_pArmature ? m_pArmature->getArmatureData() : nullptr;
    return m_pBoneData && armatureData && armatureData->dataVersion >= kRelativePoseVersion;
}

void CCBone::update(float dt) {
    if (m_pParentBone) m_bBoneTransformDirty = m_bBoneTransformDirty || m_pParentBone->isTransformDirty();

    if (m_bBoneTransformDirty) {
        // The pose is combined into a copy: the tween data keeps the tween's own values, so a
        // bone whose tween has not written this frame stays exactly where it was.
        const CCBaseData* pose = m_pTweenData;
        if (usesRelativePose()) {
            m_combinedPose.copy(m_pTweenData);
            CCTransformHelper::nodeConcat(m_combinedPose, *m_pBoneData);
            m_combinedPose.scaleX -= 1.0f;  // the two scales combine additively
            m_combinedPose.scaleY -= 1.0f;
            pose = &m_combinedPose;
        }
        CCTransformHelper::nodeToMatrix(*pose, m_tWorldTransform);
        m_tWorldTransform = CCAffineTransformConcat(nodeToParentTransform(), m_tWorldTransform);
        if (m_pParentBone) m_tWorldTransform = CCAffineTransformConcat(m_tWorldTransform, m_pParentBone->m_tWorldTransform);
    }

    const bool displayDirty = m_bBoneTransformDirty || (m_pArmature && m_pArmature->isTransformDirty());
    CCDisplayFactory::updateDisplay(this, m_pDisplayManager->getCurrentDecorativeDisplay(), dt, displayDirty);

    if (m_pChildBones) {
        // By index, each child held for its turn: a slot reached from a child armature's
        // movement may change the list.
        for (unsigned int i = 0; i < m_pChildBones->count(); ++i) {
            auto* child = static_cast<CCBone*>(m_pChildBones->objectAtIndex(i));
            const CCScopedHold keepChild(child);
            child->update(dt);
        }
    }
    m_bBoneTransformDirty = false;
}

void CCBone::setZOrder(int zOrder) {
    if (zOrder != m_nZOrder) CCNodeRGBA::setZOrder(zOrder);
}

CCAffineTransform CCBone::nodeToWorldTransform() {
    if (!m_pArmature) return m_tWorldTransform;
    return CCAffineTransformConcat(m_tWorldTransform, m_pArmature->nodeToWorldTransform());
}

void CCBone::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCBone::updateDisplayedColor(const CCColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCBone::updateColor() {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pDisplayManager->getDisplayRenderNode());
    if (!rgba) return;
    rgba->setColor(CCColor3B{channel(m_displayedColor.r, m_pTweenData->r), channel(m_displayedColor.g, m_pTweenData->g),
                             channel(m_displayedColor.b, m_pTweenData->b)});
    rgba->setOpacity(channel(m_displayedOpacity, m_pTweenData->a));
}

void CCBone::updateZOrder() {
    int zOrder = m_pTweenData->zOrder;
    if (usesRelativePose()) zOrder += m_pBoneData->zOrder;
    setZOrder(zOrder);
}

void CCBone::changeDisplayByIndex(int index, bool force) { m_pDisplayManager->changeDisplayByIndex(index, force); }

void CCBone::addChildBone(CCBone* child) {
    if (!m_pChildBones) {
        m_pChildBones.adopt(new CCArray());
        m_pChildBones->initWithCapacity(4);
    }
    if (m_pChildBones->containsObject(child)) return;
    m_pChildBones->addObject(child);
    child->setParentBone(this);
}

void CCBone::removeChildBone(CCBone* child, bool recursive) {
    if (!m_pChildBones || !m_pChildBones->containsObject(child)) return;
    const CCScopedHold keepChild(child);
    if (recursive && child->m_pChildBones) {
        std::vector<CCBone*> grandchildren;
        for (CCObject* object : *child->m_pChildBones) grandchildren.push_back(static_cast<CCBone*>(object));
        for (CCBone* grandchild : grandchildren) child->removeChildBone(grandchild, true);
    }
    child->setParentBone(nullptr);
    child->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    m_pChildBones->removeObject(child);
}

void CCBone::removeFromParent(bool recursive) {
    if (m_pParentBone) m_pParentBone->removeChildBone(this, recursive);
}

}  // namespace engine2d::extension
