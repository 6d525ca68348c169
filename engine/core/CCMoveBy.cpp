/*
 * Implements a relative move as an interval action. startWithTarget records the node's position as
 * both the start and the last position set; each update first folds any movement made by others
 * since the last step into the start, then places the node at start plus delta times progress.
 * copyWithZone and reverse build new actions from the duration and the delta.
 */
#include "engine/core/CCMoveBy.h"

#include "engine/core/CCNode.h"

namespace engine2d {

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
    return ccCreateWith(new CCMoveBy(), [&](CCMoveBy* m) { return m->initWithDuration(duration, delta); });
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = delta;
    return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* zone) {
    // When a subclass copies, its object arrives in the zone and is filled in here; otherwise a
    // new move is made.
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCMoveBy*>(zone->m_pCopyObject) : new CCMoveBy();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->initWithDuration(m_fDuration, m_positionDelta);
    return copy;
}

void CCMoveBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Equal start and previous positions mean the first update sees no outside movement.
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t) {
    if (!m_pTarget) return;
    const CCPoint current = m_pTarget->getPosition();
    // Example: start (0, 0), delta (100, 0); at t = 0.5 the node goes to (50, 0); if something
    // else then lifts it to (50, 10), the start becomes (0, 10) and t = 1 lands on (100, 10).
    m_startPosition = m_startPosition + (current - m_previousPosition);
    const CCPoint position = m_startPosition + m_positionDelta * t;
    m_pTarget->setPosition(position);
    m_previousPosition = position;
}

CCMoveBy* CCMoveBy::reverse() { return create(m_fDuration, CCPoint(-m_positionDelta.x, -m_positionDelta.y)); }

}  // namespace engine2d
