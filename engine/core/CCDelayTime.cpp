/*
 * Action that only lets its duration pass. Its copy needs nothing beyond the base interval state,
 * and its reverse is a new delay of the same length.
 */
#include "engine/core/CCDelayTime.h"

namespace engine2d {

CCDelayTime* CCDelayTime::create(float duration) {
    return ccCreateWith(new CCDelayTime(), [&](CCDelayTime* d) { return d->initWithDuration(duration); });
}

CCObject* CCDelayTime::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCDelayTime*>(zone->m_pCopyObject) : new CCDelayTime();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    return copy;
}

CCDelayTime* CCDelayTime::reverse() { return create(m_fDuration); }

}  // namespace engine2d
