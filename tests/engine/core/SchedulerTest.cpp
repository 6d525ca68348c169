/*
 * Drives CCScheduler by hand. Probe objects write each callback and their destruction into a
 * shared log, update(dt) is called directly as one frame tick, and tests compare the log, the dt
 * each callback got and the retain counts. The parameterised suite traces interval, repeat count
 * and delay through a single timer. The other tests cover rescheduling, pausing, the priority
 * order of per-frame updates, updates running before timers, and changes made from inside
 * callbacks and destructors during a tick. The test holds one reference to each probe() target,
 * and the scheduler's entries hold one more while registered.
 */
#include "engine/core/CCScheduler.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;

namespace {

// A scheduler target that logs its calls ("name.a", "name.update") and its destruction
// ("~name") into a shared log; hooks let a test act from inside a callback.
class Probe : public CCObject {
public:
    // The log is borrowed from the fixture and must outlive the probe.
    Probe(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    // Logs "~name" first, then runs onDestroy, so a test can change the scheduler from inside a
    // destructor that the scheduler's own release set off.
    ~Probe() override {
        m_log->push_back("~" + m_name);
        if (onDestroy) onDestroy();
    }

    void update(float dt) override { call("update", dt, onUpdate); }
    void a(float dt) { call("a", dt, onA); }
    void b(float dt) { call("b", dt, onB); }
    void c(float dt) { call("c", dt, onC); }

    std::function<void()> onUpdate, onA, onB, onC, onDestroy;
    std::vector<float> received;  // arguments of every call, in order

private:
    // Logs, records dt, then runs the hook, so the log entry for a call comes before anything the
    // hook causes.
    void call(const char* what, float dt, const std::function<void()>& hook) {
        m_log->push_back(m_name + "." + what);
        received.push_back(dt);
        if (hook) hook();
    }

    std::vector<std::string>* m_log;
    std::string m_name;
};

// The three timer selectors a test can schedule on a Probe.
const CCScheduleSelector kA = scheduleSelector(&Probe::a);
const CCScheduleSelector kB = scheduleSelector(&Probe::b);
const CCScheduleSelector kC = scheduleSelector(&Probe::c);

class SchedulerTest : public ::testing::Test {
protected:
    // Releasing the scheduler drops its entries' references. The test's own release then takes
    // each probe() target to zero.
    void TearDown() override {
        scheduler->release();
        for (Probe* probe : owned) probe->release();
    }

    // A probe the test holds one reference to until the end.
    Probe* probe(const std::string& name) {
        owned.push_back(new Probe(&log, name));
        return owned.back();
    }
    // A probe nobody but the scheduler holds once it is scheduled.
    Probe* loneProbe(const std::string& name) { return new Probe(&log, name); }

