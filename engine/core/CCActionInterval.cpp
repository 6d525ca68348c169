/*
 * Tracks elapsed seconds against a duration and turns each step into an update with progress
 * clamped to 0-1. Starting resets the clock, and the first step after a start pins elapsed to
 * zero.
 */
#include "engine/core/CCActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace engine2d {

bool CCActionInterval::initWithDuration(float duration) {
    m_fDuration = duration == 0.0f ? FLT_EPSILON : duration;
    m_elapsed = 0.0f;
    m_bFirstTick = true;
    return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCActionInterval*>(zone->m_pCopyObject)
                                             : new CCActionInterval();
    CCZone own(copy);
    CCFiniteTimeAction::copyWithZone(&own);
    // Also resets the copy's elapsed time and first-tick flag, so the copy starts fresh.
    copy->initWithDuration(m_fDuration);
    return copy;
}

bool CCActionInterval::isDone() { return m_elapsed >= m_fDuration; }

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    // Example: with a 2 s duration and 0.5 s steps, progress runs 0, 0.25, 0.5, 0.75, 1.0; any
    // overshoot is clamped to 1.
    update(std::clamp(m_elapsed / std::max(m_fDuration, FLT_EPSILON), 0.0f, 1.0f));
}

}  // namespace engine2d
