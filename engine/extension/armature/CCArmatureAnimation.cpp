/*
 * Plays one movement at a time for an armature. play looks the movement up, settles the
 * transition, tween and loop values, sets the player's loop state, and hands each bone that has a
 * track in the movement to its tween, collecting those tweens in the tween list. update advances
 * the player's own clock, then each listed tween; once the current percent reaches 1,
 * updateHandler moves the loop state on and emits the movement event. A play serial, held
 * references and a replaceable tween list let a slot play, stop or release things in the middle of
 * a walk without the walk touching freed or emptied state.
 */
#include "engine/extension/armature/CCArmatureAnimation.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCAnimationData.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCMovementData.h"
#include "engine/extension/armature/CCTween.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine2d::extension {

namespace {

// Calls fn on every bone of the armature, in the bone dictionary's order. The bones are held
// for the walk, so a slot reached from fn may remove bones without pulling the list from under it.
template <class Fn>
void forEachBone(CCArmature* armature, Fn&& fn) {
    if (!armature || !armature->getBoneDic()) return;
    // Copying into retained handles first keeps a bone alive until the walk ends even if fn
    // removes it from the dictionary; such a bone is still visited.
    std::vector<CCRetained<CCBone>> bones;
    bones.reserve(armature->getBoneDic()->count());
    for (CCDictElement* element : *armature->getBoneDic()) {
        bones.emplace_back(static_cast<CCBone*>(element->getObject()));
    }
    for (CCBone* bone : bones) {
        // A false return from fn ends the walk early; play uses this once a nested play or stop
        // has bumped the serial.
        if (!fn(bone)) break;
    }
}

// The frame modulo the length, e.g. 12.5 in a 10-frame span gives 2.5; a length of zero or less
// gives 0 instead of the NaN that fmod returns for a zero divisor.
float wrapFrame(float frame, int length) { return length > 0 ? std::fmod(frame, static_cast<float>(length)) : 0.0f; }

}  // namespace

// Made up front so every later use can dereference the list without a null check.
CCArmatureAnimation::CCArmatureAnimation() { m_pTweenList.adopt(new CCArray()); }

CCArmatureAnimation::~CCArmatureAnimation() = default;

// Only records the owning armature; the movement data and the tweens come with the first play.
bool CCArmatureAnimation::init(CCArmature* armature) {
    m_pArmature = armature;
    clearTweenList();
    return true;
}

void CCArmatureAnimation::setAnimationData(CCAnimationData* animationData) { m_pAnimationData.reset(animationData); }

