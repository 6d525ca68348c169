/*
 * Scales a node from its scale at start to fixed end factors on each axis. initWithDuration stores
 * the end factors, and startWithTarget records the start and the difference to the end. update
 * then adds progress times that difference. The one-factor forms use the same value for X and Y.
 */
#include "engine/core/CCScaleTo.h"

#include "engine/core/CCNode.h"

namespace engine2d {

CCScaleTo* CCScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    return ccCreateWith(new CCScaleTo(), [&](CCScaleTo* s) { return s->initWithDuration(duration, scaleX, scaleY); });
}

bool CCScaleTo::initWithDuration(float duration, float scale) { return initWithDuration(duration, scale, scale); }

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCScaleTo*>(zone->m_pCopyObject) : new CCScaleTo();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    // This writes the duration and end factors into whichever object the zone supplied, so
    // subclasses that copy through here get them too.
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy;
}

void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    // The deltas are computed once at start; subclasses may overwrite them after this call
    // returns.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (!m_pTarget) return;
    // Example: a start of 1 and an end of 3 set 1.5 at progress 0.25.
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
}

}  // namespace engine2d
