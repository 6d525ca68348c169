#include "engine/core/CCSkewTo.h"

#include "engine/core/CCNode.h"

#include <cmath>

namespace engine2d {

namespace {

// fmodf keeps the sign of the angle.
float foldAngle(float angle, float range) { return std::fmod(angle, angle > 0.0f ? range : -range); }

// One correction into [-180, 180], so the skew takes the shorter way.
float shorterWay(float delta) {
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

bool CCSkewTo::initWithDuration(float duration, float skewX, float skewY) {
    CCActionInterval::initWithDuration(duration);
    m_fEndSkewX = skewX;
    m_fEndSkewY = skewY;
    return true;
}

CCObject* CCSkewTo::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCSkewTo*>(zone->m_pCopyObject) : new CCSkewTo();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    return copy;
}

void CCSkewTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // The x skew folds by 180 but the y skew by 360.
    m_fStartSkewX = foldAngle(target->getSkewX(), 180.0f);
    m_fDeltaX = shorterWay(m_fEndSkewX - m_fStartSkewX);
    m_fStartSkewY = foldAngle(target->getSkewY(), 360.0f);
    m_fDeltaY = shorterWay(m_fEndSkewY - m_fStartSkewY);
}

void CCSkewTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

}  // namespace engine2d
