/*
 * An interval action whose update turns progress from 0 to 1 into one full angle around the
 * ellipse stored by create.
 */
#include "game/ui/LRTuoyuanBy.h"

#include "engine/core/CCNode.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullOrbit = 6.283185f;

}  // namespace

LRTuoyuanBy* LRTuoyuanBy::create(float duration, const engine2d::CCRect& ellipse) {
    return engine2d::ccCreateWith(new LRTuoyuanBy(), [&](LRTuoyuanBy* action) {
        action->initWithDuration(duration);
        action->m_centre = ellipse.origin;
        action->m_a = ellipse.size.width;
        action->m_b = ellipse.size.height;
        return true;
    });
}

void LRTuoyuanBy::update(float progress) {
    if (!m_pTarget) return;
    const float angle = kFullOrbit * progress;
    // Vertical semi-axis from a and the focal distance: a 5, b 3 gives 4; b above a clamps to 0.
    const float vertical = std::sqrt(std::max(0.0f, m_a * m_a - m_b * m_b));
    m_pTarget->setPosition(m_centre + engine2d::CCPoint(-m_a * std::cos(angle), vertical * std::sin(angle)));
}
