#pragma once

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCProcessBase.h"
#include "engine/extension/armature/CCTweenFunction.h"
#include "engine/extension/signals/sigslot.h"

#include <string>
#include <string_view>

namespace engine2d {
class CCArray;
}  // namespace engine2d

namespace engine2d::extension {

class CCAnimationData;
class CCArmature;
class CCBone;
class CCMovementData;

// The second argument of the movement signal.
enum MovementEventType {
    MovementStart = 0,         // the lead-in into the movement has ended
    MovementComplete = 1,      // a movement played once has ended
    MovementLoopComplete = 2,  // a looping movement has wrapped
};

// The movement player of one armature: plays one movement of the armature's animation data at
// a time, drives every bone's tween through it, and reports the movement's start, end and
// wrap-around through MovementEventSignal. Slots may release the armature, remove it from its
// parent, or play or stop a movement while an event is emitted. Main thread only.
class CCArmatureAnimation : public CCProcessBase {
public:
    CCArmatureAnimation();
    ~CCArmatureAnimation() override;

    // The armature owns the player; it is made with new and init by the armature's init.
    virtual bool init(CCArmature* armature);

    // Plays a movement by name. Transition and tween frames of -1, a negative loop and the
    // easing kTweenEasingNone take the movement's own values; tween frames of 0 take its
    // duration. An unknown name changes nothing (one log line).
    void play(std::string_view movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
              int tweenEasing = kTweenEasingNone);
    // Plays the movement at that index of the animation data's movement names.
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                     int tweenEasing = kTweenEasingNone);

    // The player's clock, then the clock of every tween of the current movement.
    void update(float dt) override;
    void pause() override;   // the tweens, then the player
    void resume() override;  // the tweens, then the player
    void stop() override;    // every tween, then the player; the movement is over
    // Passed on to every bone's tween and child armature's player.
    void setAnimationInternal(float seconds) override;

    // Playback speed; the process scale of the player, its tweens and child armatures' players
    // becomes the speed scale times the movement's own scale.
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() const { return m_fSpeedScale; }
    virtual void setAnimationScale(float animationScale) { setSpeedScale(animationScale); }
    virtual float getAnimationScale() const { return getSpeedScale(); }

    virtual CCAnimationData* getAnimationData() const { return m_pAnimationData; }
    virtual void setAnimationData(CCAnimationData* animationData);  // retained

    // The name of the movement last played, or empty once it is complete.
    std::string getCurrentMovementID() const;

    // (armature, event type, movement name); the name lives for the call only.
    sigslot::signal3<CCArmature*, MovementEventType, const char*> MovementEventSignal;
    // (bone, event name, frame of the key frame carrying the event, current frame).
    sigslot::signal4<CCBone*, const char*, int, int> FrameEventSignal;

protected:
    void updateHandler() override;

private:
    void emitMovementEvent(MovementEventType type);
    // Empties the tween list; a list that an update is walking is left to it and replaced.
    void clearTweenList();

    CCRetained<CCAnimationData> m_pAnimationData;
    float m_fSpeedScale = 1.0f;
    CCMovementData* m_pMovementData = nullptr;  // held by the animation data
    CCArmature* m_pArmature = nullptr;          // owns this player
    std::string m_strMovementID;
    CCRetained<CCArray> m_pTweenList;  // the tweens of the bones the current movement moves
    unsigned int m_uPlaySerial = 0;   // counts plays and stops, so a nested one can be noticed
};

}  // namespace engine2d::extension
