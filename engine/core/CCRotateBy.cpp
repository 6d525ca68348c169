/*
 * Rotates a node by fixed X and Y angles relative to its rotation when the action starts.
 * startWithTarget records the starting angles, and update adds progress times each angle to them.
 * The one-angle create uses the same angle for both axes. reverse builds a fresh action with the
 * negated angles and the same duration.
 */
#include "engine/core/CCRotateBy.h"

#include "engine/core/CCNode.h"

namespace engine2d {

CCRotateBy* CCRotateBy::create(float duration, float angle) { return create(duration, angle, angle); }

CCRotateBy* CCRotateBy::create(float duration, float angleX, float angleY) {
    return ccCreateWith(new CCRotateBy(),
                        [&](CCRotateBy* r) { return r->initWithDuration(duration, angleX, angleY); });
}

bool CCRotateBy::initWithDuration(float duration, float angleX, float angleY) {
    CCActionInterval::initWithDuration(duration);
    m_fAngleX = angleX;
    m_fAngleY = angleY;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCRotateBy*>(zone->m_pCopyObject) : new CCRotateBy();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return copy;
}

void CCRotateBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngleX = target->getRotationX();
    m_fStartAngleY = target->getRotationY();
}

void CCRotateBy::update(float t) {
    if (!m_pTarget) return;
    // Example: a start of 30 and an angle of 90 set 75 at progress 0.5 and 120 at progress 1.
    m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * t);
    m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * t);
}

CCRotateBy* CCRotateBy::reverse() { return create(m_fDuration, -m_fAngleX, -m_fAngleY); }

}  // namespace engine2d
