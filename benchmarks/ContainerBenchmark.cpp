/*
 * Times the engine's containers and its autorelease pool on 10,000 entries. The dictionary
 * benchmarks fill a dictionary before timing and then time one lookup per iteration, by string key
 * or by integer key. The array benchmarks time a full append-and-empty cycle, taking from the end
 * or from the front. The pool benchmark times autoreleasing a frame's worth of objects and popping
 * them. Objects come from makeObjects before the loop, and releaseAll gives up the benchmark's
 * references after it.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDictionary.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine2d;

namespace {

// Sets the size of every container here, so the per-object item counts below multiply iterations
// by it.
constexpr int kEntries = 10000;

// Keys shaped like the resource paths that caches look up.
std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    keys.reserve(kEntries);
    // For example, i = 42 gives "images/sprites/frame_42.png", so every key is distinct.
    for (int i = 0; i < kEntries; ++i) keys.push_back("images/sprites/frame_" + std::to_string(i) + ".png");
    return keys;
}

std::vector<CCObject*> makeObjects() {
    std::vector<CCObject*> objects;
    objects.reserve(kEntries);
    // Each object starts with the one reference that releaseAll later drops.
    for (int i = 0; i < kEntries; ++i) objects.push_back(new CCObject());
    return objects;
}

void releaseAll(const std::vector<CCObject*>& objects) {
    for (CCObject* object : objects) object->release();
}

void BM_DictionaryStringKeyLookup(benchmark::State& state) {
    const std::vector<std::string> keys = makeKeys();
    auto* dict = new CCDictionary();
    const std::vector<CCObject*> objects = makeObjects();
    // The dictionary is filled before the timed loop, so only objectForKey is measured.
    for (int i = 0; i < kEntries; ++i) dict->setObject(objects[i], keys[i]);
    // 7919 shares no factor with 10,000, so next runs 0, 7919, 5838, … and reaches every index
    // before any index repeats.
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict->objectForKey(keys[next]));
        next = (next + 7919) % kEntries;  // a prime stride, so lookups do not walk memory in order
    }
    state.SetItemsProcessed(state.iterations());
    dict->release();
    releaseAll(objects);
}
BENCHMARK(BM_DictionaryStringKeyLookup);

void BM_DictionaryIntKeyLookup(benchmark::State& state) {
    auto* dict = new CCDictionary();
    const std::vector<CCObject*> objects = makeObjects();
    // The keys are the integers 0 to 9,999, mapped to the same kind of objects as the string-keyed
    // case.
    for (int i = 0; i < kEntries; ++i) dict->setObject(objects[i], i);
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dict->objectForKey(next));
        next = (next + 7919) % kEntries;
    }
    state.SetItemsProcessed(state.iterations());
    dict->release();
    releaseAll(objects);
}
BENCHMARK(BM_DictionaryIntKeyLookup);

// One iteration: append 10,000 objects, then remove them all one by one.
void BM_ArrayAppendThenRemoveFromEnd(benchmark::State& state) {
    const std::vector<CCObject*> objects = makeObjects();
    for (auto _ : state) {
        // A fresh array is made in each iteration, so allocation and growth are part of the timed
        // cost.
        auto* array = new CCArray();
        for (CCObject* object : objects) array->addObject(object);
        while (array->count() > 0) array->removeObjectAtIndex(array->count() - 1);
        array->release();
    }
    // For example, 50 iterations report 500,000 items, one for each append-and-remove.
    state.SetItemsProcessed(state.iterations() * kEntries);
    releaseAll(objects);
}
BENCHMARK(BM_ArrayAppendThenRemoveFromEnd)->Unit(benchmark::kMicrosecond);

void BM_ArrayAppendThenRemoveFromFront(benchmark::State& state) {
    const std::vector<CCObject*> objects = makeObjects();
    for (auto _ : state) {
        auto* array = new CCArray();
        for (CCObject* object : objects) array->addObject(object);
        while (array->count() > 0) array->removeObjectAtIndex(0);
        array->release();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    releaseAll(objects);
}
BENCHMARK(BM_ArrayAppendThenRemoveFromFront)->Unit(benchmark::kMicrosecond);

// One iteration is one frame's worth of garbage: 10,000 objects autoreleased, then drained.
void BM_AutoreleasePoolDrain(benchmark::State& state) {
    CCPoolManager* manager = CCPoolManager::sharedPoolManager();
    manager->push();
    for (auto _ : state) {
        // Each new object's only reference goes to the pool, so the pop below is what frees the
        // batch.
        for (int i = 0; i < kEntries; ++i) (new CCObject())->autorelease();
        manager->pop();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    // The shared pool manager is torn down after timing.
    CCPoolManager::purgePoolManager();
}
BENCHMARK(BM_AutoreleasePoolDrain)->Unit(benchmark::kMicrosecond);

}  // namespace
