/*
 * Finds bone parents for the readers. Armatures staged in this file's batch come first, then the
 * copy of the armatures stored before the read.
 */
#include "engine/extension/armature/ArmatureReadState.h"

#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCBoneData.h"

namespace engine2d::extension {

std::string ArmatureReadState::boneParentName(std::string_view armature, std::string_view bone) const {
    // An empty armature name is answered with an empty string before either source is searched.
    if (armature.empty()) return {};
    // A staged armature hides a known one of the same name, even when the staged armature lacks
    // the bone; in that case the result is empty.
    if (const CCArmatureData* staged = batch.findArmatureData(armature)) {
        const CCBoneData* boneData = staged->getBoneData(bone);
        return boneData ? boneData->parentName : std::string();
    }
    return knownBones.parentOf(armature, bone);
}

}  // namespace engine2d::extension
