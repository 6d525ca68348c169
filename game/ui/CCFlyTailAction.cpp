/*
 * Moves the target at a constant velocity along a straight line and lays its children out behind
 * it against the direction of flight. Both step and update go through place, and update then
 * checks for the end, where the target is taken off its parent.
 */
#include "game/ui/CCFlyTailAction.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCPointExtension.h"
#include "engine/core/CCNode.h"

#include <algorithm>
#include <cfloat>

CCFlyTailAction* CCFlyTailAction::create(float duration, const engine2d::CCPoint& start,
                                         const engine2d::CCPoint& end, int tailCount, float spacing) {
    return engine2d::ccCreateWith(new CCFlyTailAction(), [&](CCFlyTailAction* action) {
        action->initWithDuration(duration);
        action->m_spacing = spacing;
        action->m_start = start;
        action->m_end = end;
        action->m_tailCount = tailCount;
        // The velocity is the whole displacement over the duration, so start plus velocity times
        // duration is end: (0,0) to (100,50) in 2 s gives (50,25) per second.
        action->m_velocity = (end - start) / action->m_fDuration;
        action->m_direction = engine2d::ccpNormalize(end - start);  // (1, 0) for a zero vector
        return true;
    });
}

void CCFlyTailAction::place(float elapsed) {
    m_pTarget->setPosition(m_start + m_velocity * elapsed);
    engine2d::CCArray* children = m_pTarget->getChildren();
    if (!children) return;
    for (unsigned int i = 0; i < children->count(); ++i) {
        static_cast<engine2d::CCNode*>(children->objectAtIndex(i))
            ->setPosition(m_direction * -(static_cast<float>(i) * m_spacing));
    }
}

void CCFlyTailAction::step(float dt) {
    m_elapsed = m_bFirstTick ? 0.0f : m_elapsed + dt;
    m_bFirstTick = false;
    if (m_pTarget) place(m_elapsed);
    // The divisor never falls below FLT_EPSILON, so a zero duration gives a finite progress.
    update(std::clamp(m_elapsed / std::max(m_fDuration, FLT_EPSILON), 0.0f, 1.0f));
}

void CCFlyTailAction::update(float progress) {
    if (!m_pTarget) return;
    // Elapsed time is rebuilt from the clamped progress, so it never passes the duration, and
    // isDone sees exactly the duration at the end.
    m_elapsed = progress * m_fDuration;
    place(m_elapsed);
    isDone();
}

bool CCFlyTailAction::isDone() {
    if (!m_pTarget || m_elapsed < m_fDuration) return false;
    m_pTarget->removeFromParent();
    return true;
}
