/*
 * Copies, from a dictionary of armature records, each bone's parent name into nested ordered maps
 * keyed by armature and bone name. After construction the maps own plain strings only, so parentOf
 * reads nothing outside them.
 */
#include "engine/extension/armature/BoneParentNames.h"

#include "engine/base/CCDictionary.h"
#include "engine/extension/armature/CCArmatureData.h"
#include "engine/extension/armature/CCBoneData.h"

namespace engine2d::extension {

BoneParentNames::BoneParentNames(const CCDictionary* armatures) {
    if (!armatures) return;
    // Every value in the dictionary is cast to CCArmatureData without a check, so the dictionary
    // must hold only armature records.
    for (CCDictElement* element : *armatures) {
        const auto* armature = static_cast<const CCArmatureData*>(element->getObject());
        // operator[] creates the armature's entry even when it has no bones, and a duplicate key
        // would reuse the same entry.
        Bones& bones = m_armatures[element->getStrKey()];
        for (CCDictElement* boneElement : armature->boneDataDic) {
            bones[boneElement->getStrKey()] = static_cast<const CCBoneData*>(boneElement->getObject())->parentName;
        }
    }
}

std::string BoneParentNames::parentOf(std::string_view armature, std::string_view bone) const {
    // std::less<> lets the string_view be looked up directly, with no temporary std::string built
    // at either level.
    const auto bones = m_armatures.find(armature);
    if (bones == m_armatures.end()) return {};
    const auto parent = bones->second.find(bone);
    return parent != bones->second.end() ? parent->second : std::string();
}

}  // namespace engine2d::extension
