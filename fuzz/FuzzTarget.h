#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace brivelfuzz {

// One parser of outside data driven by arbitrary bytes: what a libFuzzer harness runs per
// input, and what the regression test runs on every input a harness once failed on. A run
// returns 0; a fault is a crash, a sanitizer report, a leak or an abort of a checked property.
struct FuzzTarget {
    const char* name;  // also the corpus directory's name
    int (*run)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzTarget>& fuzzTargets();
// Null for an unknown name.
const FuzzTarget* findFuzzTarget(std::string_view name);

}  // namespace brivelfuzz
