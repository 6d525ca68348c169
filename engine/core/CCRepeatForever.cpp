/*
 * Loops an interval action endlessly. create retains the inner action, and startWithTarget starts
 * both this action and the inner one on the same node. Each step advances the inner action; once
 * it reports done, step restarts it on the current target and replays the time it ran past its
 * end. Copies duplicate the inner action rather than sharing it.
 */
#include "engine/core/CCRepeatForever.h"


#include <cassert>

namespace engine2d {

CCRepeatForever::~CCRepeatForever() = default;

CCRepeatForever* CCRepeatForever::create(CCActionInterval* inner) {
    return ccCreateWith(new CCRepeatForever(), [&](CCRepeatForever* r) { return r->initWithAction(inner); });
}

bool CCRepeatForever::initWithAction(CCActionInterval* inner) {
    assert(inner && "CCRepeatForever: the inner action must be given");
    if (!inner) return false;
    m_pInnerAction.reset(inner);
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCRepeatForever*>(zone->m_pCopyObject)
                                             : new CCRepeatForever();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    copy->m_fDuration = m_fDuration;  // 0, not the epsilon the interval copy stores
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->copy());
    copy->initWithAction(inner);
    // The copy's holder now keeps the duplicated inner action, so the reference that copy() handed
    // back is dropped here.
    inner->release();
    return copy;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone()) return;
    // Example: an inner duration of 1.0 and an elapsed time of 1.25 after the step give an
    // overshoot of 0.25. The restarted run plays those 0.25 seconds at once, so no time is lost at
    // the wrap.
    const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(m_pTarget);
    m_pInnerAction->step(0.0f);  // the first step after a start only resets
    m_pInnerAction->step(overshoot);
}

CCRepeatForever* CCRepeatForever::reverse() {
    CCActionInterval* inner = m_pInnerAction->reverse();
    return inner ? create(inner) : nullptr;
}

}  // namespace engine2d
