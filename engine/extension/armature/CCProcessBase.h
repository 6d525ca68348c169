#pragma once

#include "engine/base/CCObject.h"

namespace engine2d::extension {

// Where a clock stands in its play. The negative states are lead-ins: the first segment of a
// play, which carries the pose from where it was into the clip.
enum AnimationLoopState {
    kSingleFrame = -4,       // a clip of raw duration 0: the lead-in is the whole play
    kLeadInToOnce = -3,      // lead-in of a clip that plays once
    kLeadInToMovementLoop = -2,
    kLeadInToTrackLoop = -1,
    kMovementLoop = 0,       // a looping movement after its lead-in
    kTrackLoop = 1,          // a looping bone track after its lead-in
    kOnce = 2,               // a clip that plays once, after its lead-in
};

// A frame clock: turns elapsed seconds into a fractional frame position inside a segment of
// a given length in frames, and calls updateHandler whenever the position has moved. Base of
// the movement player of an armature and of the key-frame interpolator of a bone.
class CCProcessBase : public CCObject {
public:
    CCProcessBase();
    ~CCProcessBase() override;

    // Advances the clock by dt seconds. Nothing while paused or complete, while the clip has
    // no length (except a single-frame clip's lead-in), or for a stall of more than a second.
    void update(float dt) override;
    virtual void pause();
    virtual void resume();
    virtual void stop();  // complete, back to frame 0
    // Remembers the frame index and pauses; the clock itself does not move.
    virtual void gotoFrame(int frameIndex);
    // The frame reached within the clip (raw duration times the current percent).
    virtual int getCurrentFrameIndex();

    float getProcessScale() const { return m_fProcessScale; }
    void setProcessScale(float scale) { m_fProcessScale = scale; }  // frames per frame of real time
    bool getIsPause() const { return m_bIsPause; }
    void setIsPause(bool pause) { m_bIsPause = pause; }
    bool getIsComplete() const { return m_bIsComplete; }
    void setIsComplete(bool complete) { m_bIsComplete = complete; }
    bool getIsPlaying() const { return m_bIsPlaying; }
    void setIsPlaying(bool playing) { m_bIsPlaying = playing; }
    float getCurrentPercent() const { return m_fCurrentPercent; }
    void setCurrentPercent(float percent) { m_fCurrentPercent = percent; }
    int getRawDuration() const { return m_iRawDuration; }
    void setRawDuration(int frames) { m_iRawDuration = frames; }
    int getLoopState() const { return m_iLoopState; }  // an AnimationLoopState
    void setLoopState(int state) { m_iLoopState = state; }
    int getTweenEasing() const { return m_iTweenEasing; }  // a TweenEasingType
    void setTweenEasing(int easing) { m_iTweenEasing = easing; }
    float getAnimationInternal() const { return m_fAnimationInternal; }
    virtual void setAnimationInternal(float seconds) { m_fAnimationInternal = seconds; }  // per frame

protected:
    // Starts a play whose first segment is a lead-in of durationTo frames.
    void play(int durationTo, int tweenEasing);
    // Called by the clock after each advance; the base does nothing.
    virtual void updateHandler();

    float m_fProcessScale = 1.0f;
    bool m_bIsPause = true;
    bool m_bIsComplete = true;
    bool m_bIsPlaying = false;
    float m_fCurrentPercent = 0.0f;  // within the current segment; 1 or more once it is over
    int m_iRawDuration = 0;          // frames of the clip
    int m_iLoopState = kTrackLoop;
    int m_iTweenEasing = 0;
    float m_fAnimationInternal;  // seconds per frame, the director's interval at construction
    int m_iDurationTween = 0;    // frames of the segment after the lead-in
    float m_fCurrentFrame = 0.0f;  // within the current segment
    int m_iCurFrameIndex = 0;
    int m_iNextFrameIndex = 0;  // length in frames of the current segment
};

}  // namespace engine2d::extension
