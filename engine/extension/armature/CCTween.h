#pragma once

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCProcessBase.h"

namespace engine2d::extension {

class CCArmatureAnimation;
class CCBone;
class CCMovementBoneData;

// Moves one bone through its track of the movement being played: finds the pair of key frames
// around the clock's position, eases the fraction between them and writes the interpolated
// pose into the bone's tween data. On the way it applies the discrete parts of key frames
// (display, z order, a child armature's movement) and emits their frame events.
class CCTween : public CCProcessBase {
public:
    CCTween() = default;
    ~CCTween() override;

    // The bone owns its tween; it is made with new and init by the bone's init.
    virtual bool init(CCBone* bone);

    // Plays the bone's track; the first segment is a lead-in of durationTo frames from the
    // bone's current pose (none when the same track is played again). Called by the player.
    virtual void play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                      int tweenEasing);

    virtual CCMovementBoneData* getMovementBoneData() const { return m_pMovementBoneData; }
    virtual void setMovementBoneData(CCMovementBoneData* data) { m_pMovementBoneData = data; }  // not retained
    CCArmatureAnimation* getAnimation() const { return m_pAnimation; }
    void setAnimation(CCArmatureAnimation* animation) { m_pAnimation = animation; }  // receives frame events

protected:
    void updateHandler() override;
    // The eased fraction between the key frames around the position p of the track, changing
    // the pair when p has left it.
    virtual float updateFrameData(float currentPercent);
    // The current pair becomes from and to; a hidden key on either side freezes the pose.
    virtual void setBetween(CCFrameData* from, CCFrameData* to);
    // Writes from + percent * between into the node (null: the bone's tween data).
    virtual CCFrameData* tweenNodeTo(float percent, CCFrameData* node = nullptr);
    virtual void tweenColorTo(float percent, CCFrameData* node);
    // Applies a key frame's display, z order and child armature movement.
    virtual void arriveKeyFrame(CCFrameData* keyFrameData);

private:
    void resetPair();

    CCMovementBoneData* m_pMovementBoneData = nullptr;  // held by the animation data
    CCFrameData* m_pTweenData = nullptr;  // the bone's current pose, owned by the bone
    CCRetained<CCFrameData> m_pFrom;     // the pose at the start of the current pair
    CCRetained<CCFrameData> m_pBetween;  // the change from the start to the end of the pair
    CCBone* m_pBone = nullptr;            // owns this tween
    int m_iFrameTweenEasing = 0;  // TweenEasingType of the current pair
    int m_iBetweenDuration = 0;   // frames between the pair's keys
    int m_iTotalDuration = 0;     // frame of the pair's first key
    int m_iFromIndex = 0;         // key indices of the track
    int m_iToIndex = 0;
    CCArmatureAnimation* m_pAnimation = nullptr;  // the armature's player
    unsigned int m_uPlaySerial = 0;  // counts plays, so a play from a frame-event slot is noticed
};

}  // namespace engine2d::extension
