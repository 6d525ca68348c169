/*
 * Plays one bone's track of a movement. play chooses a loop state and the pose pair to lead in
 * from. The inherited clock then advances and calls updateHandler, which moves from lead-in to
 * loop or once, while updateFrameData finds the key pair that holds the played time. setBetween
 * stores that pair as a start pose m_pFrom plus a difference m_pBetween, and tweenNodeTo writes
 * start plus fraction times difference into the bone's tween data. m_uPlaySerial counts plays, so
 * code that fires frame-event slots can tell when a slot has started a new play and must stop.
 */
#include "engine/extension/armature/CCTween.h"

#include "engine/base/NumberConversion.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCFrameData.h"
#include "engine/extension/armature/CCMovementBoneData.h"
#include "engine/extension/armature/CCTweenFunction.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine2d::extension {

namespace {

constexpr double kHalfPi = 3.141592653589793 / 2.0;

CCFrameData* keyAt(const CCMovementBoneData* track, int index) { return track->getFrameData(index); }

}  // namespace

CCTween::~CCTween() = default;

bool CCTween::init(CCBone* bone) {
    m_pFrom.adopt(new CCFrameData());
    m_pBetween.adopt(new CCFrameData());
    m_pBone = bone;
    m_pTweenData = bone->getTweenData();
    // The tween edits the bone's own tween data in place; setBetween treats a negative
    // displayIndex as showing nothing.
    m_pTweenData->displayIndex = -1;
    m_pAnimation = bone->getArmature() ? bone->getArmature()->getAnimation() : nullptr;
    return true;
}

// With the total and between durations at 0, no played time falls inside the pair, so the next
// updateFrameData searches again from key 0.
void CCTween::resetPair() { m_iBetweenDuration = m_iTotalDuration = m_iFromIndex = m_iToIndex = 0; }

void CCTween::play(CCMovementBoneData* movementBoneData, int durationTo, int durationTween, int loop,
                   int tweenEasing) {
    CCProcessBase::play(durationTo, tweenEasing);
    // Bumped first, so an updateHandler or key search already running when this play began sees
    // the new serial and stops.
    ++m_uPlaySerial;
    m_iLoopState = loop;
    resetPair();

    CCMovementBoneData* previous = m_pMovementBoneData;
    m_pMovementBoneData = movementBoneData;
    // Fractional durations are truncated: 12.7 frames becomes 12.
    m_iRawDuration = ccTruncateToInt(movementBoneData->duration);

    // The track must have at least one key.
    CCFrameData* firstKey = keyAt(movementBoneData, 0);
    m_pTweenData->displayIndex = firstKey->displayIndex;

    // A zero-frame track shows its first key: at once without a lead-in, or reached from the
    // current pose over the lead-in.
    if (m_iRawDuration == 0) {
        m_iLoopState = kSingleFrame;
        if (durationTo == 0) {
            setBetween(firstKey, firstKey);
        } else {
            setBetween(m_pTweenData, firstKey);
        }
        m_iFrameTweenEasing = kLinear;
    } else if (movementBoneData->frameList.count() > 1) {
        m_iLoopState = loop ? kLeadInToTrackLoop : kLeadInToOnce;
        // The tween segment is durationTween scaled by the track: 20 at scale 0.5 gives 10 frames.
        m_iDurationTween = ccTruncateToInt(static_cast<double>(durationTween) * movementBoneData->scale);
        if (loop && movementBoneData->delay != 0.0f) {
            // The loop starts delay short of the track's end: lead in to the pose found there.
            tweenNodeTo(updateFrameData(1.0f - movementBoneData->delay), m_pBetween);
            setBetween(m_pTweenData, m_pBetween);
        } else if (movementBoneData == previous) {
            // Replaying the same track holds its first key through the lead-in instead of moving
            // from the current pose.
            setBetween(firstKey, firstKey);
        } else {
            setBetween(m_pTweenData, firstKey);
        }
    }
    // Puts the pair's start color on the bone straight away.
    tweenColorTo(0.0f, m_pTweenData);
}

