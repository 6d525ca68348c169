#pragma once

#include "engine/base/CCDictionary.h"

#include <string>
#include <string_view>

namespace engine2d::extension {

class CCMovementBoneData;

// One movement: a named animation of the whole armature, one track per bone.
class CCMovementData : public CCObject {
public:
    CCMovementData() = default;
    ~CCMovementData() override;

    // Stored under the track's bone name, replacing a track of that name; a track without a
    // name is not stored.
    void addMovementBoneData(CCMovementBoneData* movementBoneData);
    CCMovementBoneData* getMovementBoneData(std::string_view boneName) const;  // null when absent

    std::string name;
    int duration = 0;       // frames
    float scale = 1.0f;     // speed factor
    int durationTo = 0;     // frames of the lead-in from the previous pose
    int durationTween = 0;  // frames the movement is played over; 0: duration
    bool loop = true;
    int tweenEasing = 0;    // TweenEasingType of the whole movement
    CCDictionary movBoneDataDic;  // CCMovementBoneData by bone name
};

}  // namespace engine2d::extension
