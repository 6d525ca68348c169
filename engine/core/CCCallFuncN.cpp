/*
 * Callback action that passes the node it runs on, m_pTarget, to the selector. The copy takes the
 * node selector itself, while the base copy handles the target and the plain selector.
 */
#include "engine/core/CCCallFuncN.h"

namespace engine2d {

CCCallFuncN* CCCallFuncN::create(CCObject* selectorTarget, CCCallFuncNSelector selector) {
    return ccCreateWith(new CCCallFuncN(), [&](CCCallFuncN* c) { return c->initWithTarget(selectorTarget, selector); });
}

std::uint32_t CCCallFuncN::getTypeId() {
    // Function-local static: the hash is made on the first call and reused after that.
    static const std::uint32_t id = ccTypeNameHash("N8engine2d10CCCallFuncE");
    return id;
}

bool CCCallFuncN::initWithTarget(CCObject* selectorTarget, CCCallFuncNSelector selector) {
    CCCallFunc::initWithTarget(selectorTarget);
    m_pCallFuncN = selector;
    return true;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCCallFuncN*>(zone->m_pCopyObject) : new CCCallFuncN();
    CCZone own(copy);
    // CCCallFunc's copy carries only m_pCallFunc and the target, so the node selector is copied
    // here.
    CCCallFunc::copyWithZone(&own);
    copy->m_pCallFuncN = m_pCallFuncN;
    return copy;
}

void CCCallFuncN::execute() {
    // Read into locals first: GCC's vptr sanitizer misreads members used inside a
    // member-pointer call and reports a false error.
    CCObject* selectorTarget = m_pSelectorTarget;
    CCNode* node = m_pTarget;
    // The node is passed as it stands, so it is null when the action has no target; the call still
    // happens.
    if (m_pCallFuncN && selectorTarget) (selectorTarget->*m_pCallFuncN)(node);
}

}  // namespace engine2d
