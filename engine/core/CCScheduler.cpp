#include "engine/core/CCScheduler.h"

#include "engine/base/CCRetained.h"
#include "engine/core/CCTimer.h"

#include <cassert>
#include <iterator>
#include <utility>
#include <vector>

namespace engine2d {

namespace {
constexpr unsigned int kTimerArrayCapacity = 10;
}

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() { unscheduleAll(); }

void CCScheduler::scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::scheduleSelector(CCScheduleSelector selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused) {
    assert(target && "scheduleSelector: the target must not be null");
    TimerEntry* entry;
    auto found = m_hashForTimers.find(target);
    if (found == m_hashForTimers.end()) {
        // A new entry takes the paused flag; an existing one keeps its own.
        m_timerEntries.push_back(
            TimerEntry{ccArrayNew(kTimerArrayCapacity), CCRetained<CCObject>(target), 0, nullptr, {}, paused});
        m_hashForTimers.emplace(target, std::prev(m_timerEntries.end()));
        entry = &m_timerEntries.back();
    } else {
        entry = &*found->second;
        for (unsigned int i = 0; i < entry->timers->num; ++i) {
            auto* timer = static_cast<CCTimer*>(entry->timers->arr[i]);
            if (timer->getSelector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        ccArrayEnsureExtraCapacity(entry->timers, 1);
    }

    auto* timer = new CCTimer(this, target, selector, interval, repeat, delay);
    ccArrayAppendObject(entry->timers, timer);
    timer->release();
}

void CCScheduler::unscheduleSelector(CCScheduleSelector selector, CCObject* target) {
    if (!target || !selector) return;
    auto found = m_hashForTimers.find(target);
    if (found == m_hashForTimers.end()) return;
    TimerEntry& entry = *found->second;
    for (unsigned int i = 0; i < entry.timers->num; ++i) {
        if (static_cast<CCTimer*>(entry.timers->arr[i])->getSelector() == selector) {
            removeTimerAt(entry, i);
            return;
        }
    }
}

void CCScheduler::unscheduleTimer(CCTimer* timer) {
    auto found = m_hashForTimers.find(timer->getTarget());
    if (found == m_hashForTimers.end()) return;
    const unsigned int index = ccArrayGetIndexOfObject(found->second->timers, timer);
    if (index != CC_INVALID_INDEX) removeTimerAt(*found->second, index);
}

void CCScheduler::removeTimerAt(TimerEntry& entry, unsigned int index) {
    // A timer removed while it runs must outlive its own update.
    if (entry.timers->arr[index] == entry.currentTimer) entry.salvagedTimer.reset(entry.currentTimer);
    ccArrayRemoveObjectAtIndex(entry.timers, index, true);

    // Keeps the running loop on the timer that moved into the freed slot (the index may wrap;
    // the loop's increment brings it back).
    if (entry.timerIndex >= index) --entry.timerIndex;

    if (entry.timers->num == 0) {
        if (&entry == m_pCurrentTarget) {
            m_bCurrentTargetSalvaged = true;
        } else {
            removeTimerEntry(m_hashForTimers.at(entry.target));
        }
    }
}

void CCScheduler::removeTimersOf(TimerEntry& entry) {
    if (entry.currentTimer && ccArrayContainsObject(entry.timers, entry.currentTimer)) {
        entry.salvagedTimer.reset(entry.currentTimer);
    }
    ccArrayRemoveAllObjects(entry.timers);
    if (&entry == m_pCurrentTarget) {
        m_bCurrentTargetSalvaged = true;
    } else {
        removeTimerEntry(m_hashForTimers.at(entry.target));
    }
}

void CCScheduler::removeTimerEntry(TimerList::iterator entry) {
    if (m_bGuardingNextTimerEntry && entry == m_nextTimerEntry) ++m_nextTimerEntry;
    ccArray* timers = entry->timers;
    // Let go last: the release may destroy the target, whose destructor may call back in here.
    const CCRetained<CCObject> target = std::move(entry->target);
    m_hashForTimers.erase(target.get());
    m_timerEntries.erase(entry);
    ccArrayFree(timers);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    assert(target && "scheduleUpdateForTarget: the target must not be null");
    auto found = m_hashForUpdates.find(target);
    if (found != m_hashForUpdates.end()) {
        // Revives an entry unscheduled earlier in this tick; priority and paused stay as they were.
        found->second.entry->markedForDeletion = false;
        return;
    }

    UpdateList& list = priority == 0 ? m_updates0List : priority < 0 ? m_updatesNegList : m_updatesPosList;
    // Before the first entry of strictly larger priority: equal priorities keep registration
    // order. Searching from the tail finds the same place and is constant time for the
    // common case of ascending or equal registrations.
    auto position = list.end();
    while (position != list.begin() && std::prev(position)->priority > priority) --position;
    auto entry = list.insert(position, UpdateEntry{CCRetained<CCObject>(target), priority, paused, false});
    m_hashForUpdates.emplace(target, UpdateHashEntry{&list, entry});
}

void CCScheduler::unscheduleUpdateForTarget(CCObject* target) {
    if (!target) return;
    auto found = m_hashForUpdates.find(target);
    if (found == m_hashForUpdates.end()) return;
    if (m_bUpdateHashLocked) {
        // Inside the tick: stop calling it at once, unlink it at the end of the tick.
        found->second.entry->markedForDeletion = true;
        return;
    }
    const CCRetained<CCObject> held = std::move(found->second.entry->target);  // let go last
    found->second.list->erase(found->second.entry);
    m_hashForUpdates.erase(found);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    if (!target) return;
    // An update entry keeps the target alive through the timer entry's release; without one
    // the target may be gone afterwards and must not be looked up again.
    const bool hasUpdate = m_hashForUpdates.count(target) != 0;
    auto found = m_hashForTimers.find(target);
    if (found != m_hashForTimers.end()) removeTimersOf(*found->second);
    if (hasUpdate) unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAllWithMinPriority(int minPriority) {
    // Snapshots, held alive while they are worked off: each removal releases a target, and its
    // destructor may unschedule further entries.
    std::vector<CCRetained<CCObject>> targets;
    targets.reserve(m_timerEntries.size());
    for (TimerEntry& entry : m_timerEntries) targets.emplace_back(entry.target);
    for (CCObject* target : targets) {
        auto found = m_hashForTimers.find(target);
        if (found != m_hashForTimers.end()) removeTimersOf(*found->second);
    }

    targets.clear();
    for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
        for (UpdateEntry& entry : *list) {
            if (entry.priority < minPriority) continue;
            targets.emplace_back(entry.target);
        }
    }
    for (CCObject* target : targets) unscheduleUpdateForTarget(target);
}

void CCScheduler::pauseTarget(CCObject* target) {
    auto timers = m_hashForTimers.find(target);
    if (timers != m_hashForTimers.end()) timers->second->paused = true;
    auto updates = m_hashForUpdates.find(target);
    if (updates != m_hashForUpdates.end()) updates->second.entry->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
    auto timers = m_hashForTimers.find(target);
    if (timers != m_hashForTimers.end()) timers->second->paused = false;
    auto updates = m_hashForUpdates.find(target);
    if (updates != m_hashForUpdates.end()) updates->second.entry->paused = false;
}

void CCScheduler::callUpdates(UpdateList& list, float dt) {
    // While the hash is locked no entry is unlinked, so the successor taken first stays valid.
    for (auto entry = list.begin(); entry != list.end();) {
        auto next = std::next(entry);
        if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
        entry = next;
    }
}

void CCScheduler::purgeMarkedUpdates(UpdateList& list) {
    for (auto entry = list.begin(); entry != list.end();) {
        auto next = std::next(entry);
        if (entry->markedForDeletion) {
            // Let go last, still locked: a destructor calling back only marks entries.
            const CCRetained<CCObject> target = std::move(entry->target);
            m_hashForUpdates.erase(target.get());
            list.erase(entry);
        }
        entry = next;
    }
}

void CCScheduler::update(float dt) {
    assert(!m_bUpdateHashLocked && "update: called from inside the scheduler's own tick");
    m_bUpdateHashLocked = true;

    callUpdates(m_updatesNegList, dt);
    callUpdates(m_updates0List, dt);
    callUpdates(m_updatesPosList, dt);

    for (auto it = m_timerEntries.begin(); it != m_timerEntries.end();) {
        TimerEntry& entry = *it;
        m_pCurrentTarget = &entry;
        m_bCurrentTargetSalvaged = false;
        if (!entry.paused) {
            // The count is read again after every timer: callbacks add and remove timers.
            for (entry.timerIndex = 0; entry.timerIndex < entry.timers->num; ++entry.timerIndex) {
                entry.currentTimer = static_cast<CCTimer*>(entry.timers->arr[entry.timerIndex]);
                entry.currentTimer->update(dt);
                entry.salvagedTimer.reset();
                entry.currentTimer = nullptr;
            }
        }
        // Taken after the turn, so entries added during it are visited in this pass.
        auto next = std::next(it);
        m_pCurrentTarget = nullptr;
        if (m_bCurrentTargetSalvaged && entry.timers->num == 0) {
            m_nextTimerEntry = next;
            m_bGuardingNextTimerEntry = true;
            removeTimerEntry(it);
            m_bGuardingNextTimerEntry = false;
            next = m_nextTimerEntry;
        }
        it = next;
    }

    purgeMarkedUpdates(m_updatesNegList);
    purgeMarkedUpdates(m_updates0List);
    purgeMarkedUpdates(m_updatesPosList);

    m_bUpdateHashLocked = false;
}

}  // namespace engine2d
