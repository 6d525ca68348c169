/*
 * Elastic ease-out. It feeds the inner action 1 plus a decaying sine of progress, so progress
 * overshoots 1 and then settles. The reverse is an elastic ease-in of the reversed inner action
 * with the same period.
 */
#include "engine/core/CCEaseElasticOut.h"

#include "engine/core/CCEaseElasticIn.h"
#include "engine/core/ccAngles.h"

#include <cmath>

namespace engine2d {

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* inner, float period) {
    return ccCreateWith(new CCEaseElasticOut(), [&](CCEaseElasticOut* e) { return e->initWithAction(inner, period); });
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCEaseElasticOut*>(zone->m_pCopyObject)
                                             : new CCEaseElasticOut();
    CCZone own(copy);
    CCEaseElastic::copyWithZone(&own);
    return copy;
}

void CCEaseElasticOut::update(float t) {
    float eased = t;
    if (t != 0.0f && t != 1.0f) {
        // Example with period 0.3 at t = 0.1: 2^-1 = 0.5, and the sine of 0.025 * 2π / 0.3 is 0.5,
        // so eased = 1.25. As t nears 0 the sine nears -1 and eased nears 0.
        eased = std::exp2(-10.0f * t) * std::sin((t - m_fPeriod / 4.0f) * kTwoPi / m_fPeriod) + 1.0f;
    }
    m_pInner->update(eased);
}

CCActionInterval* CCEaseElasticOut::reverse() {
    CCActionInterval* inner = m_pInner->reverse();
    // Null when the inner action cannot be reversed.
    return inner ? CCEaseElasticIn::create(inner, m_fPeriod) : nullptr;
}

}  // namespace engine2d