    // One frame of dt seconds; updates and timers both run inside it.
    void tick(float dt) { scheduler->update(dt); }
    // Returns the log so far and empties it, so the next check sees only later entries.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    // Made with new, so its reference is the one TearDown gives back.
    CCScheduler* scheduler = new CCScheduler();
    std::vector<Probe*> owned;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<float> ticks;  // the first one only initialises the timer
    std::vector<float> expectedArguments;
    // Whether the timer has run out by the last tick, so its entry has dropped its reference.
    bool removedAtEnd;
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class SchedulerTimerTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

}  // namespace

// Worked cases, where each first tick only initialises: FirstFiring adds 0.375 three times to
// reach 1.125 >= 1. DelayOvershoot fires at 0.75 + 0.75 = 1.5 >= delay 1, carries 1.5 - 1 = 0.5,
// fires at 0.5 + 0.75 = 1.25, restarts from 0 and fires at 1.5 for its third and last firing
// (repeat 2). ForeverTimer reaches 0.75 + 0.5 = 1.25 past its delay, carries 0.25, fires at 0.25 +
// 0.25 = 0.5, then restarts and fires at 0.25 + 0.75 = 1.0.
TEST_P(SchedulerTimerTest, FiresWithTheTimeSinceItsLastFiring) {
    const TimerCase& c = GetParam();
    Probe* target = probe("p");
    // The final false is the paused flag, so the timer starts out running.
    scheduler->scheduleSelector(kA, target, c.interval, c.repeat, c.delay, false);
    for (float dt : c.ticks) tick(dt);

    ASSERT_EQ(target->received.size(), c.expectedArguments.size());
    for (size_t i = 0; i < c.expectedArguments.size(); ++i) {
        EXPECT_FLOAT_EQ(target->received[i], c.expectedArguments[i]) << "firing " << i;
    }
    // The timer entry holds one reference to its target while it has timers.
    EXPECT_EQ(target->retainCount(), c.removedAtEnd ? 1u : 2u);
}

// RepeatThree fires four times because the repeat count is the number of firings after the first.
// RepeatZeroWithDelay fires once, when its 0.5 ticks reach the 2.0 delay, and then its entry goes.
INSTANTIATE_TEST_SUITE_P(
    Timers, SchedulerTimerTest,
    ::testing::Values(
        TimerCase{"FirstFiringGetsTheAccumulatedTime", 1.0f, kCCRepeatForever, 0.0f,
                  {0.5f, 0.375f, 0.375f, 0.375f}, {1.125f}, false},
        TimerCase{"LongFrameFiresOnceWithoutCatchUp", 1.0f, kCCRepeatForever, 0.0f, {0.5f, 5.0f, 0.5f}, {5.0f}, false},
        TimerCase{"ZeroIntervalFiresEveryTickFromTheSecond", 0.0f, kCCRepeatForever, 0.0f,
                  {0.1f, 0.25f, 0.5f}, {0.25f, 0.5f}, false},
        TimerCase{"RepeatZeroWithDelayFiresOnceAfterTheDelay", 0.0f, 0, 2.0f,
                  {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {2.0f}, true},
        TimerCase{"RepeatThreeFiresFourTimes", 0.0f, 3, 0.0f,
                  {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}, true},
        TimerCase{"DelayOvershootCarriesIntervalOvershootIsDropped", 1.0f, 2, 1.0f,
                  {0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}, {1.5f, 1.25f, 1.5f}, true},
        TimerCase{"ForeverTimerServesItsDelayFirst", 0.5f, kCCRepeatForever, 1.0f,
                  {0.25f, 0.75f, 0.5f, 0.25f, 0.25f, 0.75f}, {1.25f, 0.5f, 1.0f}, false},
        TimerCase{"RepeatCount4294967294IsForever", 0.0f, 4294967294u, 0.0f,
                  {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, false}),
    [](const ::testing::TestParamInfo<TimerCase>& testCase) { return std::string(testCase.param.name); });

// The timer was due at 1.0 with 0.5 elapsed. The second call only swaps the interval to 0.25 and
// keeps the elapsed time, repeat count 1 and running state. So it fires at once with 0.75, then
// with 0.25 for its second and last firing, and the entry drops its reference.
TEST_F(SchedulerTest, ReschedulingTheSameSelectorOnlyChangesTheInterval) {
    Probe* target = probe("p");
    scheduler->scheduleSelector(kA, target, 1.0f, 1, 0.0f, false);
    tick(0.5f);
    tick(0.5f);  // elapsed 0.5
    scheduler->scheduleSelector(kA, target, 0.25f, 5, 3.0f, true);
    tick(0.25f);  // elapsed 0.75 >= 0.25; delay and paused of the call are ignored
    tick(0.25f);  // the second of the two firings of repeat 1: the timer goes
    tick(0.25f);
    EXPECT_EQ(target->received, (std::vector<float>{0.75f, 0.25f}));
    EXPECT_EQ(target->retainCount(), 1u);
}

// An entry created paused stays paused when a second timer is added with false. After resume, the
// first tick only initialises both timers, since the paused ticks did not, and the second tick
// fires them in the order they were added.
TEST_F(SchedulerTest, NewEntryTakesThePausedFlagAndAnExistingEntryKeepsIt) {
    Probe* target = probe("p");
    scheduler->scheduleSelector(kA, target, 0.0f, true);
    scheduler->scheduleSelector(kB, target, 0.0f, false);
    tick(0.5f);
    tick(0.5f);
    EXPECT_TRUE(log.empty());
    scheduler->resumeTarget(target);
    tick(0.5f);
    tick(0.5f);
    EXPECT_EQ(log, (Log{"p.a", "p.b"}));
}

// a fires and removes itself on the first ticking pass. b still runs in that pass and in the next
// one, while a never comes back.
TEST_F(SchedulerTest, TimerUnschedulingItselfFinishesAndTheNextTimerStillRuns) {
    Probe* target = probe("p");
    target->onA = [&] { scheduler->unscheduleSelector(kA, target); };
    scheduler->scheduleSelector(kA, target, 0.0f, false);
    scheduler->scheduleSelector(kB, target, 0.0f, false);
    tick(0.1f);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"p.a", "p.b", "p.b"}));
}

// Removing a while b runs must not disturb the walk: c still follows b in the same pass, and the
// next pass runs b, then c.
TEST_F(SchedulerTest, RemovingAnEarlierTimerDuringALaterOneSkipsNoTimer) {
    Probe* target = probe("p");
    target->onB = [&] { scheduler->unscheduleSelector(kA, target); };
    for (CCScheduleSelector selector : {kA, kB, kC}) scheduler->scheduleSelector(selector, target, 0.0f, false);
    tick(0.1f);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"p.a", "p.b", "p.c", "p.b", "p.c"}));
}

