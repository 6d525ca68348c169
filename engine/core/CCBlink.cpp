/*
 * Toggles the node's visibility over a number of equal slices of the action's progress. The
 * visibility seen at the start is kept and put back in stop.
 */
#include "engine/core/CCBlink.h"

#include "engine/core/CCNode.h"

#include <cmath>

namespace engine2d {

CCBlink* CCBlink::create(float duration, unsigned int times) {
    return ccCreateWith(new CCBlink(), [&](CCBlink* b) { return b->initWithDuration(duration, times); });
}

bool CCBlink::initWithDuration(float duration, unsigned int times) {
    CCActionInterval::initWithDuration(duration);
    m_nTimes = times;
    return true;
}

CCObject* CCBlink::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCBlink*>(zone->m_pCopyObject) : new CCBlink();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->initWithDuration(m_fDuration, m_nTimes);
    return copy;
}

void CCBlink::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_bOriginalState = target->isVisible();
}

void CCBlink::stop() {
    // Restores the visibility while m_pTarget is still at hand, then lets the base class finish
    // the stop.
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalState);
    CCActionInterval::stop();
}

void CCBlink::update(float t) {
    // The final update arrives once the blink is done; the stop restores the visibility.
    if (!m_pTarget || isDone()) return;
    // With times = 4 each slice is 0.25 of the progress, and the node shows only in the second
    // half of a slice. t = 0.3 leaves 0.05, not above 0.125, so it is hidden; t = 0.4 leaves 0.15,
    // so it is shown.
    const float slice = 1.0f / static_cast<float>(m_nTimes);
    m_pTarget->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

// A blink looks the same run backwards, so the reverse is a new blink with the same duration and
// count.
CCBlink* CCBlink::reverse() { return create(m_fDuration, m_nTimes); }

}  // namespace engine2d
