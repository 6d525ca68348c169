/*
 * Holds a movement's tracks in a dictionary keyed by bone name. addMovementBoneData stores each
 * track through the shared named-record helper, and getMovementBoneData looks it up by that same
 * name.
 */
#include "engine/extension/armature/CCMovementData.h"

#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/NamedRecordStore.h"

#include <cassert>

namespace engine2d::extension {

CCMovementData::~CCMovementData() = default;

void CCMovementData::addMovementBoneData(CCMovementBoneData* movementBoneData) {
    assert(movementBoneData && "CCMovementData::addMovementBoneData: the record must not be null");
    // The key is the track's own name, so it must be set before the track is added; the label only
    // names the kind of record to the helper.
    storeNamedRecord(movBoneDataDic, movementBoneData, movementBoneData->name, "movement track");
}

CCMovementBoneData* CCMovementData::getMovementBoneData(std::string_view boneName) const {
    return static_cast<CCMovementBoneData*>(movBoneDataDic.objectForKey(boneName));
}

}  // namespace engine2d::extension
