#include "engine/core/CCRepeat.h"

#include "engine/core/CCActionInstant.h"

#include <cassert>
#include <cmath>

namespace engine2d {

CCRepeat::~CCRepeat() = default;

CCRepeat* CCRepeat::create(CCFiniteTimeAction* inner, unsigned int times) {
    return ccCreateWith(new CCRepeat(), [&](CCRepeat* r) { return r->initWithAction(inner, times); });
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* inner, unsigned int times) {
    assert(inner && "CCRepeat: the inner action must be given");
    if (!inner) return false;
    initWithDuration(inner->getDuration() * static_cast<float>(times));
    m_uTimes = times;
    m_pInnerAction.reset(inner);
    m_bActionInstant = dynamic_cast<CCActionInstant*>(inner) != nullptr;
    // The start counts as the first run of an instant action. A count of 0 stays 0: wrapping
    // it would make the update run the action about four billion times in one frame.
    if (m_bActionInstant && m_uTimes > 0) --m_uTimes;
    m_uTotal = 0;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject ? static_cast<CCRepeat*>(zone->m_pCopyObject) : new CCRepeat();
    CCZone own(copy);
    CCActionInterval::copyWithZone(&own);
    auto* inner = static_cast<CCFiniteTimeAction*>(m_pInnerAction->copy());
    // The count as asked, so the copy runs an instant inner as often as this repeat does.
    copy->initWithAction(inner, m_bActionInstant ? m_uTimes + 1 : m_uTimes);
    inner->release();
    return copy;
}

bool CCRepeat::isDone() { return m_uTotal == m_uTimes; }

void CCRepeat::startWithTarget(CCNode* target) {
    m_uTotal = 0;
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    if (t < m_fNextDt) {
        m_pInnerAction->update(std::fmod(t * static_cast<float>(m_uTimes), 1.0f));
        return;
    }
    const float share = m_pInnerAction->getDuration() / m_fDuration;
    while (t > m_fNextDt && m_uTotal < m_uTimes) {
        m_pInnerAction->update(1.0f);
        ++m_uTotal;
        m_pInnerAction->stop();
        m_pInnerAction->startWithTarget(m_pTarget);
        m_fNextDt += share;
    }
    // Progress 1 may sit exactly on the last boundary, which the loop leaves uncounted.
    if (t >= 1.0f && m_uTotal < m_uTimes) ++m_uTotal;
    if (m_bActionInstant) return;
    if (m_uTotal == m_uTimes) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
    } else {
        m_pInnerAction->update(t - (m_fNextDt - share));
    }
}

CCRepeat* CCRepeat::reverse() {
    CCFiniteTimeAction* inner = m_pInnerAction->reverse();
    return inner ? create(inner, m_uTimes) : nullptr;
}

}  // namespace engine2d
