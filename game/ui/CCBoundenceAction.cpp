/*
 * Gives a press bounce in phases counted in 0.1 s steps. Phase 0 shrinks the node, phase 2
 * restores it, and phase 4 stops every action on the node. The odd phases just wait.
 */
#include "game/ui/CCBoundenceAction.h"

#include "engine/core/CCNode.h"

CCBoundenceAction* CCBoundenceAction::create(float duration, float baseScale) {
    return engine2d::ccCreateWith(new CCBoundenceAction(), [&](CCBoundenceAction* action) {
        action->initWithDuration(duration);
        action->m_baseScale = baseScale;
        return true;
    });
}

void CCBoundenceAction::step(float dt) {
    m_elapsed += dt;
    m_phaseTime += dt;
    // Phases advance before the target is checked, so the timing runs on even without a node.
    if (m_phaseTime > kPhaseSeconds) {
        ++m_phase;
        m_phaseTime = 0.0f;
    }
    if (!m_pTarget) return;
    if (m_phase == 0) {
        m_pTarget->setScale(m_baseScale * 0.75f);
        m_phase = 1;
    } else if (m_phase == 2) {
        m_pTarget->setScale(m_baseScale);
        m_phase = 3;
    } else if (m_phase == 4) {
        m_pTarget->stopAllActions();
    }
}
