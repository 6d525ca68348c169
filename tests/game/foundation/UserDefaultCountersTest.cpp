/*
 * Tests the helpers that keep integer counters in the user defaults. incrementUserDefaultInt
 * starts an unwritten key from zero and returns the new value, and resetUserDefaultInt sets the
 * key back to 0.
 */
#include "game/foundation/UserDefaultCounters.h"

#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/UserDefaultKeys.h"
#include "tests/game/foundation/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;

TEST(UserDefaultCounters, CountFromZeroAndReset) {
    static int run = 0;  // a key no earlier run of the test wrote
    const std::string name = "counterNeverWritten" + std::to_string(++run);
    const char* key = name.c_str();
    EXPECT_EQ(engine2d::getUserDefaultString(key), "");
    EXPECT_EQ(incrementUserDefaultInt(key), 1);
    EXPECT_EQ(engine2d::getUserDefaultInteger(key), 1);
    EXPECT_EQ(incrementUserDefaultInt(key), 2);
    resetUserDefaultInt(key);
    EXPECT_EQ(engine2d::getUserDefaultInteger(key), 0);
    EXPECT_EQ(incrementUserDefaultInt(key), 1);
    // The final reset leaves the key at 0 for any later run.
    resetUserDefaultInt(key);
}

TEST(UserDefaultCounters, AFlagNeverWrittenIsNotSet) {
    EXPECT_NE(engine2d::getUserDefaultString(kHasWatchKey), "1");
}
