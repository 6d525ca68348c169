#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

class CCScheduler;

// Calls a member function of its target every `interval` seconds, after an optional delay,
// repeat + 1 times or forever. Owned by the scheduler's entry for the target.
class CCTimer : public CCObject {
public:
    // The timer unschedules itself from `scheduler` after its last firing.
    CCTimer(CCScheduler* scheduler, CCObject* target, CCScheduleSelector selector, float interval,
            unsigned int repeat, float delay);

    void update(float dt) override;  // dt: seconds of this frame

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    CCScheduleSelector getSelector() const { return m_pfnSelector; }
    CCObject* getTarget() const { return m_pTarget; }

private:
    void fire();

    CCScheduler* m_pScheduler;  // not retained: the scheduler owns this timer
    CCObject* m_pTarget;        // not retained: the scheduler's entry retains it
    CCScheduleSelector m_pfnSelector;
    float m_fElapsed = -1.0f;  // seconds since the last firing; -1 until the first tick
    bool m_bRunForever;
    bool m_bUseDelay;  // the initial delay has not been served yet
    unsigned int m_uTimesExecuted = 0;
    unsigned int m_uRepeat;  // extra firings after the first
    float m_fDelay;          // seconds before the first firing
    float m_fInterval;       // seconds between firings; 0 = every frame
};

}  // namespace engine2d
