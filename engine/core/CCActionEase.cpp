/*
 * Wraps a retained inner interval action and takes its duration as its own. Start, stop and
 * progress updates are forwarded to the inner action. A copy builds its base state into the
 * caller's object, then deep-copies the inner action.
 */
#include "engine/core/CCActionEase.h"


namespace engine2d {

CCActionEase::~CCActionEase() = default;

CCActionEase* CCActionEase::create(CCActionInterval* inner) {
    return ccCreateWith(new CCActionEase(), [&](CCActionEase* e) { return e->initWithAction(inner); });
}

bool CCActionEase::initWithAction(CCActionInterval* inner) {
    if (!inner) return false;
    initWithDuration(inner->getDuration());
    m_pInner.reset(inner);
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCActionEase*>(zone->m_pCopyObject) : new CCActionEase();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    // copy() gives a reference owned here; it is released once initWithAction has stored the inner
    // in m_pInner.
    auto* inner = static_cast<CCActionInterval*>(m_pInner->copy());
    copy->initWithAction(inner);
    inner->release();
    return copy;
}

void CCActionEase::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
    // The inner action stops before this one clears its own target.
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float progress) { m_pInner->update(progress); }

CCActionInterval* CCActionEase::reverse() {
    // An inner action with no reverse yields null here, rather than an ease wrapped around
    // nothing.
    CCActionInterval* inner = m_pInner->reverse();
    return inner ? create(inner) : nullptr;
}

}  // namespace engine2d
