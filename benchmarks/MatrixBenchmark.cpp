#include "engine/base/CCMat4.h"

#include <benchmark/benchmark.h>

namespace {

using engine2d::CCMat4;

// The per-node cost of a visit: the model-view top times the node's transform.
void BM_Mat4Multiply(benchmark::State& state) {
    CCMat4 a;
    CCMat4 b;
    for (int i = 0; i < 16; ++i) {
        a.mat[i] = 0.5f + static_cast<float>(i);
        b.mat[i] = 1.0f - 0.25f * static_cast<float>(i);
    }
    CCMat4 out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        engine2d::ccMat4Multiply(&out, &a, &b);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Mat4Multiply);

}  // namespace
