// The slot machine's prize table, strips and stops, on the seeded game random numbers.

#include "game/screens/slotmachine/GamblingPrizes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace Brivel;

namespace {

// Each case sits on a boundary of the running chances: 0.0499 still draws prize 0 and 0.05 draws
// 1, so the first entry reaches up to 0.05. 0.5901 lands on entry 10, which pays prize 11, and
// 0.62 jumps to prize 13. Values past the last entry, 0.995 and 1.0, come back as prize 0.
TEST(GamblingPrizesTest, TheTableWalksItsRunningChancesAndSkipsComboAndTheBigCoins) {
    struct Case {
        float r;
        int prize;
    };
    const Case cases[] = {
        {0.00001f, 0}, {0.0499f, 0}, {0.05f, 1}, {0.0799f, 1}, {0.081f, 2}, {0.5901f, 11},  // entry 10 is prize 11
        {0.62f, 13}, {0.9899f, 22}, {0.990005f, 23}, {0.995f, 0}, {1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gamblingTablePrize(c.r), c.prize) << c.r;
    // Seeding std::srand makes the 20000 draws the same on every run. At spin 11 none of them may
    // be prize 10, prize 24 or kGamblingNoPrize.
    std::srand(7);
    for (int i = 0; i < 20000; ++i) {
        const int prize = drawGamblingPrize(11);
        EXPECT_NE(prize, 10);
        EXPECT_NE(prize, 24);
        EXPECT_NE(prize, kGamblingNoPrize) << "from the eleventh spin on the table always draws";
    }
}

TEST(GamblingPrizesTest, TheFirstSpinEverNeverWins) {
    // With a spin count of 1, every one of the 1000 seeded draws must lose, whatever the random
    // value.
    std::srand(3);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(drawGamblingPrize(1), kGamblingNoPrize);
}

TEST(GamblingPrizesTest, EveryPrizeButComboIsOnEachStripAndAWinStopsAllReelsOnIt) {
    // Prize 10 has index -1 on every strip, so it is skipped. For every other prize, each reel's
    // planned stop must index a strip entry equal to that prize.
    for (int prize = 0; prize < kGamblingNoPrize; ++prize) {
        const auto stops = planGamblingStops(prize);
        for (int reel = 0; reel < 3; ++reel) {
            if (prize == 10) {
                EXPECT_EQ(gamblingStripIndex(reel, prize), -1);
                continue;
            }
            EXPECT_EQ(gamblingStrip(reel)[static_cast<std::size_t>(stops[static_cast<std::size_t>(reel)])], prize);
        }
    }
}

TEST(GamblingPrizesTest, ALosingSpinStopsOnItsStripsAndNeverShowsThreeEqualSymbols) {
    // Each losing plan must stop every reel inside its strip. The set of the three shown symbols
    // must then hold at least two values, so they never all match.
    std::srand(11);
    for (int spin = 0; spin < 5000; ++spin) {
        const auto stops = planGamblingStops(kGamblingNoPrize);
        std::set<int> shown;
        for (int reel = 0; reel < 3; ++reel) {
            const int stop = stops[static_cast<std::size_t>(reel)];
            ASSERT_GE(stop, 0);
            ASSERT_LT(stop, kGamblingStripLength);
            shown.insert(gamblingStrip(reel)[static_cast<std::size_t>(stop)]);
        }
        EXPECT_GT(shown.size(), 1u);
    }
}

TEST(GamblingPrizesTest, FiveItemPrizesShowTheSingleItemPictureWithTheMark) {
    bool five = false;
    // Prizes 12 and 13 use the same picture, and only the five flag tells them apart. Prize 22 is
    // a coin prize and leaves the flag false.
    EXPECT_EQ(gamblingSymbolFrame(12, &five), "Pic_Casino_Icon13.png");
    EXPECT_FALSE(five);
    EXPECT_EQ(gamblingSymbolFrame(13, &five), "Pic_Casino_Icon13.png");
    EXPECT_TRUE(five);
    EXPECT_EQ(gamblingSymbolFrame(22, &five), "Pic_Casino_Icon23.png");
    EXPECT_FALSE(five);
    EXPECT_EQ(gamblingPrizeText(23), "688 gold");
    EXPECT_EQ(gamblingPrizeText(kGamblingNoPrize), "");
}

}  // namespace
