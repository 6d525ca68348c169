#include "engine/extension/armature/CCDisplayFactory.h"

#include "engine/base/CCLog.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCArmatureDisplayData.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDecorativeDisplay.h"

namespace engine2d::extension {

namespace {

// Whether an armature made from that record already encloses the bone: showing it there would
// build armatures inside each other for ever.
bool enclosedBy(CCBone* bone, const CCArmatureData* armatureData) {
    for (CCArmature* armature = bone->getArmature(); armature;) {
        if (armature->getArmatureData() == armatureData) return true;
        CCBone* parentBone = armature->getParentBone();
        armature = parentBone ? parentBone->getArmature() : nullptr;
    }
    return false;
}

}  // namespace

void CCDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    const CCDisplayData* displayData = decoDisplay->getDisplayData();
    // Other kinds build no node here.
    if (displayData && displayData->displayType == kDisplayArmature) createArmatureDisplay(bone, decoDisplay);
}

void CCDisplayFactory::createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    auto* displayData = dynamic_cast<CCArmatureDisplayData*>(decoDisplay->getDisplayData());
    if (!displayData) return;
    const CCArmatureData* armatureData =
        CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData(displayData->displayName);
    if (armatureData && enclosedBy(bone, armatureData)) {
        ccLog(LogLevel::Warning, "armature", "bone '%s' cannot show armature '%s': it lies inside that armature",
              bone->getName().c_str(), displayData->displayName.c_str());
        return;
    }
    CCArmature* armature = CCArmature::create(displayData->displayName, bone);
    if (!armature) return;
    armature->setName(bone->getName() + "_armatureChild");
    decoDisplay->setDisplay(armature);
}

void CCDisplayFactory::updateDisplay(CCBone* /*bone*/, CCDecorativeDisplay* decoDisplay, float dt, bool dirty) {
    if (!decoDisplay) return;
    const CCDisplayData* displayData = decoDisplay->getDisplayData();
    if (!displayData || displayData->displayType != kDisplayArmature) return;
    auto* armature = dynamic_cast<CCArmature*>(decoDisplay->getDisplay());
    if (armature && dirty) {
        armature->sortAllChildren();
        armature->update(dt);
    }
}

}  // namespace engine2d::extension
