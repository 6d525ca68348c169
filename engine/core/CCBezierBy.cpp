/*
 * Moves a node along a cubic Bezier curve whose control points and end point are offsets from
 * where the node stood when the action started. startWithTarget records that position. Each update
 * first adds to it whatever the node moved since this action last placed it, then sets the node to
 * that start plus the curve offset, so another mover running at the same time keeps its effect.
 * reverse builds the mirrored relative curve.
 */
#include "engine/core/CCBezierBy.h"

#include "engine/core/CCNode.h"

#include <cmath>

namespace engine2d {

namespace {

// One coordinate of the cubic Bezier curve at t.
float bezierAt(float a, float b, float c, float d, float t) {
    // Bernstein form: the weights (1-t)^3, 3t(1-t)^2, 3t^2(1-t) and t^3 sum to 1, so t = 0 gives a
    // and t = 1 gives d. With a = b = c = 0 and d = 10, t = 0.5 gives 10 * 0.125 = 1.25.
    return std::pow(1.0f - t, 3.0f) * a + 3.0f * t * std::pow(1.0f - t, 2.0f) * b +
           3.0f * std::pow(t, 2.0f) * (1.0f - t) * c + std::pow(t, 3.0f) * d;
}

}  // namespace

CCBezierBy* CCBezierBy::create(float duration, const CCBezierConfig& config) {
    return ccCreateWith(new CCBezierBy(), [&](CCBezierBy* b) { return b->initWithDuration(duration, config); });
}

bool CCBezierBy::initWithDuration(float duration, const CCBezierConfig& config) {
    CCActionInterval::initWithDuration(duration);
    m_sConfig = config;
    return true;
}

CCObject* CCBezierBy::copyWithZone(CCZone* zone) {
    // Fills the zone's object when one is given, else a new one; the base copy carries the
    // interval state.
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCBezierBy*>(zone->m_pCopyObject) : new CCBezierBy();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->initWithDuration(m_fDuration, m_sConfig);
    return copy;
}

void CCBezierBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCBezierBy::update(float t) {
    if (!m_pTarget) return;
    const CCPoint current = m_pTarget->getPosition();
    // Folds in motion made by others since the last step: if another action moved the node 5 to
    // the right, the start shifts 5 to the right as well.
    m_startPosition = m_startPosition + (current - m_previousPosition);
    const CCBezierConfig& c = m_sConfig;
    // The curve starts at 0 because the config is relative to m_startPosition.
    const CCPoint offset(bezierAt(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                         bezierAt(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
    const CCPoint position = m_startPosition + offset;
    m_pTarget->setPosition(position);
    m_previousPosition = position;
}

CCBezierBy* CCBezierBy::reverse() {
    const CCBezierConfig& c = m_sConfig;
    CCBezierConfig r;
    r.endPosition = CCPoint(-c.endPosition.x, -c.endPosition.y);
    // The reversed curve starts at the old end: subtracting the end makes it the origin, and the
    // two control points trade places.
    r.controlPoint_1 = c.controlPoint_2 - c.endPosition;
    r.controlPoint_2 = c.controlPoint_1 - c.endPosition;
    return create(m_fDuration, r);
}

}  // namespace engine2d
