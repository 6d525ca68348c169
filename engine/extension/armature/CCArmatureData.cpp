/*
 * Stores an armature's bone records in boneDataDic under each record's own name and looks them up
 * by name.
 */
#include "engine/extension/armature/CCArmatureData.h"

#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/NamedRecordStore.h"

#include <cassert>

namespace engine2d::extension {

CCArmatureData::~CCArmatureData() = default;

void CCArmatureData::addBoneData(CCBoneData* boneData) {
    assert(boneData && "CCArmatureData::addBoneData: the record must not be null");
    storeNamedRecord(boneDataDic, boneData, boneData->name, "bone");
}

CCBoneData* CCArmatureData::getBoneData(std::string_view boneName) const {
    // A plain lookup; the cast assumes the dictionary holds only bone records.
    return static_cast<CCBoneData*>(boneDataDic.objectForKey(boneName));
}

}  // namespace engine2d::extension
