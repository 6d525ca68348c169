/*
 * Base action behavior: a copy carries only the tag, and starting records the target as both
 * current and original.
 */
#include "engine/core/CCAction.h"

namespace engine2d {

CCObject* CCAction::copyWithZone(CCZone* zone) {
    CCAction* copy = zone && zone->m_pCopyObject ? static_cast<CCAction*>(zone->m_pCopyObject) : new CCAction();
    copy->m_nTag = m_nTag;
    return copy;
}

void CCAction::startWithTarget(CCNode* target) {
    m_pOriginalTarget = target;
    m_pTarget = target;
}

}  // namespace engine2d
