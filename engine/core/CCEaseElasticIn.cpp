/*
 * Elastic ease-in. It feeds the inner action an exponentially growing sine of progress, so
 * progress swings below 0 before it reaches 1. Reversing yields an elastic ease-out of the
 * reversed inner action with the same period.
 */
#include "engine/core/CCEaseElasticIn.h"

#include "engine/core/CCEaseElasticOut.h"
#include "engine/core/ccAngles.h"

#include <cmath>

namespace engine2d {

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* inner) { return create(inner, 0.3f); }

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* inner, float period) {
    return ccCreateWith(new CCEaseElasticIn(), [&](CCEaseElasticIn* e) { return e->initWithAction(inner, period); });
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCEaseElasticIn*>(zone->m_pCopyObject)
                                             : new CCEaseElasticIn();
    CCZone own(copy);
    CCEaseElastic::copyWithZone(&own);
    return copy;
}

void CCEaseElasticIn::update(float t) {
    float eased = t;
    // The ends are passed through exactly. At t = 0 the formula would give about -0.0005 instead
    // of 0.
    if (t != 0.0f && t != 1.0f) {
        const float s = m_fPeriod / 4.0f;
        const float u = t - 1.0f;
        // Example with period 0.3: s = 0.075, and at t = 0.5, u = -0.5. Then 2^-5 = 0.03125, and
        // the sine of -0.575 * 2π / 0.3 is about 0.5, so eased ≈ -0.016. As t nears 1 the sine
        // nears -1 and eased nears 1.
        eased = -std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / m_fPeriod);
    }
    m_pInner->update(eased);
}

CCActionInterval* CCEaseElasticIn::reverse() {
    CCActionInterval* inner = m_pInner->reverse();
    // Null when the inner action has no reverse, so callers must check the result.
    return inner ? CCEaseElasticOut::create(inner, m_fPeriod) : nullptr;
}

}  // namespace engine2d
