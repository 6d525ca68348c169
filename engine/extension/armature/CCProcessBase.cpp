/*
 * Implements the frame clock shared by the armature's movement player and the bone tweens. play,
 * pause, resume and stop only set flags and positions. update converts seconds into frames,
 * divides by the current segment length to get a percent, and then hands control to the subclass's
 * updateHandler.
 */
#include "engine/extension/armature/CCProcessBase.h"

#include "engine/base/NumberConversion.h"
#include "engine/core/CCDirector.h"

#include <cmath>

namespace engine2d::extension {

namespace {

// A dt above this is dropped whole rather than turned into one long jump.
constexpr float kLongestFrameSeconds = 1.0f;  // a longer stall is skipped, not played through

}  // namespace

CCProcessBase::CCProcessBase()
    : m_fAnimationInternal(static_cast<float>(CCDirector::sharedDirector()->getAnimationInterval())) {}

CCProcessBase::~CCProcessBase() = default;

void CCProcessBase::play(int durationTo, int tweenEasing) {
    m_bIsComplete = false;
    m_bIsPause = false;
    m_bIsPlaying = true;
    m_fCurrentFrame = 0.0f;
    m_iNextFrameIndex = durationTo;
    m_iTweenEasing = tweenEasing;
}

void CCProcessBase::pause() {
    m_bIsPause = true;
    m_bIsPlaying = false;
}

void CCProcessBase::resume() {
    m_bIsPause = false;
    m_bIsPlaying = true;
}

void CCProcessBase::stop() {
    m_bIsComplete = true;
    m_bIsPlaying = false;
    m_fCurrentFrame = 0.0f;
    m_fCurrentPercent = 0.0f;
}

void CCProcessBase::gotoFrame(int frameIndex) {
    m_iCurFrameIndex = frameIndex;
    pause();
}

int CCProcessBase::getCurrentFrameIndex() {
    // Truncates toward zero: a 30-frame clip at percent 0.55 gives 16.5, reported as 16.
    m_iCurFrameIndex = ccTruncateToInt(static_cast<double>(m_iRawDuration) * m_fCurrentPercent);
    return m_iCurFrameIndex;
}

void CCProcessBase::update(float dt) {
    // A single-frame clip has no length, but its lead-in runs so that its play can end.
    const bool hasNoLength = m_iRawDuration <= 0 && m_iLoopState != kSingleFrame;
    if (m_bIsComplete || m_bIsPause || hasNoLength || dt > kLongestFrameSeconds) return;

    // A segment of length 0 is over at once.
    if (m_iNextFrameIndex <= 0) {
        m_fCurrentPercent = 1.0f;
        m_fCurrentFrame = 0.0f;
    } else {
        // Seconds become frames through the per-frame interval: at 1/60 s per frame and scale 1, a
        // dt of 0.05 adds 3 frames.
        m_fCurrentFrame += m_fProcessScale * (dt / m_fAnimationInternal);
        // The percent is taken before wrapping, so it passes 1 when a segment ends: frame 11 of a
        // 10-frame segment gives 1.1, which updateHandler sees.
        m_fCurrentPercent = m_fCurrentFrame / m_iNextFrameIndex;
        // fmod keeps the frame inside the segment; the overshoot survives only in the percent.
        m_fCurrentFrame = std::fmod(m_fCurrentFrame, static_cast<float>(m_iNextFrameIndex));
    }
    updateHandler();
}

void CCProcessBase::updateHandler() {}

}  // namespace engine2d::extension
