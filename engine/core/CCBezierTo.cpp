/*
 * Bezier move to absolute points. At each start the absolute config is turned into the relative
 * one that CCBezierBy's update and reverse use, so the same action can run again from another
 * position.
 */
#include "engine/core/CCBezierTo.h"

#include "engine/core/CCNode.h"

namespace engine2d {

CCBezierTo* CCBezierTo::create(float duration, const CCBezierConfig& config) {
    return ccCreateWith(new CCBezierTo(), [&](CCBezierTo* b) { return b->initWithDuration(duration, config); });
}

bool CCBezierTo::initWithDuration(float duration, const CCBezierConfig& config) {
    CCActionInterval::initWithDuration(duration);
    m_sToConfig = config;
    return true;
}

CCObject* CCBezierTo::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCBezierTo*>(zone->m_pCopyObject) : new CCBezierTo();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);  // the relative path is running state
    // The copy gets only the absolute config; it works out its own relative path when it starts.
    copy->initWithDuration(m_fDuration, m_sToConfig);
    return copy;
}

void CCBezierTo::startWithTarget(CCNode* target) {
    CCBezierBy::startWithTarget(target);
    // From start (20, 10), an absolute end of (100, 50) becomes a relative end of (80, 40).
    m_sConfig.controlPoint_1 = m_sToConfig.controlPoint_1 - m_startPosition;
    m_sConfig.controlPoint_2 = m_sToConfig.controlPoint_2 - m_startPosition;
    m_sConfig.endPosition = m_sToConfig.endPosition - m_startPosition;
}

}  // namespace engine2d
