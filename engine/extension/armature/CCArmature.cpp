/*
 * Builds and draws an armature node. init looks up the armature and animation records in the
 * shared data manager, creates one bone per bone record with parents created first, and poses each
 * bone at the first movement's first key frame. Every bone is kept by name in the bone dictionary
 * and as a node child. It is also kept under its parent bone, in the top bone list, or under the
 * bone that shows this armature. update advances the animation, then each top bone. draw collects
 * skin quads in the skins' texture atlas and flushes it whenever the atlas changes or a
 * self-drawing node comes between; a child armature keeps filling its parent's atlas.
 */
#include "engine/extension/armature/CCArmature.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCGridPass.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCSkin.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/ccGLStateCache.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine2d::extension {

namespace {

// The name given when init receives an empty name; new empty records are stored under it.
constexpr const char* kEmptyArmatureName = "new_armature";
constexpr float kDegreesToRadians = 0.01745329252f;
// The capacity an atlas grows to from empty: max(4, 0 * 2) gives 4.
constexpr unsigned int kFirstAtlasCapacity = 4;  // quads

// The first movement's first key frame for the bone, or null.
CCFrameData* firstKeyOf(const CCMovementData* movement, const std::string& boneName) {
    // A null movement, a missing track or an empty track all give null, so getFrameData(0) only
    // runs when at least one frame exists.
    const CCMovementBoneData* track = movement ? movement->getMovementBoneData(boneName) : nullptr;
    return track && track->frameList.count() > 0 ? track->getFrameData(0) : nullptr;
}

}  // namespace

// Both create overloads differ only in which init they run on the new armature.
CCArmature* CCArmature::create(std::string_view name) {
    return ccCreateWith(new CCArmature(), [name](CCArmature* armature) { return armature->init(name); });
}

CCArmature* CCArmature::create(std::string_view name, CCBone* parentBone) {
    return ccCreateWith(new CCArmature(),
                        [name, parentBone](CCArmature* armature) { return armature->init(name, parentBone); });
}

// Bones still held elsewhere are cut loose here, so none keeps a pointer to this armature after it
// is gone.
CCArmature::~CCArmature() { releaseBones(); }

void CCArmature::releaseBones() {
    if (m_pBoneDic) {
        // Bones may outlive their armature (a child armature's top bones are held by the bone
        // that shows it, game code may hold any): they must not reach it any more.
        for (CCDictElement* element : *m_pBoneDic) {
            auto* bone = static_cast<CCBone*>(element->getObject());
            // Only the bones hung directly on the showing bone are taken off it, which are the top
            // bones of a child armature.
            if (m_pParentBone && bone->getParentBone() == m_pParentBone) m_pParentBone->removeChildBone(bone, false);
            // A bone already moved to another armature keeps that armature.
            if (bone->getArmature() == this) bone->setArmature(nullptr);
        }
        m_pBoneDic.reset();
    }
    m_pTopBoneList.reset();
}

bool CCArmature::init() { return init(std::string_view()); }

bool CCArmature::init(std::string_view name, CCBone* parentBone) {
    m_pParentBone = parentBone;
    return init(name);
}

