/*
 * Extends the node callback with one opaque pointer, handed unchanged to each call. Copies share
 * that pointer; what it points to is never copied.
 */
#include "engine/core/CCCallFuncND.h"

namespace engine2d {

CCCallFuncND* CCCallFuncND::create(CCObject* selectorTarget, CCCallFuncNDSelector selector, void* data) {
    return ccCreateWith(new CCCallFuncND(),
                        [&](CCCallFuncND* c) { return c->initWithTarget(selectorTarget, selector, data); });
}

bool CCCallFuncND::initWithTarget(CCObject* selectorTarget, CCCallFuncNDSelector selector, void* data) {
    // Goes straight to CCCallFunc's init; this form calls its own selector and not m_pCallFuncN.
    CCCallFunc::initWithTarget(selectorTarget);
    m_pCallFuncND = selector;
    m_pData = data;
    return true;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCCallFuncND*>(zone->m_pCopyObject) : new CCCallFuncND();
    CCZone own(copy);
    // The parent copy takes the target and the parent's selectors; this form's selector and data
    // follow.
    CCCallFuncN::copyWithZone(&own);
    copy->m_pCallFuncND = m_pCallFuncND;
    copy->m_pData = m_pData;
    return copy;
}

void CCCallFuncND::execute() {
    // Read into locals first: GCC's vptr sanitizer misreads members used inside a
    // member-pointer call and reports a false error.
    CCObject* selectorTarget = m_pSelectorTarget;
    CCNode* node = m_pTarget;
    // The data is passed exactly as stored, null included.
    if (m_pCallFuncND && selectorTarget) (selectorTarget->*m_pCallFuncND)(node, m_pData);
}

}  // namespace engine2d
