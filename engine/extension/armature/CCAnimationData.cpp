/*
 * Keeps an armature's movements by name in a dictionary, with a separate list of names in the
 * order they were added. The first name in that list is the one CCArmature::init uses to pick its
 * starting pose.
 */
#include "engine/extension/armature/CCAnimationData.h"

#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/NamedRecordStore.h"

#include <cassert>

namespace engine2d::extension {

CCAnimationData::~CCAnimationData() = default;

void CCAnimationData::addMovement(CCMovementData* movementData) {
    assert(movementData && "CCAnimationData::addMovement: the record must not be null");
    // storeNamedRecord decides whether the record is stored. A replaced name is appended again, so
    // the list can hold repeats while the dictionary keeps only the latest movement.
    if (storeNamedRecord(movementDataDic, movementData, movementData->name, "movement")) {
        movementNames.push_back(movementData->name);
    }
}

CCMovementData* CCAnimationData::getMovement(std::string_view movementName) const {
    // The stored objects are cast to CCMovementData without a check; only addMovement is meant to
    // fill movementDataDic.
    return static_cast<CCMovementData*>(movementDataDic.objectForKey(movementName));
}

}  // namespace engine2d::extension
