/*
 * Stores the period shared by the elastic eases. The period is written only after the base init
 * succeeds, and copies carry it over.
 */
#include "engine/core/CCEaseElastic.h"

namespace engine2d {

bool CCEaseElastic::initWithAction(CCActionInterval* inner, float period) {
    if (!initWithAction(inner)) return false;
    m_fPeriod = period;
    return true;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCEaseElastic*>(zone->m_pCopyObject) : new CCEaseElastic();
    CCZone own(copy);
    CCActionEase::copyWithZone(&own);
    // Set after the base copy, because CCActionEase has no period field.
    copy->m_fPeriod = m_fPeriod;
    return copy;
}

}  // namespace engine2d