void CCArmatureAnimation::play(std::string_view movementName, int durationTo, int durationTween, int loop,
                               int tweenEasing) {
    CCMovementData* movement = m_pAnimationData ? m_pAnimationData->getMovement(movementName) : nullptr;
    // An unknown name, or no animation data at all, returns before any state changes, so the
    // current movement keeps playing.
    if (!movement) {
        ccLog(LogLevel::Warning, "armature", "cannot play movement '%.*s': the animation data has no such movement",
              static_cast<int>(movementName.size()), movementName.data());
        return;
    }
    // Taken before any tween plays: a slot that plays or stops during the bone walk bumps
    // m_uPlaySerial, and the check at the end of each bone notices it.
    const unsigned int serial = ++m_uPlaySerial;
    m_pMovementData = movement;
    m_iRawDuration = movement->duration;
    m_strMovementID = std::string(movementName);
    // The speed scale times the movement's scale, e.g. a speed scale of 2 with a movement scale of
    // 0.5 gives 1.
    m_fProcessScale = m_fSpeedScale * movement->scale;

    if (durationTo == -1) durationTo = movement->durationTo;
    if (durationTween == -1) durationTween = movement->durationTween;
    // The order matters: a -1 first takes the movement's durationTween, and if that is 0 too, the
    // movement's duration is used.
    if (durationTween == 0) durationTween = movement->duration;
    if (tweenEasing == kTweenEasingNone) tweenEasing = movement->tweenEasing;
    // The movement decides the loop only when the caller passes a negative value; any positive
    // value passes through to the tweens as given.
    if (loop < 0) loop = movement->loop ? 1 : 0;

    CCProcessBase::play(durationTo, tweenEasing);

    // A zero-length movement is a single frame. Otherwise the loop state starts in a lead-in, and
    // a one-shot lowers the duration to its last frame index, so 10 frames end at 9.
    if (m_iRawDuration == 0) {
        m_iLoopState = kSingleFrame;
    } else {
        if (loop) {
            m_iLoopState = kLeadInToMovementLoop;
        } else {
            m_iRawDuration -= 1;  // the index of the last frame
            m_iLoopState = kLeadInToOnce;
        }
        m_iDurationTween = durationTween;
    }

    // Emptied before the walk, so only bones with a non-empty track in this movement end up in the
    // list.
    clearTweenList();
    forEachBone(m_pArmature, [&](CCBone* bone) {
        CCTween* tween = bone->getTween();
        CCMovementBoneData* track = movement->getMovementBoneData(bone->getName());
        if (track && track->frameList.count() > 0) {
            m_pTweenList->addObject(tween);
            // Writes the movement's duration into the track record itself.
            track->duration = static_cast<float>(movement->duration);
            tween->play(track, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_fProcessScale);
            tween->setAnimationInternal(m_fAnimationInternal);
            // A child armature's player gets the same scale and interval, so it keeps pace with
            // this one.
            if (CCArmature* child = bone->getChildArmature()) {
                child->getAnimation()->setProcessScale(m_fProcessScale);
                child->getAnimation()->setAnimationInternal(m_fAnimationInternal);
            }
        } else if (!bone->getIgnoreMovementBoneData()) {
            bone->changeDisplayByIndex(-1, false);
            tween->stop();
        }
        // A frame-event slot reached from the tween may have played or stopped a movement:
        // that one stands, and the rest of this play is dropped.
        return serial == m_uPlaySerial;
    });
}

void CCArmatureAnimation::playByIndex(int index, int durationTo, int durationTween, int loop, int tweenEasing) {
    const int count = m_pAnimationData ? static_cast<int>(m_pAnimationData->movementNames.size()) : 0;
    // The index must lie in [0, count); with no animation data the count is zero, so any index
    // logs and returns.
    if (index < 0 || index >= count) {
        ccLog(LogLevel::Warning, "armature", "cannot play movement %d: the animation data has %d movements", index,
              count);
        return;
    }
    // A copy, so the view handed to play does not depend on the name list staying alive and
    // unchanged while play runs.
    const std::string name = m_pAnimationData->movementNames[static_cast<std::size_t>(index)];
    play(name, durationTo, durationTween, loop, tweenEasing);
}

void CCArmatureAnimation::clearTweenList() {
    // A retain count above 1 means an update is holding the list for its walk: a new array
    // replaces it and the walked one stays intact. Otherwise the list is emptied in place.
    if (m_pTweenList->retainCount() > 1) {
        m_pTweenList.adopt(new CCArray());
    } else {
        m_pTweenList->removeAllObjects();
    }
}

void CCArmatureAnimation::update(float dt) {
    // A slot may release the armature (and with it this player) or rebuild it while an event is
    // emitted: both stay alive until this update is over.
    const CCScopedHold holdThis(this);
    const CCScopedHold holdArmature(m_pArmature);

    CCProcessBase::update(dt);

    // Held for the walk: a play or stop from a slot replaces the list instead of emptying it,
    // and the walk ends there; the new movement's tweens start with the next update.
    CCArray* tweens = m_pTweenList;
    const CCScopedHold holdTweens(tweens);
    for (CCObject* tween : *tweens) {
        static_cast<CCTween*>(tween)->update(dt);
        // A pointer comparison is how a nested play or stop is noticed, since clearTweenList swaps
        // in a new array while this one is held.
        if (tweens != m_pTweenList) break;
    }
}

void CCArmatureAnimation::pause() {
    for (CCObject* tween : *m_pTweenList) static_cast<CCTween*>(tween)->pause();
    CCProcessBase::pause();
}