// The entry holds the last reference, so lone is destroyed only after its callback has returned,
// and before next's turn in the same pass.
TEST_F(SchedulerTest, TargetWhoseLastTimerEndsItselfIsReleasedAfterItsTurn) {
    Probe* lone = loneProbe("lone");
    Probe* next = probe("next");
    lone->onA = [&] {
        scheduler->unscheduleSelector(kA, lone);
        log.push_back("callback returns");
    };
    scheduler->scheduleSelector(kA, lone, 0.0f, false);
    lone->release();  // only the scheduler's entry holds it now
    scheduler->scheduleSelector(kA, next, 0.0f, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"lone.a", "callback returns", "~lone", "next.a"}));
}

// The entry lost its only timer but gained b in the same callback, so it stays and keeps its one
// reference (retain 2 with the test's).
TEST_F(SchedulerTest, EntryEmptiedDuringItsTurnStaysWhenTheCallbackSchedulesAgain) {
    Probe* target = probe("p");
    target->onA = [&] {
        scheduler->unscheduleSelector(kA, target);
        scheduler->scheduleSelector(kB, target, 0.0f, false);
    };
    scheduler->scheduleSelector(kA, target, 0.0f, false);
    tick(0.1f);
    tick(0.1f);  // a fires; b is appended and initialised in the same pass
    EXPECT_EQ(target->retainCount(), 2u);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"p.a", "p.b"}));
}

TEST_F(SchedulerTest, OneShotTimerRescheduledFromItsCallbackRunsAgain) {
    Probe* target = probe("p");
    target->onA = [&] {
        scheduler->unscheduleSelector(kA, target);
        scheduler->scheduleSelector(kA, target, 0.0f, 0, 1.0f, false);
    };
    scheduler->scheduleSelector(kA, target, 0.0f, 0, 1.0f, false);
    for (int i = 0; i < 6; ++i) tick(0.5f);
    // init, 0.5, 1.0 fires; the new timer: init in the same pass, 0.5, 1.0 fires
    EXPECT_EQ(log, (Log{"p.a", "p.a"}));
    // The rescheduled one-shot is still pending at the end, so its entry still holds a reference.
    EXPECT_EQ(target->retainCount(), 2u);
}

