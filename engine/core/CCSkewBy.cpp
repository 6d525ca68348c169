/*
 * Skews a node by fixed X and Y amounts relative to its skew at start, reusing the skew-to
 * interpolation. startWithTarget lets the base record the start skew, then replaces the deltas
 * with the stored amounts. It also sets each end skew to the start plus the amount. reverse
 * negates the amounts and keeps the duration.
 */
#include "engine/core/CCSkewBy.h"

namespace engine2d {

CCSkewBy* CCSkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    return ccCreateWith(new CCSkewBy(),
                        [&](CCSkewBy* s) { return s->initWithDuration(duration, deltaSkewX, deltaSkewY); });
}

bool CCSkewBy::initWithDuration(float duration, float deltaSkewX, float deltaSkewY) {
    // The end skew passed to the base here is replaced by startWithTarget, which recomputes it
    // from the start skew.
    CCSkewTo::initWithDuration(duration, deltaSkewX, deltaSkewY);
    m_fSkewX = deltaSkewX;
    m_fSkewY = deltaSkewY;
    return true;
}

CCObject* CCSkewBy::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCSkewBy*>(zone->m_pCopyObject) : new CCSkewBy();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);  // the end skew is running state once started
    copy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    return copy;
}

void CCSkewBy::startWithTarget(CCNode* target) {
    CCSkewTo::startWithTarget(target);
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCSkewBy* CCSkewBy::reverse() { return create(m_fDuration, -m_fSkewX, -m_fSkewY); }

}  // namespace engine2d
