/*
 * Implements the empty action; copying and reversing both produce another instance with no state
 * of its own.
 */
#include "engine/core/ExtraAction.h"

namespace engine2d {

ExtraAction* ExtraAction::create() {
    return ccCreateWith(new ExtraAction(), [](ExtraAction*) { return true; });
}

CCObject* ExtraAction::copyWithZone(CCZone* zone) {
    // A copy into a zone's object fills that object, otherwise a new action is made; the base copy
    // then runs on it through a zone naming it.
    auto* copy = zone && zone->m_pCopyObject ? static_cast<ExtraAction*>(zone->m_pCopyObject) : new ExtraAction();
    CCZone own(copy);
    CCFiniteTimeAction::copyWithZone(&own);
    return copy;
}

ExtraAction* ExtraAction::reverse() { return create(); }

}  // namespace engine2d
