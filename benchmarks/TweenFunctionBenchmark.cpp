#include "engine/extension/armature/CCTweenFunction.h"

#include <benchmark/benchmark.h>

using engine2d::extension::CCTweenFunction;
using engine2d::extension::TweenEasingType;

namespace {

constexpr int kSamples = 1000000;

// One easing type over a million fractions from 0 to 1, as the bone tweens call it.
void BM_TweenEasing(benchmark::State& state) {
    const auto type = static_cast<TweenEasingType>(state.range(0));
    constexpr float step = 1.0f / (kSamples - 1);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kSamples; ++i) sum += CCTweenFunction::tweenTo(0.0f, 1.0f, i * step, 1.0f, type);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BM_TweenEasing)->DenseRange(0, 30)->Unit(benchmark::kMillisecond);

}  // namespace
