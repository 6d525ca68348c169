/*
 * Times the engine scheduler ticking 10,000 per-frame update targets, 10,000 zero-interval timers,
 * or both kinds together. A separate benchmark times registering and removing them outside the
 * tick. Fixture owns one scheduler and its Ticker targets for a run, and every tick passes a fixed
 * step of 0.016 s. Ticker's callbacks only add the step to elapsed, so the callbacks themselves do
 * little work.
 */
#include "engine/core/CCScheduler.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine2d;

namespace {

// This is the number of targets of each kind.
constexpr int kTargets = 10000;

class Ticker : public CCObject {
public:
    void update(float dt) override { elapsed += dt; }
    void tick(float dt) { elapsed += dt; }
    float elapsed = 0.0f;
};

// Owns the targets and the scheduler of one benchmark run.
struct Fixture {
    Fixture(int updateTargets, int timerTargets) {
        for (int i = 0; i < updateTargets; ++i) {
            targets.push_back(new Ticker());
            // Priorities cycle through -1, 0 and 1, so the update targets are spread over three
            // priority values.
            scheduler->scheduleUpdateForTarget(targets.back(), i % 3 - 1, false);
        }
        for (int i = 0; i < timerTargets; ++i) {
            targets.push_back(new Ticker());
            // An interval of 0 asks for the timer on every tick.
            scheduler->scheduleSelector(scheduleSelector(&Ticker::tick), targets.back(), 0.0f, false);
        }
        scheduler->update(0.016f);  // the timers' initialising tick
    }
    // The scheduler is released before the targets.
    ~Fixture() {
        scheduler->release();
        for (Ticker* target : targets) target->release();
    }

    // The default member initialiser creates the scheduler before the constructor body schedules
    // anything on it.
    CCScheduler* scheduler = new CCScheduler();
    std::vector<Ticker*> targets;
};

void BM_SchedulerTick_Updates(benchmark::State& state) {
    Fixture fixture(kTargets, 0);
    for (auto _ : state) fixture.scheduler->update(0.016f);
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_SchedulerTick_Updates);

void BM_SchedulerTick_Timers(benchmark::State& state) {
    Fixture fixture(0, kTargets);
    for (auto _ : state) fixture.scheduler->update(0.016f);
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_SchedulerTick_Timers);

void BM_SchedulerTick_UpdatesAndTimers(benchmark::State& state) {
    Fixture fixture(kTargets, kTargets);
    for (auto _ : state) fixture.scheduler->update(0.016f);
    // Both kinds count, so each iteration adds 20,000 items.
    state.SetItemsProcessed(state.iterations() * 2 * kTargets);
}
BENCHMARK(BM_SchedulerTick_UpdatesAndTimers);

// Registration and removal of 10,000 update targets and 10,000 timers, outside the tick.
void BM_SchedulerScheduleAndUnschedule(benchmark::State& state) {
    std::vector<Ticker*> targets;
    for (int i = 0; i < kTargets; ++i) targets.push_back(new Ticker());
    CCScheduler* scheduler = new CCScheduler();
    for (auto _ : state) {
        for (int i = 0; i < kTargets; ++i) {
            scheduler->scheduleUpdateForTarget(targets[i], i % 3 - 1, false);
            // The timers here use an interval of 0.5 s rather than the Fixture's 0.
            scheduler->scheduleSelector(scheduleSelector(&Ticker::tick), targets[i], 0.5f, false);
        }
        // Every iteration removes all registrations, so the next iteration registers into an empty
        // scheduler.
        for (Ticker* target : targets) scheduler->unscheduleAllForTarget(target);
    }
    state.SetItemsProcessed(state.iterations() * kTargets);
    scheduler->release();
    for (Ticker* target : targets) target->release();
}
BENCHMARK(BM_SchedulerScheduleAndUnschedule);

}  // namespace