void CCTween::updateHandler() {
    // Taken before any slot can run, so a replay from inside a slot is caught below.
    const unsigned int serial = m_uPlaySerial;
    float percent = m_fCurrentPercent;
    if (percent >= 1.0f) {
        switch (m_iLoopState) {
        case kLeadInToOnce:
            m_iLoopState = kOnce;
            // The overshoot past the lead-in is rescaled into the tween segment: a 10-frame
            // lead-in, a 20-frame segment and percent 1.2 give (0.2 * 10) / 20 = 0.1.
            percent = m_iDurationTween > 0 ? (percent - 1.0f) * m_iNextFrameIndex / m_iDurationTween : 1.0f;
            if (percent >= 1.0f) {
                percent = 1.0f;
                m_bIsComplete = true;
            } else {
                // The clock now runs over the tween segment and keeps the carried-over frames.
                m_iNextFrameIndex = m_iDurationTween;
                m_fCurrentFrame = percent * m_iDurationTween;
                resetPair();
            }
            break;
        case kLeadInToTrackLoop: {
            m_iLoopState = kTrackLoop;
            // At least one frame, so the clock never divides by zero.
            m_iNextFrameIndex = std::max(m_iDurationTween, 1);
            const float delay = m_pMovementBoneData->delay;
            if (delay == 0.0f) {
                percent = 0.0f;
                m_fCurrentFrame = 0.0f;
            } else {
                // The loop starts delay short of the track's end.
                m_fCurrentFrame = (1.0f - delay) * m_iNextFrameIndex;
                percent = m_fCurrentFrame / m_iNextFrameIndex;
            }
            resetPair();
            break;
        }
        // Both end the play at the pose they reached.
        case kSingleFrame:
        case kOnce:
            percent = 1.0f;
            m_bIsComplete = true;
            break;
        default:
            // Loop states wrap the frame back into the segment and drop the cached pair.
            if (m_iNextFrameIndex > 0) m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
            resetPair();
            break;
        }
        // Stores the rescaled or clamped percent so the clock and getCurrentFrameIndex use it.
        m_fCurrentPercent = percent;
    }

    float fraction;
    // Non-negative states are past their lead-in and tween between keys.
    if (m_iLoopState >= 0) {
        fraction = updateFrameData(percent);
    } else if (percent < 1.0f) {
        // A lead-in eases out of the old pose.
        fraction = static_cast<float>(std::sin(percent * kHalfPi));
        m_fCurrentPercent = fraction;
    } else {
        fraction = percent;  // a single-frame track at its end
    }

    // A frame-event slot may have played this tween again; that play has set the pose up.
    if (serial != m_uPlaySerial) return;
    // A pair whose first key has no easing holds the bone at its last pose.
    if (m_iFrameTweenEasing != kTweenEasingNone) tweenNodeTo(fraction);
}

float CCTween::updateFrameData(float currentPercent) {
    CCMovementBoneData* track = m_pMovementBoneData;
    // Only a delayed track wraps a percent past 1, so 1.25 becomes 0.25.
    if (currentPercent > 1.0f && track->delay != 0.0f) currentPercent = std::fmod(currentPercent, 1.0f);
    // Example: percent 0.5 of a 40-frame track is frame 20.
    const float playedTime = currentPercent * m_iRawDuration;  // frames

    // The pair found last time is reused while the played time stays in [m_iTotalDuration,
    // m_iTotalDuration + m_iBetweenDuration).
    const bool insidePair = playedTime >= m_iTotalDuration && playedTime < m_iTotalDuration + m_iBetweenDuration;
    if (!insidePair) {
        const int length = static_cast<int>(track->frameList.count());
        CCFrameData* firstKey = keyAt(track, 0);
        CCFrameData* lastKey = keyAt(track, length - 1);
        // Before the first key, and likewise at or after the last key, the bone holds that key:
        // the pair's difference is zero, so the returned percent moves nothing.
        if (playedTime < firstKey->frameID) {
            setBetween(firstKey, firstKey);
            return currentPercent;
        }
        if (playedTime >= lastKey->frameID) {
            setBetween(lastKey, lastKey);
            return currentPercent;
        }

        // Held while frame-event slots run: one may swap the armature's animation data.
        const CCScopedHold keepTrack(track);
        const unsigned int serial = m_uPlaySerial;
        CCFrameData* from = nullptr;
        CCFrameData* to = nullptr;
        // Keys in frame order hold the played time within one round; the bound only keeps keys
        // out of order from searching for ever.
        for (int step = 0; step < 2 * length; ++step) {
            from = keyAt(track, m_iFromIndex);
            m_iTotalDuration = from->frameID;
            // The walk goes forward from the last from key and wraps past the end, firing each
            // passed key's event once.
            if (++m_iToIndex >= length) m_iToIndex = 0;
            m_iFromIndex = m_iToIndex;
            to = keyAt(track, m_iToIndex);
            if (!from->strEvent.empty() && m_pAnimation) {
                // A copy, so the string stays valid whatever a slot changes in the key.
                const std::string event = from->strEvent;
                m_pAnimation->FrameEventSignal.emit(m_pBone, event.c_str(), from->frameID,
                                                    static_cast<int>(playedTime));
                // A slot that replayed the tween has already set up its own pair, so this search
                // stops without touching anything.
                if (serial != m_uPlaySerial) return 0.0f;
            }
            // Example: with keys at 0, 10 and 30 and played time 15, the walk passes key 0 and
            // stops at the pair 10 to 30.
            if (playedTime == from->frameID || (playedTime > from->frameID && playedTime < to->frameID)) break;
        }
        m_iBetweenDuration = to->frameID - from->frameID;
        m_iFrameTweenEasing = from->tweenEasing;
        setBetween(from, to);
    }

    // With that pair, played time 15 gives (15 - 10) / 20 = 0.25.
    const float fraction = m_iBetweenDuration != 0 ? (playedTime - m_iTotalDuration) / m_iBetweenDuration : 0.0f;
    if (m_iFrameTweenEasing == kTweenEasingNone) return fraction;
    // The movement's (or the caller's) easing wins over the key's own.
    const int easing = m_iTweenEasing != kTweenEasingNone ? m_iTweenEasing : m_iFrameTweenEasing;
    // Linear needs no curve; any other easing remaps the fraction through CCTweenFunction over 0
    // to 1.
    if (easing == kLinear || easing == kTweenEasingNone) return fraction;
    return CCTweenFunction::tweenTo(0.0f, 1.0f, fraction, 1.0f, static_cast<TweenEasingType>(easing));
}

