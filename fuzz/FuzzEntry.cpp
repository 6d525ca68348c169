#include "fuzz/FuzzTarget.h"

#include <cstdlib>

// The libFuzzer entry of one harness; the build names it in BRIVEL_FUZZ_TARGET.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const brivelfuzz::FuzzTarget* const target =
        brivelfuzz::findFuzzTarget(BRIVEL_FUZZ_TARGET);
    if (target == nullptr) std::abort();
    return target->run(data, size);
}
