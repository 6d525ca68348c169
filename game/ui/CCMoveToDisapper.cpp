/*
 * Implements the hiding move. create stores the end point and sets up the base move, a copy
 * carries the same end point, and each update keeps offsets made by others, advances along the
 * path and hides the node near the end.
 */
#include "game/ui/CCMoveToDisapper.h"

#include "engine/base/CCPointExtension.h"
#include "engine/core/CCNode.h"

CCMoveToDisapper* CCMoveToDisapper::create(float duration, const engine2d::CCPoint& end) {
    return engine2d::ccCreateWith(new CCMoveToDisapper(), [&](CCMoveToDisapper* move) {
        move->m_end = end;
        return move->initWithDuration(duration, end);
    });
}

engine2d::CCObject* CCMoveToDisapper::copyWithZone(engine2d::CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCMoveToDisapper*>(zone->m_pCopyObject)
                                             : new CCMoveToDisapper();
    copy->m_end = m_end;
    engine2d::CCZone own(copy);
    // The zone holds the copy, so the base class fills in this same object instead of allocating
    // one.
    CCMoveTo::copyWithZone(&own);
    return copy;
}

void CCMoveToDisapper::update(float progress) {
    if (!m_pTarget) return;
    const engine2d::CCPoint current = m_pTarget->getPosition();
    // Another action's shift of (5,0) since the last update carries the whole remaining path 5
    // points right.
    m_startPosition = m_startPosition + (current - m_previousPosition);
    const engine2d::CCPoint position = m_startPosition + m_positionDelta * progress;
    m_pTarget->setPosition(position);
    m_previousPosition = position;
    // The distance is measured from the position before this update's step.
    if (engine2d::ccpDistance(current, m_end) < kHideDistance) m_pTarget->setVisible(false);
}
