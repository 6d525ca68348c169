/*
 * Copies a key frame: the base copy takes the node values, then duration, display index and easing
 * follow, and frameID and the strings stay.
 */
#include "engine/extension/armature/CCFrameData.h"

namespace engine2d::extension {

CCFrameData::~CCFrameData() = default;

void CCFrameData::copy(const CCFrameData* frameData) {
    CCBaseData::copy(frameData);
    duration = frameData->duration;
    displayIndex = frameData->displayIndex;
    tweenEasing = frameData->tweenEasing;
}

}  // namespace engine2d::extension
