/*
 * Times one emission of a three-argument signal to 1, 10 or 1,000 connected listeners, which the
 * vector owns for the whole run. Items processed counts slot calls, so it is iterations times
 * listeners.
 */
#include "engine/extension/signals/sigslot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using MovementSignal = sigslot::signal3<void*, int, const char*, sigslot::multi_threaded_local>;

class Listener : public sigslot::has_slots<sigslot::multi_threaded_local> {
public:
    // Adding type, always 1 here, leaves a count per listener that DoNotOptimize can read after
    // the loop.
    void onMovement(void*, int type, const char*) { calls += type; }
    long calls = 0;
};

// One emission of a movement event to state.range(0) connected slots.
void BM_SignalEmit(benchmark::State& state) {
    const auto slots = static_cast<int>(state.range(0));
    MovementSignal signal;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < slots; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        signal.connect(listeners.back().get(), &Listener::onMovement);
    }
    for (auto _ : state) signal.emit(nullptr, 1, "walk");
    benchmark::DoNotOptimize(listeners.front()->calls);
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(10)->Arg(1000);

}  // namespace