// Lower priorities run first, INT_MIN included. The two targets at 5 run in the order they were
// registered.
TEST_F(SchedulerTest, UpdatesRunByAscendingPriorityEqualPrioritiesInRegistrationOrder) {
    scheduler->scheduleUpdateForTarget(probe("first5"), 5, false);
    scheduler->scheduleUpdateForTarget(probe("minus1"), -1, false);
    scheduler->scheduleUpdateForTarget(probe("zero"), 0, false);
    scheduler->scheduleUpdateForTarget(probe("second5"), 5, false);
    scheduler->scheduleUpdateForTarget(probe("lowest"), INT_MIN, false);
    scheduler->scheduleUpdateForTarget(probe("minus7"), -7, false);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"lowest.update", "minus7.update", "minus1.update", "zero.update", "first5.update",
                        "second5.update"}));
}

// A target's update runs before its timers within a tick. The timer's first tick only initialises
// it, so a appears only in the second.
TEST_F(SchedulerTest, UpdatesRunBeforeTimers) {
    Probe* target = probe("p");
    scheduler->scheduleSelector(kA, target, 0.0f, false);
    scheduler->scheduleUpdateForTarget(target, 3, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"p.update", "p.update", "p.a"}));
    EXPECT_EQ(target->received.back(), 0.1f);
}

// The second registration is ignored entirely: late keeps priority 10, runs after early, and no
// second reference is taken.
TEST_F(SchedulerTest, TargetRegisteredTwiceKeepsItsFirstPriority) {
    Probe* late = probe("late");
    scheduler->scheduleUpdateForTarget(late, 10, false);
    scheduler->scheduleUpdateForTarget(probe("early"), 0, false);
    scheduler->scheduleUpdateForTarget(late, -10, false);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"early.update", "late.update"}));
    EXPECT_EQ(late->retainCount(), 2u);
}

// An update unscheduled inside a tick is only marked. second is skipped later in that tick, and
// its reference is dropped when the tick ends.
TEST_F(SchedulerTest, UpdateUnscheduledByAnEarlierUpdateIsNotCalledAndGoesAtTheEndOfTheTick) {
    Probe* first = probe("first");
    Probe* second = probe("second");
    first->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(second);
        EXPECT_EQ(second->retainCount(), 2u);  // only marked inside the tick
    };
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(second, 1, false);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"first.update"}));
    EXPECT_EQ(second->retainCount(), 1u);
}

// second is marked and then registered again before its turn. The new priority -10 is ignored, so
// second runs after first in both ticks and stays registered with a single entry reference.
TEST_F(SchedulerTest, MarkedUpdateRegisteredAgainInTheSameTickIsRevivedWithItsOldPriority) {
    Probe* first = probe("first");
    Probe* second = probe("second");
    first->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(second);
        scheduler->scheduleUpdateForTarget(second, -10, false);
        first->onUpdate = nullptr;
    };
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(second, 5, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"first.update", "second.update", "first.update", "second.update"}));
    EXPECT_EQ(second->retainCount(), 2u);
}

// Entries added while updates are walked: behind (priority 1) lands after first and runs in the
// same tick. before (-1) lands ahead of the walk, so it runs from the next tick on, ahead of
// first.
TEST_F(SchedulerTest, UpdateAddedDuringTheWalkRunsThisTickOnlyWhenLinkedBehindTheWalk) {
    Probe* first = probe("first");
    Probe* behind = probe("behind");
    Probe* before = probe("before");
    first->onUpdate = [&] {
        scheduler->scheduleUpdateForTarget(behind, 1, false);
        scheduler->scheduleUpdateForTarget(before, -1, false);
        first->onUpdate = nullptr;
    };
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(probe("last0"), 0, false);
    tick(0.1f);
    EXPECT_EQ(takeLog(), (Log{"first.update", "last0.update", "behind.update"}));
    tick(0.1f);
    EXPECT_EQ(takeLog(), (Log{"before.update", "first.update", "last0.update", "behind.update"}));
}

