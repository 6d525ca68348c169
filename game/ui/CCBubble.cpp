/*
 * Moves a bubble up by speed × dt each frame after a wait. Its x swings round the start x by a
 * damped cosine, and its opacity falls with a twelfth power of the time left. Upward movement is
 * relative to the node's current position, and sideways movement is absolute.
 */
#include "game/ui/CCBubble.h"

#include "engine/core/CCNode.h"
#include "engine/core/CCProtocols.h"
#include "game/foundation/RandomHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kEndDistance = 5.0f;  // points

}  // namespace

CCBubble* CCBubble::create(float duration, const engine2d::CCPoint& start, const engine2d::CCPoint& end,
                           float delayDistance, float startAngle, float speed) {
    return engine2d::ccCreateWith(new CCBubble(), [&](CCBubble* bubble) {
        bubble->initWithDuration(duration + delayDistance / speed);
        bubble->m_start = start;
        bubble->m_end = end;
        bubble->m_delayDistance = delayDistance;
        bubble->m_angle = startAngle;
        bubble->m_speed = speed;
        // The sway is 14.25 to 17.25 points wide and turns at 0.95 to 1.15 times π/2 radians a
        // second.
        bubble->m_amplitude = Brivel::randomFloat(0.95f, 1.15f) * 15.0f;
        bubble->m_angularSpeed = Brivel::randomFloat(0.95f, 1.15f) * kHalfPi;
        return true;
    });
}

void CCBubble::step(float dt) {
    engine2d::CCNode* target = m_pTarget;
    if (!target) return;
    m_time += dt;
    if (m_time < m_delayDistance / m_speed) return;

    const engine2d::CCPoint position = target->getPosition();
    m_angle += m_angularSpeed * dt;
    // The damping factor falls as time passes: 1 at the start, 0.5 after 10 s, and a third after
    // 20 s.
    const float x = m_start.x + m_damping / (m_damping + m_time) * m_amplitude * std::cos(m_angle);
    target->setPosition(engine2d::CCPoint(x, position.y + m_speed * dt));
    if (auto* rgba = dynamic_cast<engine2d::CCRGBAProtocol*>(target)) {
        // Past the duration the even power rises again; it is held at opaque.
        const float fade = std::pow((m_fDuration - m_time) / m_fDuration, 12.0f) * 255.0f;
        // For example, at a tenth of the duration, 0.9^12 × 255 gives 72. By halfway it is below
        // 1, so 0.
        rgba->setOpacity(static_cast<std::uint8_t>(static_cast<int>(std::min(fade, 255.0f))));
    }
    // The test uses the position from before this frame's move.
    if (std::fabs(position.y - m_end.y) < kEndDistance) {
        target->stopAction(this);
        target->setVisible(false);
    }
}
