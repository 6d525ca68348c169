/*
 * Turns an absolute destination into a move-by: startWithTarget runs the move-by start, then sets
 * the delta to the destination minus the node's current position, and the inherited update does
 * the moving from there.
 */
#include "engine/core/CCMoveTo.h"

#include "engine/core/CCNode.h"

namespace engine2d {

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    return ccCreateWith(new CCMoveTo(), [&](CCMoveTo* m) { return m->initWithDuration(duration, position); });
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCMoveTo*>(zone->m_pCopyObject) : new CCMoveTo();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);  // the delta is running state, taken at the start
    // Only the duration and destination are copied; the copy computes its own delta each time it
    // starts.
    copy->initWithDuration(m_fDuration, m_endPosition);
    return copy;
}

void CCMoveTo::startWithTarget(CCNode* target) {
    CCMoveBy::startWithTarget(target);
    // Example: a node at (10, 20) moving to (110, 20) gets the delta (100, 0).
    m_positionDelta = m_endPosition - target->getPosition();
}

}  // namespace engine2d
