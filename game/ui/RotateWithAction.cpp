/*
 * Wraps an inner interval action: start, stop and step are passed on to it, and after each inner
 * step the node's movement during that step sets its rotation. Its own duration is zero and update
 * ignores progress, so all motion comes from the inner action, and it is done exactly when the
 * inner action is.
 */
#include "game/ui/RotateWithAction.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCNode.h"
#include "game/ui/RotationDelegate.h"

#include <cmath>

RotateWithAction* RotateWithAction::create(engine2d::CCActionInterval* inner, RotationDelegate* delegate) {
    // The init lambda fails for a null inner action.
    return engine2d::ccCreateWith(new RotateWithAction(), [&](RotateWithAction* action) {
        if (!inner) return false;
        action->initWithDuration(0.0f);
        action->m_inner.reset(inner);
        action->m_delegate = delegate;
        return true;
    });
}

engine2d::CCObject* RotateWithAction::copyWithZone(engine2d::CCZone* zone) {
    (void)zone;
    auto* inner = static_cast<engine2d::CCActionInterval*>(m_inner->copy());
    RotateWithAction* copy = new RotateWithAction();
    copy->initWithDuration(0.0f);
    copy->m_inner.adopt(inner);  // the copy's one reference
    copy->m_delegate = m_delegate;
    return copy;
}

void RotateWithAction::startWithTarget(engine2d::CCNode* target) {
    m_node = target;
    CCActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RotateWithAction::stop() {
    m_inner->stop();
    CCActionInterval::stop();
}

void RotateWithAction::step(float dt) {
    // Before startWithTarget there is no node and a step does nothing.
    if (!m_node) return;
    const engine2d::CCPoint before = m_node->getPosition();
    m_inner->step(dt);
    const engine2d::CCPoint after = m_node->getPosition();
    const float dx = after.x - before.x;
    const float dy = after.y - before.y;
    float degrees;
    // A move with no horizontal part has no slope: dy above 0 gives 90, anything else (a zero move
    // included) gives -90.
    if (dx == 0.0f) {
        degrees = dy > 0.0f ? 90.0f : -90.0f;
    } else {
        // Radians to degrees with a rounded pi. atan only covers -90 to 90, so leftward moves add
        // 180: dx -1, dy 1 gives -45 + 180 = 135, set as 180.
        degrees = std::atan(dy / dx) / 3.14159f * 180.0f;
        if (dx < 0.0f) degrees += 180.0f;
    }
    m_node->setRotation(degrees + 45.0f);
    engine2d::ccLog(engine2d::LogLevel::Debug, "rotate-with", "degree is %f", degrees);
}

void RotateWithAction::update(float progress) { (void)progress; }

bool RotateWithAction::isDone() {
    if (!m_inner->isDone()) return false;
    // The delegate is called on every isDone call that finds the inner action done.
    if (m_delegate) m_delegate->onRotationFinished(m_node);
    return true;
}