TEST_F(SchedulerTest, TimerEntryAddedDuringTheWalkIsVisitedInTheSamePass) {
    Probe* first = probe("first");
    Probe* added = probe("added");
    first->onA = [&] { scheduler->scheduleSelector(kB, added, 0.0f, false); };
    // A one-shot timer: repeat 0, delay 0.
    scheduler->scheduleSelector(kA, first, 0.0f, 0, 0.0f, false);
    tick(0.1f);
    tick(0.1f);  // first.a fires and schedules added.b, whose initialising tick follows at once
    tick(0.1f);
    EXPECT_EQ(log, (Log{"first.a", "added.b"}));
}

// Pausing skips both the update and the timer, so neither sees the two 10 second ticks. After
// resume the timer adds 0.5 to its 0.5 and fires with 1.0; the paused time is not counted.
TEST_F(SchedulerTest, PausedTargetIsSkippedAndResumesWhereItStopped) {
    Probe* target = probe("p");
    scheduler->scheduleSelector(kA, target, 1.0f, false);
    scheduler->scheduleUpdateForTarget(target, 0, false);
    tick(0.5f);
    tick(0.5f);  // elapsed 0.5
    scheduler->pauseTarget(target);
    tick(10.0f);
    tick(10.0f);
    EXPECT_EQ(takeLog(), (Log{"p.update", "p.update"}));
    scheduler->resumeTarget(target);
    tick(0.5f);
    EXPECT_EQ(takeLog(), (Log{"p.update", "p.a"}));
    EXPECT_FLOAT_EQ(target->received.back(), 1.0f);
}

// Null selectors, null targets and unknown targets are each ignored. pauseTarget on a stranger
// creates no entry, since its retain count stays 1. Removing an update that was never scheduled
// leaves the timer running.
TEST_F(SchedulerTest, UnschedulingWhatIsNotScheduledDoesNothing) {
    Probe* target = probe("p");
    Probe* stranger = probe("stranger");
    scheduler->scheduleSelector(kA, target, 0.0f, false);
    scheduler->unscheduleSelector(kA, nullptr);
    scheduler->unscheduleSelector(nullptr, target);
    scheduler->unscheduleSelector(kB, target);
    scheduler->unscheduleSelector(kA, stranger);
    scheduler->unscheduleUpdateForTarget(nullptr);
    scheduler->unscheduleUpdateForTarget(target);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->unscheduleAllForTarget(stranger);
    scheduler->pauseTarget(stranger);
    scheduler->resumeTarget(nullptr);
    EXPECT_EQ(target->retainCount(), 2u);
    EXPECT_EQ(stranger->retainCount(), 1u);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"p.a"}));
}

// lone's update and its timers a, b, c are all registered, and b removes everything for lone. c no
// longer runs, other still does, and lone is destroyed only at the very end of the tick.
TEST_F(SchedulerTest, UnscheduleAllForTargetFromItsOwnCallbackStopsEverythingSafely) {
    Probe* lone = loneProbe("lone");
    lone->onB = [&] { scheduler->unscheduleAllForTarget(lone); };
    for (CCScheduleSelector selector : {kA, kB, kC}) scheduler->scheduleSelector(selector, lone, 0.0f, false);
    scheduler->scheduleUpdateForTarget(lone, 0, false);
    lone->release();
    scheduler->scheduleSelector(kA, probe("other"), 0.0f, false);
    tick(0.1f);
    // First tick: the update runs and every timer only initialises.
    EXPECT_EQ(takeLog(), (Log{"lone.update"}));
    tick(0.1f);
    // The timer entry goes after its turn, the marked update entry at the end of the tick.
    EXPECT_EQ(takeLog(), (Log{"lone.update", "lone.a", "lone.b", "other.a", "~lone"}));
}

