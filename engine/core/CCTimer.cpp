#include "engine/core/CCTimer.h"

#include "engine/core/CCScheduler.h"

namespace engine2d {

CCTimer::CCTimer(CCScheduler* scheduler, CCObject* target, CCScheduleSelector selector, float interval,
                 unsigned int repeat, float delay)
    : m_pScheduler(scheduler),
      m_pTarget(target),
      m_pfnSelector(selector),
      m_bRunForever(repeat == kCCRepeatForever),
      m_bUseDelay(delay > 0.0f),
      m_uRepeat(repeat),
      m_fDelay(delay),
      m_fInterval(interval) {}

void CCTimer::fire() {
    if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
}

void CCTimer::update(float dt) {
    // The first tick only starts the clock, whatever the interval or delay.
    if (m_fElapsed == -1.0f) {
        m_fElapsed = 0.0f;
        m_uTimesExecuted = 0;
        return;
    }
    m_fElapsed += dt;

    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            fire();
            m_fElapsed = 0.0f;
        }
        return;
    }

    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            fire();
            m_fElapsed -= m_fDelay;  // the overshoot of the delay carries over
            ++m_uTimesExecuted;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        fire();
        m_fElapsed = 0.0f;  // no catch-up: the overshoot is dropped
        ++m_uTimesExecuted;
    }

    // Removes this very timer: one the callback scheduled anew under the same selector stays.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat) m_pScheduler->unscheduleTimer(this);
}

}  // namespace engine2d
