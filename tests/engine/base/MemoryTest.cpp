/*
 * Checks ccCheckedRealloc: growing a block keeps its contents, and a failed allocation prints the
 * given label and exits with status -1, which the parent sees as 255.
 */
#include "engine/base/ccMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace engine2d;

TEST(MemoryDeathTest, AllocationFailureEndsTheProcessWithStatusMinusOne) {
    // A byte count that overflows size_t can never be allocated.
    const std::size_t count = std::numeric_limits<std::size_t>::max() / 4;
    EXPECT_EXIT(ccCheckedRealloc(nullptr, count, 8, "test block"), ::testing::ExitedWithCode(255),
                "Engine2d: out of memory: test block");
}

TEST(Memory, CheckedReallocGrowsAndKeepsTheContents) {
    auto* block = static_cast<int*>(ccCheckedRealloc(nullptr, 1, sizeof(int), "test block"));
    block[0] = 7;
    block = static_cast<int*>(ccCheckedRealloc(block, 64, sizeof(int), "test block"));
    EXPECT_EQ(block[0], 7);
    std::free(block);
}
