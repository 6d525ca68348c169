/*
 * Checks both sides of the watchdog: a thread that stays busy past the limit dies with the
 * expected message, and frames that complete every 10 ms under a 100 ms limit survive.
 */
#include "tests/game/soak/HangWatchdog.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using soak::HangWatchdog;

// Keeps the processor busy on this thread for the wall time given.
void spin(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
    }
}

TEST(HangWatchdogDeathTest, AFrameThatNeverEndsAbortsWithTheLabelAndTheLastFrame) {
    // The spin burns processor time, so the half-limit rule is met and the abort comes well before
    // 2000 ms.
    EXPECT_DEATH(
        {
            HangWatchdog watchdog(100ms, "seed 7");
            watchdog.frameDone(41);
            spin(2000ms);
        },
        "seed 7: no frame completed for [0-9]+ ms \\([0-9]+ ms on the processor\\) after frame 41");
}

TEST(HangWatchdogTest, FramesThatKeepCompletingAreLeftAlone) {
    HangWatchdog watchdog(100ms, "seed 8");
    for (long frame = 1; frame <= 30; ++frame) {
        spin(10ms);
        watchdog.frameDone(frame);
    }
    SUCCEED();
}

}  // namespace
