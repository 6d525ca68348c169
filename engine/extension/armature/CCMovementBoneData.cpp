/*
 * Keeps one bone's key frames for a movement in a retaining array: init clears it, addFrameData
 * appends in call order, and getFrameData reads by position, so keys must be added in frame order.
 */
#include "engine/extension/armature/CCMovementBoneData.h"

#include "engine/extension/armature/CCFrameData.h"

#include <cassert>

namespace engine2d::extension {

CCMovementBoneData::~CCMovementBoneData() = default;

bool CCMovementBoneData::init() {
    frameList.removeAllObjects();
    return true;
}

void CCMovementBoneData::addFrameData(CCFrameData* frameData) {
    assert(frameData && "CCMovementBoneData::addFrameData: the record must not be null");
    frameList.addObject(frameData);
}

CCFrameData* CCMovementBoneData::getFrameData(int index) const {
    // The assert checks the range only when asserts are compiled in.
    assert(index >= 0 && static_cast<unsigned int>(index) < frameList.count() &&
           "CCMovementBoneData::getFrameData: index past the key list");
    return static_cast<CCFrameData*>(frameList.objectAtIndex(static_cast<unsigned int>(index)));
}

}  // namespace engine2d::extension