// init may run again on a live armature. The old children and bones go first, so a rebuild does
// not mix old and new bones.
bool CCArmature::init(std::string_view name) {
    removeAllChildren();
    releaseBones();
    m_pBoneDic.adopt(new CCDictionary());
    m_pTopBoneList.adopt(new CCArray());
    auto* animation = new CCArmatureAnimation();
    // The animation is initialised with this armature before it is set.
    animation->init(this);
    setAnimation(animation);
    animation->release();

    m_sBlendFunc = {1, 771};
    m_strName = name;

    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    if (!m_strName.empty()) {
        CCArmatureData* armatureData = manager->getArmatureData(m_strName);
        // With no armature record, init fails after the bone dictionary and animation are already
        // reset, and nothing is scheduled.
        if (!armatureData) {
            ccLog(LogLevel::Warning, "armature", "cannot create armature '%s': no armature data of that name is loaded",
                  m_strName.c_str());
            return false;
        }
        setArmatureData(armatureData);
        CCAnimationData* animationData = manager->getAnimationData(m_strName);
        // Missing animation data only warns. The bones are still built, but without a first pose.
        if (!animationData) {
            ccLog(LogLevel::Warning, "armature", "armature '%s' has no animation data: it plays no movement",
                  m_strName.c_str());
        }
        m_pAnimation->setAnimationData(animationData);

        // The first movement is the first name added to the animation data, not the first in
        // dictionary order.
        const CCMovementData* firstMovement = animationData && !animationData->movementNames.empty()
                                                  ? animationData->getMovement(animationData->movementNames.front())
                                                  : nullptr;
        for (CCDictElement* element : armatureData->boneDataDic) {
            // createBone returns a bone already made as an ancestor of an earlier bone, so no bone
            // is created twice.
            CCBone* bone = createBone(element->getStrKey());
            if (!bone) continue;
            // Bones start at the first movement's first pose.
            if (CCFrameData* firstKey = firstKeyOf(firstMovement, bone->getName())) {
                bone->getTweenData()->copy(firstKey);
                bone->changeDisplayByIndex(firstKey->displayIndex, false);
            }
        }
        // The first update applies the poses and places the displays, and only then is the
        // bounding box measured for the offset point.
        update(0.0f);
        updateOffsetPoint();
    } else {
        m_strName = kEmptyArmatureName;
        auto* armatureData = new CCArmatureData();
        armatureData->name = m_strName;
        // The empty records are placed in the shared manager under the default name, so other
        // armatures can find them by that name.
        manager->addArmatureData(m_strName, armatureData);
        setArmatureData(armatureData);
        armatureData->release();
        auto* animationData = new CCAnimationData();
        animationData->name = m_strName;
        manager->addAnimationData(m_strName, animationData);
        m_pAnimation->setAnimationData(animationData);
        animationData->release();
    }

    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    // The update is unscheduled first, so an armature rebuilt as a child drops an update it
    // scheduled as a top armature.
    unscheduleUpdate();
    // A child armature is never in the node tree: the bone showing it drives it, and a
    // scheduled update would only keep it alive for ever.
    if (!m_pParentBone) scheduleUpdate();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void CCArmature::setAnimation(CCArmatureAnimation* animation) { m_pAnimation.reset(animation); }

void CCArmature::setArmatureData(CCArmatureData* armatureData) { m_pArmatureData.reset(armatureData); }

// Each outside call starts with an empty chain of pending bones.
CCBone* CCArmature::createBone(std::string_view boneName) {
    std::vector<std::string_view> pending;
    return createBone(boneName, pending);
}

// pending holds the bones whose creation is waiting on a parent. For example, if A's parent is B
// and B's parent is A, createBone(A) pushes A, then createBone(B) finds A pending and makes B a
// top bone, and A is then added under B.
CCBone* CCArmature::createBone(std::string_view boneName, std::vector<std::string_view>& pending) {
    if (CCBone* existing = getBone(boneName)) return existing;
    CCBoneData* boneData = m_pArmatureData ? m_pArmatureData->getBoneData(boneName) : nullptr;
    if (!boneData) {
        ccLog(LogLevel::Warning, "armature", "armature '%s' cannot create bone '%.*s': its data has no such bone",
              m_strName.c_str(), static_cast<int>(boneName.size()), boneName.data());
        return nullptr;
    }

    // Parents first. A chain of parents that comes back to a bone on its way leaves the bone
    // that closes it at the top.
    std::string_view parentName = boneData->parentName;
    if (std::find(pending.begin(), pending.end(), parentName) != pending.end() || parentName == boneName) {
        ccLog(LogLevel::Warning, "armature", "armature '%s': bone '%s' and its parents form a loop; it stays a top bone",
              m_strName.c_str(), boneData->name.c_str());
        parentName = {};
    }
    if (!parentName.empty()) {
        pending.push_back(boneName);
        createBone(parentName, pending);
        pending.pop_back();
    }

    // The bone is added to the tree before its data is set, and then its display is changed to
    // index -1.
    CCBone* bone = CCBone::create(boneName);
    addBone(bone, parentName);
    bone->setBoneData(boneData);
    bone->getDisplayManager()->changeDisplayByIndex(-1, false);
    return bone;
}

void CCArmature::addBone(CCBone* bone, std::string_view parentName) {
    assert(bone && !bone->getName().empty() && "CCArmature::addBone: the bone must have a name");
    // The parent is looked up only among this armature's bones. An unknown parent makes the bone a
    // top bone, or hangs it on the bone that shows this armature.
    CCBone* parent = parentName.empty() ? nullptr : getBone(parentName);
    if (parent) {
        parent->addChildBone(bone);
    } else if (m_pParentBone) {
        m_pParentBone->addChildBone(bone);
    } else {
        m_pTopBoneList->addObject(bone);
    }
    bone->setArmature(this);
    m_pBoneDic->setObject(bone, bone->getName());
    addChild(bone);
}

CCBone* CCArmature::getBone(std::string_view name) const {
    if (!m_pBoneDic || name.empty()) return nullptr;
    return static_cast<CCBone*>(m_pBoneDic->objectForKey(name));
}

void CCArmature::changeBoneParent(CCBone* bone, std::string_view parentName) {
    // The hold keeps the bone alive while its old parent's child list drops it, since that list
    // may hold the last reference.
    const CCScopedHold keepBone(bone);
    if (CCBone* oldParent = bone->getParentBone()) {
        oldParent->getChildBones()->removeObject(bone);
        bone->setParentBone(nullptr);
    }
    // With an empty name, the bone stays detached from every parent and the top list is not
    // touched.
    if (parentName.empty()) return;
    if (CCBone* parent = getBone(parentName)) {
        parent->addChildBone(bone);
        if (m_pTopBoneList->containsObject(bone)) m_pTopBoneList->removeObject(bone);
    } else if (!m_pTopBoneList->containsObject(bone)) {
        m_pTopBoneList->addObject(bone);
    }
}

void CCArmature::removeBone(CCBone* bone, bool recursive) {
    // The hold lasts through removeChild, which may drop the last reference the armature keeps.
    const CCScopedHold keepBone(bone);
    bone->setArmature(nullptr);
    bone->removeFromParent(recursive);
    if (m_pTopBoneList->containsObject(bone)) m_pTopBoneList->removeObject(bone);
    // The name entry is erased only when it maps to this bone, so another bone of the same name
    // stays registered.
    if (getBone(bone->getName()) == bone) m_pBoneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
}

void CCArmature::update(float dt) {
    // A movement slot may release this armature or rebuild it while it updates.
    const CCScopedHold keepAlive(this);
    m_pAnimation->update(dt);
    // The count is read again on each pass, so bones added or removed while the top bones update
    // do not read past the end.
    for (unsigned int i = 0; i < m_pTopBoneList->count(); ++i) {
        auto* bone = static_cast<CCBone*>(m_pTopBoneList->objectAtIndex(i));
        const CCScopedHold keepBone(bone);
        bone->update(dt);
    }
    // The flag is cleared only after every bone has updated, so the bones see a transform that
    // nodeToParentTransform recomputed since the last update.
    m_bArmatureTransformDirty = false;
}

CCAffineTransform CCArmature::nodeToParentTransform() {
    if (!m_bTransformDirty) return m_sTransform;
    m_bArmatureTransformDirty = true;

    // The offset point, turned and scaled with the node, moves the translation; an additional
    // transform applies after the node's own and so turns the offset too.
    float cx = 1.0f, sx = 0.0f, cy = 1.0f, sy = 0.0f;
    if (m_fRotationX != 0.0f || m_fRotationY != 0.0f) {
        cx = std::cos(m_fRotationX * kDegreesToRadians);
        sx = std::sin(-m_fRotationX * kDegreesToRadians);
        cy = std::cos(m_fRotationY * kDegreesToRadians);
        sy = std::sin(-m_fRotationY * kDegreesToRadians);
    }
    float dx = m_fScaleX * cy * m_obOffsetPoint.x - m_fScaleY * sx * m_obOffsetPoint.y;
    float dy = m_fScaleX * sy * m_obOffsetPoint.x + m_fScaleY * cx * m_obOffsetPoint.y;
    if (m_bAdditionalTransformDirty) {
        // Only the linear part a, b, c, d of the extra transform turns the offset; its translation
        // is not added here.
        const CCAffineTransform& t = m_sAdditionalTransform;
        const float x = dx;
        dx = x * t.a + dy * t.c;
        dy = x * t.b + dy * t.d;
    }

    // The base builds the node's own transform, and the turned offset is then added to its
    // translation.
    CCNodeRGBA::nodeToParentTransform();
    m_sTransform.tx += dx;
    m_sTransform.ty += dy;
    return m_sTransform;
}

// Takes the union of the bones' display boxes; other children are skipped. With no bones it
// returns a zero rect at the origin. For example, boxes (0, 0, 10, 10) and (-5, 2, 4, 20) give
// (-5, 0, 15, 22).
CCRect CCArmature::boundingBox() {
    bool first = true;
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    if (m_pChildren) {
        for (CCObject* child : *m_pChildren) {
            auto* bone = dynamic_cast<CCBone*>(child);
            if (!bone) continue;
            const CCRect box = bone->getDisplayManager()->getBoundingBox();
            if (first) {
                minX = box.getMinX();
                minY = box.getMinY();
                maxX = box.getMaxX();
                maxY = box.getMaxY();
                first = false;
            } else {
                minX = std::min(minX, box.getMinX());
                minY = std::min(minY, box.getMinY());
                maxX = std::max(maxX, box.getMaxX());
                maxY = std::max(maxY, box.getMaxY());
            }
        }
    }
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

void CCArmature::updateOffsetPoint() {
    const CCRect box = boundingBox();
    setContentSize(box.size);
    // The offset moves the box's corner to the node origin. An origin of (-5, 0) with size (15,
    // 22) gives offset (5, 0) and anchor (1/3, 0).
    m_obOffsetPoint = CCPoint(-box.origin.x, -box.origin.y);
    m_bTransformDirty = m_bInverseDirty = true;
    // A box with zero width or height keeps the old anchor, which avoids a division by zero.
    if (box.size.width != 0.0f && box.size.height != 0.0f) {
        setAnchorPoint(CCPoint(m_obOffsetPoint.x / box.size.width, m_obOffsetPoint.y / box.size.height));
    }
}

// Children are never visited one by one; draw walks them, so the bones are drawn only as part of
// the armature.
void CCArmature::visit() {
    if (!m_bVisible) return;
    const CCGridPass pass(this);
    transform();
    sortAllChildren();
    draw();
    m_uOrderOfArrival = 0;
}

// This is called again after any node that draws itself, since that node may leave another program
// or blend function in place.
void CCArmature::setUpDrawState() {
    ccGLEnable(m_eGLServerState);
    if (m_pShaderProgram) {
        m_pShaderProgram->use();
        m_pShaderProgram->setUniformsForBuiltins();
    }
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
}

// The atlas is emptied after drawing, so the same quads are not drawn again at the next flush.
void CCArmature::flushTextureAtlas() {
    if (!m_pTextureAtlas) return;
    m_pTextureAtlas->drawQuads();
    m_pTextureAtlas->removeAllQuads();
}

void CCArmature::draw() {
    // A child armature draws inside its parent's draw, which has set the state up and hands
    // over the atlas it is filling.
    if (!m_pParentBone) setUpDrawState();

    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i) {
        auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
        if (auto* bone = dynamic_cast<CCBone*>(child)) {
            CCNode* renderNode = bone->getDisplayManager()->getDisplayRenderNode();
            // A bone with no render node is skipped. A failed display stops the whole draw, and a
            // top armature then lets go of the atlas.
            if (renderNode && !drawBoneDisplay(renderNode)) {
                if (!m_pParentBone) m_pTextureAtlas = nullptr;
                return;
            }
        } else {
            flushTextureAtlas();
            child->visit();
            setUpDrawState();
        }
    }

    // With a batch node, or inside a parent's draw, the pending quads and the atlas are left where
    // they are.
    if (m_pTextureAtlas && !m_pBatchNode && !m_pParentBone) {
        flushTextureAtlas();
        // Not kept past the draw: the next one starts afresh.
        m_pTextureAtlas = nullptr;
    }
}

bool CCArmature::drawBoneDisplay(CCNode* renderNode) {
    if (auto* skin = dynamic_cast<CCSkin*>(renderNode)) {
        CCTextureAtlas* atlas = skin->getTextureAtlas();
        // Quads from another atlas are drawn first, so each atlas draws only its own quads.
        if (m_pTextureAtlas && m_pTextureAtlas != atlas) flushTextureAtlas();
        m_pTextureAtlas = atlas;
        if (!atlas) return true;  // an image-less skin draws nothing
        // A full atlas doubles its capacity, and one with none grows to 4. For example, capacity 8
        // holding 8 quads grows to 16.
        if (atlas->getCapacity() == atlas->getTotalQuads() &&
            !atlas->resizeCapacity(std::max(kFirstAtlasCapacity, atlas->getCapacity() * 2))) {
            ccLog(LogLevel::Error, "armature", "armature '%s': no memory for more quads; the draw stops",
                  m_strName.c_str());
            return false;
        }
        skin->updateTransform();
    } else if (auto* childArmature = dynamic_cast<CCArmature*>(renderNode)) {
        // The child goes on filling the atlas being filled here (drawing it first when its own
        // quads need another), and what it leaves pending is drawn from here on.
        childArmature->setTextureAtlas(m_pTextureAtlas);
        childArmature->draw();
        m_pTextureAtlas = childArmature->getTextureAtlas();
        childArmature->setTextureAtlas(nullptr);
    } else {
        // A node that draws itself (a particle system): pending quads go first.
        flushTextureAtlas();
        renderNode->visit();
        setUpDrawState();
    }
    return true;
}

void CCArmature::setBody(cpBody* body) {
    // Setting the same body again changes nothing and skips the walk over the detectors.
    if (body == m_pBody) return;
    // The old body's user data is cleared only if it still points to this armature.
    if (m_pBody && cpBodyGetUserData(m_pBody) == this) cpBodySetUserData(m_pBody, nullptr);
    m_pBody = body;
    if (body) cpBodySetUserData(body, this);

    // Every collider detector of every decorative display of every bone child gets the new body,
    // or null.
    for (unsigned int i = 0; m_pChildren && i < m_pChildren->count(); ++i) {
        auto* bone = dynamic_cast<CCBone*>(static_cast<CCNode*>(m_pChildren->objectAtIndex(i)));
        CCArray* entries = bone ? bone->getDisplayManager()->getDecorativeDisplayList() : nullptr;
        if (!entries) continue;
        for (CCObject* object : *entries) {
            CCColliderDetector* detector = static_cast<CCDecorativeDisplay*>(object)->getColliderDetector();
            if (detector) detector->setBody(body);
        }
    }
}

}  // namespace engine2d::extension