void CCTween::setBetween(CCFrameData* from, CCFrameData* to) {
    // When exactly one end shows nothing, the difference is zero, so the bone holds one pose
    // instead of blending toward a hidden one.
    if (from->displayIndex < 0 && to->displayIndex >= 0) {
        m_pFrom->copy(to);  // the bone shows the to pose at once
        m_pBetween->subtract(to, to);
    } else if (from->displayIndex >= 0 && to->displayIndex < 0) {
        m_pFrom->copy(from);  // the bone stays at the from pose
        m_pBetween->subtract(to, to);
    } else {
        m_pFrom->copy(from);
        m_pBetween->subtract(from, to);
    }
    // The from key's display, z order and child movement apply as soon as the pair is set.
    arriveKeyFrame(from);
}

void CCTween::arriveKeyFrame(CCFrameData* keyFrameData) {
    if (!keyFrameData) return;
    CCDisplayManager* displayManager = m_pBone->getDisplayManager();
    // A forced display on the manager wins over the key's display index.
    if (!displayManager->isForceChangeDisplay()) displayManager->changeDisplayByIndex(keyFrameData->displayIndex, false);

    m_pTweenData->zOrder = keyFrameData->zOrder;
    m_pBone->updateZOrder();

    CCArmature* childArmature = m_pBone->getChildArmature();
    if (childArmature && !keyFrameData->strMovement.empty()) {
        // Copied so the name stays valid during the child's play.
        const std::string movement = keyFrameData->strMovement;
        childArmature->getAnimation()->play(movement, -1, -1, -1, kTweenEasingNone);
    }
}

CCFrameData* CCTween::tweenNodeTo(float percent, CCFrameData* node) {
    // Null means the bone's own tween data.
    if (!node) node = m_pTweenData;
    node->x = m_pFrom->x + percent * m_pBetween->x;
    node->y = m_pFrom->y + percent * m_pBetween->y;
    node->scaleX = m_pFrom->scaleX + percent * m_pBetween->scaleX;
    node->scaleY = m_pFrom->scaleY + percent * m_pBetween->scaleY;
    node->skewX = m_pFrom->skewX + percent * m_pBetween->skewX;
    node->skewY = m_pFrom->skewY + percent * m_pBetween->skewY;
    // Flags the bone so its transform is rebuilt from the new values.
    m_pBone->setTransformDirty(true);
    // Color is tweened only when the pair carries color data.
    if (m_pBetween->isUseColorInfo) tweenColorTo(percent, node);
    return node;
}

void CCTween::tweenColorTo(float percent, CCFrameData* node) {
    // Channels are truncated to int: from 255 with a difference of -100 at 0.5 gives 205.
    node->a = static_cast<int>(m_pFrom->a + percent * m_pBetween->a);
    node->r = static_cast<int>(m_pFrom->r + percent * m_pBetween->r);
    node->g = static_cast<int>(m_pFrom->g + percent * m_pBetween->g);
    node->b = static_cast<int>(m_pFrom->b + percent * m_pBetween->b);
    m_pBone->updateColor();
}

}  // namespace engine2d::extension
