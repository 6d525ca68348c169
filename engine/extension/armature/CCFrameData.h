#pragma once

#include "engine/extension/armature/CCBaseData.h"

#include <string>

namespace engine2d::extension {

// One key frame of a bone's track.
class CCFrameData : public CCBaseData {
public:
    CCFrameData() = default;
    ~CCFrameData() override;

    using CCBaseData::copy;
    // The node values, duration, display index and easing of the other key; its frame index
    // and names stay this key's own.
    virtual void copy(const CCFrameData* frameData);

    int frameID = 0;       // frame at which this key starts
    int duration = 1;      // frames until the next key
    int tweenEasing = 0;   // TweenEasingType of the segment starting here; kTweenEasingNone: none given
    int displayIndex = 0;  // into the bone's display list; -1 shows nothing
    std::string strEvent;        // frame event name
    std::string strMovement;     // movement a child armature plays from this key
    std::string strSound;
    std::string strSoundEffect;
};

}  // namespace engine2d::extension
