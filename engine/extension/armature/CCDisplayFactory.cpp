/*
 * Builds and refreshes the node behind a bone's display entry. createDisplay reads the entry's
 * record and picks a builder by its displayType, and the builder stores the node on the entry: a
 * skin, a child armature or a particle system. Skins also get a collider detector when their
 * texture has contours. updateDisplay runs on each bone update, chooses what to do by the node's
 * runtime type, and only then moves the collider. The record must be set on the entry before
 * createDisplay, and the sprite and armature builders look records and atlases up in the shared
 * data manager and sprite frame helper.
 */
#include "engine/extension/armature/CCDisplayFactory.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCColliderDetector.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"
#include "engine/extension/armature/CCParticleDisplayData.h"
#include "engine/extension/armature/CCSkin.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/extension/armature/CCTextureData.h"
#include "engine/extension/armature/CCTransformHelper.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCTextureAtlas.h"

#include <string>

namespace engine2d::extension {

namespace {

// Whether an armature made from that record already encloses the bone: showing it there would
// build armatures inside each other for ever.
bool enclosedBy(CCBone* bone, const CCArmatureData* armatureData) {
    // Walks outward: the bone's armature, then the armature of that armature's parent bone, and so
    // on until an armature has no parent bone. For a bone in B, where B hangs under a bone of A,
    // it checks B and then A.
    for (CCArmature* armature = bone->getArmature(); armature;) {
        if (armature->getArmatureData() == armatureData) return true;
        CCBone* parentBone = armature->getParentBone();
        armature = parentBone ? parentBone->getArmature() : nullptr;
    }
    return false;
}

// The frame name without its extension: exports name frames with or without ".png".
std::string withoutExtension(const std::string& name) {
    // Cuts at the last dot, so "hand.png" gives "hand" and "hand" stays "hand".
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The display node's transform in its armature's parent space, moved so that the contours,
// drawn around the image's pivot, land on the image.
CCAffineTransform colliderTransform(CCBone* bone, CCNode* display) {
    // The translation is replaced by the point where the anchor lands under t, so the contours'
    // local origin maps onto the image's pivot while rotation and scale are kept.
    CCAffineTransform t = display->nodeToParentTransform();
    const CCPoint pivot = CCPointApplyAffineTransform(display->getAnchorPointInPoints(), t);
    t.tx = pivot.x;
    t.ty = pivot.y;
    CCArmature* armature = bone->getArmature();
    // t is applied first and the armature's own transform second. Without an armature, the result
    // stays in armature space.
    return armature ? CCAffineTransformConcat(t, armature->nodeToParentTransform()) : t;
}

}  // namespace

void CCDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    // An entry without a record keeps whatever node it had, and nothing is built.
    const CCDisplayData* displayData = decoDisplay->getDisplayData();
    if (!displayData) return;
    switch (displayData->displayType) {
    case kDisplaySprite:
        createSpriteDisplay(bone, decoDisplay);
        break;
    case kDisplayArmature:
        createArmatureDisplay(bone, decoDisplay);
        break;
    case kDisplayParticle:
        // A record typed as particle but of another class builds no node, and neither does a
        // failed create.
        if (const auto* particleData = dynamic_cast<const CCParticleDisplayData*>(displayData)) {
            if (CCParticleSystemQuad* particles = CCParticleSystemQuad::create(particleData->plist.c_str())) {
                // The bone drives the emitter; scheduled, the scheduler would keep it for ever.
                particles->unscheduleUpdate();
                decoDisplay->setDisplay(particles);
            }
        }
        break;
    default:
        break;  // shader displays and unknown kinds build no node
    }
}

void CCDisplayFactory::createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    // A record that is not sprite data gives an empty name. Both "hand" and "hand.png" give the
    // name "hand" and the frame "hand.png".
    const auto* displayData = dynamic_cast<const CCSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string name = displayData ? withoutExtension(displayData->displayName) : std::string();
    const std::string frameName = name + ".png";

    // An empty name skips the frame lookup and makes a blank skin.
    CCSkin* skin = name.empty() ? CCSkin::create() : CCSkin::createWithSpriteFrameName(frameName.c_str());
    // When the frame is missing, the bone still gets a blank skin; if even that fails, the entry
    // gets no node and no detector.
    if (!skin) {
        ccLog(LogLevel::Warning, "armature", "bone '%s' shows an empty image: sprite frame '%s' is not loaded",
              bone->getName().c_str(), frameName.c_str());
        skin = CCSkin::create();
        if (!skin) return;
    }
    // The atlas of the sheet the helper loaded the frame from; frames that reached the cache
    // some other way share the atlas of their texture.
    CCSpriteFrameCacheHelper* sheets = CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper();
    CCTextureAtlas* atlas = name.empty() ? nullptr : sheets->getTextureAtlas(frameName.c_str());
    skin->setTextureAtlas(atlas ? atlas : sheets->getTextureAtlasWithTexture(skin->getTexture()));

