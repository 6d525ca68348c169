#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"
#include "engine/base/ccCArray.h"

#include <climits>
#include <list>
#include <unordered_map>

namespace engine2d {

class CCTimer;

// Repeat count of a timer that never stops (one below the largest unsigned 32-bit value).
constexpr unsigned int kCCRepeatForever = 0xFFFFFFFE;

// Drives everything that happens over time. Each tick calls the per-frame update of every
// registered target by ascending priority, then advances the timers target by target.
// Targets, timers and update entries may be added or removed from inside their own callbacks.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    // The per-frame tick; dt in seconds.
    void update(float dt) override;

    // Calls selector on target every `interval` seconds (0 = every tick) after `delay` seconds,
    // repeat + 1 times (kCCRepeatForever: forever). For a selector the target already has,
    // only the interval changes.
    void scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval, bool paused);
    void unscheduleSelector(CCScheduleSelector selector, CCObject* target);

    // Registers target's CCObject::update; equal priorities run in registration order.
    // A target already registered keeps its first priority.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(CCObject* target);

    void unscheduleAllForTarget(CCObject* target);  // every timer and the update entry
    // Every timer, and the update entries whose priority is at least `minPriority`.
    void unscheduleAllWithMinPriority(int minPriority);
    void unscheduleAll() { unscheduleAllWithMinPriority(INT_MIN); }

    // Freezes (or resumes) the target's timers and update where they stand, without catch-up.
    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

private:
    friend class CCTimer;

    struct TimerEntry {
        ccArray* timers;  // retained CCTimer, in scheduling order
        CCRetained<CCObject> target;
        unsigned int timerIndex = 0;  // the timer being run; wraps below 0 on removal
        CCTimer* currentTimer = nullptr;
        CCRetained<CCTimer> salvagedTimer;  // the current one, removed during its run, until it returns
        bool paused;
    };
    using TimerList = std::list<TimerEntry>;

    struct UpdateEntry {
        CCRetained<CCObject> target;
        int priority;
        bool paused;
        bool markedForDeletion;  // removed during a tick; unlinked at the end of it
    };
    using UpdateList = std::list<UpdateEntry>;

    struct UpdateHashEntry {
        UpdateList* list;
        UpdateList::iterator entry;
    };

    void unscheduleTimer(CCTimer* timer);  // the timer's own removal after its last firing
    void removeTimerAt(TimerEntry& entry, unsigned int index);
    void removeTimersOf(TimerEntry& entry);  // and the entry, now or after its turn
    void removeTimerEntry(TimerList::iterator entry);
    void callUpdates(UpdateList& list, float dt);
    void purgeMarkedUpdates(UpdateList& list);

    UpdateList m_updatesNegList;  // priority < 0, ascending
    UpdateList m_updates0List;    // priority 0, registration order
    UpdateList m_updatesPosList;  // priority > 0, ascending
    std::unordered_map<CCObject*, UpdateHashEntry> m_hashForUpdates;

    TimerList m_timerEntries;  // insertion order: the order timers are walked
    std::unordered_map<CCObject*, TimerList::iterator> m_hashForTimers;

    TimerEntry* m_pCurrentTarget = nullptr;  // the entry whose timers are running
    bool m_bCurrentTargetSalvaged = false;   // emptied during its turn; removed after it
    bool m_bUpdateHashLocked = false;        // true inside update(): removals only mark

    // Successor of the entry being removed after its turn; kept valid when the removal's
    // release destroys a target whose destructor unschedules further entries.
    TimerList::iterator m_nextTimerEntry;
    bool m_bGuardingNextTimerEntry = false;
};

}  // namespace engine2d
