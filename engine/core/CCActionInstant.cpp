/*
 * Each step ignores elapsed time and applies full progress at once. The reverse is simply an
 * autoreleased copy of the action.
 */
#include "engine/core/CCActionInstant.h"

namespace engine2d {

CCObject* CCActionInstant::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCActionInstant*>(zone->m_pCopyObject)
                                             : new CCActionInstant();
    CCZone own(copy);
    CCFiniteTimeAction::copyWithZone(&own);
    return copy;
}

void CCActionInstant::step(float dt) {
    (void)dt;
    // Progress 1.0 applies the final state on the very first step.
    update(1.0f);
}

CCFiniteTimeAction* CCActionInstant::reverse() {
    // autorelease hands the owned copy to the pool, so the caller does not release it.
    return static_cast<CCFiniteTimeAction*>(copy()->autorelease());
}

}  // namespace engine2d