// Unscheduling everything from a's callback stops first.b and second.a in that pass and also
// removes the INT_MIN update. Afterwards each probe holds only the test's reference, and the
// scheduler accepts new timers again.
TEST_F(SchedulerTest, UnscheduleAllFromInsideACallbackEmptiesTheScheduler) {
    Probe* first = probe("first");
    Probe* second = probe("second");
    Probe* updated = probe("updated");
    first->onA = [&] { scheduler->unscheduleAll(); };
    scheduler->scheduleSelector(kA, first, 0.0f, false);
    scheduler->scheduleSelector(kB, first, 0.0f, false);
    scheduler->scheduleSelector(kA, second, 0.0f, false);
    scheduler->scheduleUpdateForTarget(updated, INT_MIN, false);
    tick(0.1f);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"updated.update", "updated.update", "first.a"}));
    for (Probe* probe : {first, second, updated}) EXPECT_EQ(probe->retainCount(), 1u);

    scheduler->scheduleSelector(kA, second, 0.0f, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log.back(), "second.a");
}

// lone's one-shot ends on its firing and the entry lets go of it. lone's destructor then removes
// next's entry before the walk reaches it, and the walk must go straight on to last.
TEST_F(SchedulerTest, DestructorOfAReleasedTargetMayUnscheduleTheNextEntry) {
    Probe* lone = loneProbe("lone");
    Probe* next = probe("next");
    Probe* last = probe("last");
    lone->onDestroy = [&] { scheduler->unscheduleAllForTarget(next); };
    scheduler->scheduleSelector(kA, lone, 0.0f, 0, 0.0f, false);  // fires once, then ends itself
    lone->release();
    scheduler->scheduleSelector(kA, next, 0.0f, false);
    scheduler->scheduleSelector(kA, last, 0.0f, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"lone.a", "~lone", "last.a"}));
    EXPECT_EQ(next->retainCount(), 1u);
}

// lone removes its own update and is kept alive until the tick ends, after after's update. Its
// destructor then asks to remove that update again, which must change nothing.
TEST_F(SchedulerTest, TargetDroppingItsUpdateAndLastReferenceLivesUntilTheEndOfTheTick) {
    Probe* lone = loneProbe("lone");
    lone->onUpdate = [&] { scheduler->unscheduleUpdateForTarget(lone); };
    lone->onDestroy = [&] { scheduler->unscheduleUpdateForTarget(lone); };
    scheduler->scheduleUpdateForTarget(lone, 0, false);
    lone->release();
    Probe* after = probe("after");
    scheduler->scheduleUpdateForTarget(after, 1, false);
    tick(0.1f);
    tick(0.1f);
    EXPECT_EQ(log, (Log{"lone.update", "after.update", "~lone", "after.update"}));
}

// Outside a tick nothing is deferred: the update entry goes at once. lone survives while its timer
// entry still holds it, and removing the timer destroys it immediately.
TEST_F(SchedulerTest, UnschedulingOutsideTheTickReleasesTheTargetAtOnce) {
    Probe* lone = loneProbe("lone");
    scheduler->scheduleUpdateForTarget(lone, 0, false);
    scheduler->scheduleSelector(kA, lone, 1.0f, false);
    lone->release();
    scheduler->unscheduleUpdateForTarget(lone);
    EXPECT_TRUE(log.empty());
    scheduler->unscheduleSelector(kA, lone);
    EXPECT_EQ(log, (Log{"~lone"}));
}

// Releasing the scheduler releases the targets of timer entries and update entries alike, timer
// targets first per the log. A new scheduler is made so TearDown has one to release.
TEST_F(SchedulerTest, DestroyingTheSchedulerReleasesEveryTarget) {
    Probe* timed = loneProbe("timed");
    Probe* updated = loneProbe("updated");
    scheduler->scheduleSelector(kA, timed, 1.0f, false);
    scheduler->scheduleUpdateForTarget(updated, 0, false);
    timed->release();
    updated->release();
    scheduler->release();
    scheduler = new CCScheduler();
    EXPECT_EQ(log, (Log{"~timed", "~updated"}));
}
