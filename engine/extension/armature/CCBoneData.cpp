/*
 * Keeps a bone record's list of display records: init empties it, and addDisplayData asserts the
 * record is not null before appending it.
 */
#include "engine/extension/armature/CCBoneData.h"

#include "engine/extension/armature/CCDisplayData.h"

#include <cassert>

namespace engine2d::extension {

CCBoneData::~CCBoneData() = default;

bool CCBoneData::init() {
    displayDataList.removeAllObjects();
    return true;
}

void CCBoneData::addDisplayData(CCDisplayData* displayData) {
    assert(displayData && "CCBoneData::addDisplayData: the record must not be null");
    displayDataList.addObject(displayData);
}

}  // namespace engine2d::extension
