#pragma once

#include "engine/base/CCArray.h"

#include <string>

namespace engine2d::extension {

class CCFrameData;

// One bone's track in a movement: its key frames in frame order.
class CCMovementBoneData : public CCObject {
public:
    CCMovementBoneData() = default;
    ~CCMovementBoneData() override;

    virtual bool init();  // empties the key list
    void addFrameData(CCFrameData* frameData);  // appended and retained
    CCFrameData* getFrameData(int index) const;  // index below frameList.count()

    float delay = 0.0f;     // fraction of the track a looping track starts shifted by
    float scale = 1.0f;     // factor on the track's tween frames
    float duration = 0.0f;  // frames covered; playback sets it to the movement's duration
    std::string name;       // the bone's name
    CCArray frameList;      // CCFrameData
};

}  // namespace engine2d::extension
