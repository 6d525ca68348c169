/*
 * Instant action that calls a stored member function on a retained object. update ignores the
 * progress and goes to execute, which the node and node-data forms override to pass more
 * arguments.
 */
#include "engine/core/CCCallFunc.h"


namespace engine2d {

CCCallFunc::~CCCallFunc() = default;

CCCallFunc* CCCallFunc::create(CCObject* selectorTarget, CCCallFuncSelector selector) {
    return ccCreateWith(new CCCallFunc(), [&](CCCallFunc* c) {
        // Stored before init because initWithTarget only sets the target.
        c->m_pCallFunc = selector;
        return c->initWithTarget(selectorTarget);
    });
}

bool CCCallFunc::initWithTarget(CCObject* selectorTarget) {
    m_pSelectorTarget.reset(selectorTarget);
    return true;
}

void CCCallFunc::execute() {
    // Does nothing when either the selector or the target is null.
    if (m_pCallFunc && m_pSelectorTarget) (m_pSelectorTarget->*m_pCallFunc)();
}

CCObject* CCCallFunc::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCCallFunc*>(zone->m_pCopyObject) : new CCCallFunc();
    CCZone own(copy);
    CCActionInstant::copyWithZone(&own);
    // The copy retains the same selector target as the original.
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
    return copy;
}

void CCCallFunc::update(float progress) {
    (void)progress;
    execute();
}

}  // namespace engine2d
