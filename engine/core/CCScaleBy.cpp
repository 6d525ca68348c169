/*
 * Scales a node by factors of its starting scale and reuses the scale-to interpolation. The end
 * values hold the factors, and startWithTarget turns them into deltas from the recorded start
 * scale.
 */
#include "engine/core/CCScaleBy.h"

namespace engine2d {

CCScaleBy* CCScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleBy* CCScaleBy::create(float duration, float scaleX, float scaleY) {
    return ccCreateWith(new CCScaleBy(), [&](CCScaleBy* s) { return s->initWithDuration(duration, scaleX, scaleY); });
}

CCObject* CCScaleBy::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCScaleBy*>(zone->m_pCopyObject) : new CCScaleBy();
    CCZone own(copy);
    // The scale-to copy already writes the duration and the stored factors into the copy, so
    // nothing more is needed here.
    CCScaleTo::copyWithZone(&own);
    return copy;
}

// Example: a start scale of 1.5 with a factor of 2 gives a delta of 1.5, so update ends at 3.
void CCScaleBy::startWithTarget(CCNode* target) {
    CCScaleTo::startWithTarget(target);
    // The end values are factors of the start scale.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCScaleBy* CCScaleBy::reverse() { return create(m_fDuration, 1.0f / m_fEndScaleX, 1.0f / m_fEndScaleY); }

}  // namespace engine2d