void CCArmatureAnimation::resume() {
    for (CCObject* tween : *m_pTweenList) static_cast<CCTween*>(tween)->resume();
    CCProcessBase::resume();
}

void CCArmatureAnimation::stop() {
    // Bumped first, so a play walk reached through a slot ends after its current bone.
    ++m_uPlaySerial;
    for (CCObject* tween : *m_pTweenList) static_cast<CCTween*>(tween)->stop();
    clearTweenList();
    CCProcessBase::stop();
}

void CCArmatureAnimation::setSpeedScale(float speedScale) {
    if (speedScale == m_fSpeedScale) return;
    m_fSpeedScale = speedScale;
    // Before any movement has been played, the process scale is the speed scale alone.
    m_fProcessScale = m_pMovementData ? speedScale * m_pMovementData->scale : speedScale;
    forEachBone(m_pArmature, [this](CCBone* bone) {
        bone->getTween()->setProcessScale(m_fProcessScale);
        if (CCArmature* child = bone->getChildArmature()) child->getAnimation()->setProcessScale(m_fProcessScale);
        return true;
    });
}

void CCArmatureAnimation::setAnimationInternal(float seconds) {
    if (seconds == m_fAnimationInternal) return;
    m_fAnimationInternal = seconds;
    forEachBone(m_pArmature, [seconds](CCBone* bone) {
        bone->getTween()->setAnimationInternal(seconds);
        if (CCArmature* child = bone->getChildArmature()) child->getAnimation()->setAnimationInternal(seconds);
        return true;
    });
}

std::string CCArmatureAnimation::getCurrentMovementID() const {
    return m_bIsComplete ? std::string() : m_strMovementID;
}

void CCArmatureAnimation::updateHandler() {
    // Nothing happens until the current percent reaches 1, the end of the lead-in or of one pass.
    if (m_fCurrentPercent < 1.0f) return;
    switch (m_iLoopState) {
    case kLeadInToOnce:
        m_iLoopState = kOnce;
        // The overshoot past the lead-in counts into the movement.
        m_fCurrentFrame = (m_fCurrentPercent - 1.0f) * m_iNextFrameIndex;
        // E.g. a 5-frame lead-in ending at percent 1.2 starts the movement at frame 1, and with 10
        // tween frames the percent becomes 0.1. A percent still at or above 1 skips the start
        // event, and the next call finishes the movement as a one-shot.
        m_fCurrentPercent = m_iDurationTween > 0 ? m_fCurrentFrame / m_iDurationTween : 1.0f;
        if (m_fCurrentPercent < 1.0f) {
            m_iNextFrameIndex = m_iDurationTween;
            emitMovementEvent(MovementStart);
        }
        break;
    case kLeadInToMovementLoop:
        m_iLoopState = kMovementLoop;
        // The lead-in's overshoot is kept as the fraction within the first pass, and the span
        // becomes the tween frames, at least 1 so wrapFrame gets a positive length.
        m_fCurrentPercent = std::fmod(m_fCurrentPercent, 1.0f);
        m_fCurrentFrame = wrapFrame(m_fCurrentFrame, m_iNextFrameIndex);
        m_iNextFrameIndex = std::max(m_iDurationTween, 1);
        emitMovementEvent(MovementStart);
        break;
    // A single frame or a finished one-shot pins the percent at 1 and marks the movement complete
    // and no longer playing before MovementComplete is emitted.
    case kSingleFrame:
    case kOnce:
        m_fCurrentPercent = 1.0f;
        m_bIsComplete = true;
        m_bIsPlaying = false;
        emitMovementEvent(MovementComplete);
        break;
    default:
        // The looping state: the frame wraps within the span and the pass starts over.
        m_fCurrentFrame = wrapFrame(m_fCurrentFrame, m_iNextFrameIndex);
        emitMovementEvent(MovementLoopComplete);
        break;
    }
}

void CCArmatureAnimation::emitMovementEvent(MovementEventType type) {
    // A copy: a slot that plays another movement replaces the id while later slots still read it.
    const std::string movementID = m_strMovementID;
    MovementEventSignal.emit(m_pArmature, type, movementID.c_str());
}

}  // namespace engine2d::extension