    // Texture records are keyed by the name without its extension. Without a record, the skin
    // keeps its default anchor.
    CCTextureData* textureData =
        name.empty() ? nullptr : CCArmatureDataManager::sharedArmatureDataManager()->getTextureData(name);
    if (textureData) skin->setAnchorPoint(CCPoint(textureData->pivotX, textureData->pivotY));

    skin->setBone(bone);
    // With no armature, the skin data is left untouched. From kRelativePoseVersion on, the display
    // record's own skin data is used, and a record that is not sprite data gets default values,
    // which place the image at the bone.
    if (const CCArmature* armature = bone->getArmature()) {
        const CCArmatureData* armatureData = armature->getArmatureData();
        if (armatureData && armatureData->dataVersion >= kRelativePoseVersion) {
            const CCBaseData atTheBone;
            skin->setSkinData(displayData ? displayData->skinData : atTheBone);
        } else if (bone->getBoneData()) {
            // Older data places the image by the bone record's own values.
            skin->setSkinData(*bone->getBoneData());
        }
    }
    decoDisplay->setDisplay(skin);

    // A detector is only made when the texture record lists contours, so images without a record
    // never get one.
    if (textureData && textureData->contourDataList.count() > 0) {
        CCColliderDetector* detector = CCColliderDetector::create(bone);
        detector->addContourDataList(&textureData->contourDataList);
        decoDisplay->setColliderDetector(detector);
    }
}

void CCDisplayFactory::createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    // A record of another class builds nothing.
    auto* displayData = dynamic_cast<CCArmatureDisplayData*>(decoDisplay->getDisplayData());
    if (!displayData) return;
    const CCArmatureData* armatureData =
        CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(displayData->displayName);
    // The loop guard only applies when the record is known. An unknown name still goes to
    // CCArmature::create, and a null result leaves the entry without a node.
    if (armatureData && enclosedBy(bone, armatureData)) {
        ccLog(LogLevel::Warning, "armature", "bone '%s' cannot show armature '%s': it lies inside that armature",
              bone->getName().c_str(), displayData->displayName.c_str());
        return;
    }
    CCArmature* armature = CCArmature::create(displayData->displayName, bone);
    if (!armature) return;
    // Bone "arm" gives the child the name "arm_armatureChild".
    armature->setName(bone->getName() + "_armatureChild");
    decoDisplay->setDisplay(armature);
}

void CCDisplayFactory::updateDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, float dt, bool dirty) {
    if (!decoDisplay) return;
    CCNode* display = decoDisplay->getDisplay();
    // Skins and particles are refreshed on every update whether dirty or not. A child armature
    // sorts its children and then advances only when dirty.
    if (auto* skin = dynamic_cast<CCSkin*>(display)) {
        skin->updateArmatureTransform();
    } else if (auto* particles = dynamic_cast<CCParticleSystem*>(display)) {
        updateParticleDisplay(bone, particles, dt);
    } else if (auto* armature = dynamic_cast<CCArmature*>(display)) {
        if (dirty) {
            armature->sortAllChildren();
            armature->update(dt);
        }
    }

    // After the skin has moved, so the shapes follow the image of this update, not the last.
    CCColliderDetector* detector = decoDisplay->getColliderDetector();
    // The collider moves only when dirty and only if there is a node, a detector and a body.
    if (dirty && display && detector && detector->getBody()) {
        detector->updateTransform(colliderTransform(bone, display));
    }
}

void CCDisplayFactory::updateParticleDisplay(CCBone* bone, CCParticleSystem* particleSystem, float dt) {
    CCBaseData node;
    // The bone's armature-space matrix is split into node values. Only position and scale are
    // copied, and the emitter is advanced here because it was unscheduled when it was built.
    CCTransformHelper::matrixToNode(bone->nodeToArmatureTransform(), node);
    particleSystem->setPosition(CCPoint(node.x, node.y));
    particleSystem->setScaleX(node.scaleX);
    particleSystem->setScaleY(node.scaleY);
    particleSystem->update(dt);
}

}  // namespace engine2d::extension
