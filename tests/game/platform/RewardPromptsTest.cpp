/*
 * Tests the prompts and rewards around ads, rating, sharing and links. Interstitials are spaced by
 * the online config values and the player's level, and are counted by watching kAdRecordFile grow.
 * Rating and share prompts compare a stored day of the year in user defaults with today. Pending
 * rewards are paid one at a time by grantPendingRewards, with user-default flags and the saved
 * profile keeping any reward from being paid twice. Links are opened through an xdg-open found on
 * PATH, whose child process ChildReaper reaps during frames. SetUp clears every key these
 * functions read, so each test starts with no prompts shown and no rewards pending.
 */
#include "engine/platform/sdl/ChildReaper.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/RewardPrompts.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/local/RatingHelper.h"
#include "game/platform/local/SentRecords.h"
#include "tests/game/platform/ServiceStage.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>

using namespace Brivel;
using platformtest::readRecords;
using testsupport::ScopedEnv;

namespace {

// Returns the local day of the year, 0 to 365; the tests store it with offsets to set how long ago
// a prompt was shown.
int today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday;
}

class RewardPrompts : public platformtest::ProfileStage {
protected:
    void SetUp() override {
        ProfileStage::SetUp();
        platformtest::clearUserDefaults(
            {kLastRateDayKey, kLastShareDayKey, kRatedNotSendCoinKey, kFollowedNotSendCoinKey,
             kSharedNotSendCoinKey, kWatchedVideoNotSendCoinKey, kHasRateKey, kHasFollowKey, kHasWatchKey,
             local::RatingHelper::kCurrentVersionKey, local::RatingHelper::kRatedCurrentVersionKey});
    }

    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }

    // The rounds, of the first `rounds`, after which a full-screen ad was shown.
    std::vector<int> roundsWithAds(int rounds) {
        // A round counts as one with an ad when the ad record file holds more entries after it
        // than before; rounds are numbered from 1.
        std::vector<int> shown;
        for (int round = 1; round <= rounds; ++round) {
            const std::size_t before = readRecords(local::kAdRecordFile).size();
            countRoundForInterstitial();
            if (readRecords(local::kAdRecordFile).size() > before) shown.push_back(round);
        }
        return shown;
    }

    // Records the hook calls made by the code under test; noticeMessages returns the notice texts
    // in order.
    testsupport::CallRecorder hooks{testsupport::CallRecorder::kHooks};
};

}  // namespace

TEST_F(RewardPrompts, AdsComeEveryKthRoundWithKShrinkingWithTheLevel) {
    const struct {
        // The table expects the largest spacing at level 0, smaller spacings as the level rises
        // until the smallest is reached, the smaller of the two limits ignored when it is the
        // larger one, and no ads when either limit is 0 or below.
        int maxShow;
        int minShow;
        int level;
        std::vector<int> rounds;  // of the first 20 with an ad
    } cases[] = {
        {10, 2, 0, {10, 20}},
        {10, 2, 1, {9, 18}},                     // 9.11
        {10, 2, 3, {7, 14}},                     // 7.33
        {10, 2, 9, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {10, 2, 40, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {4, 4, 5, {4, 8, 12, 16, 20}},
        {3, 5, 0, {5, 10, 15, 20}},              // a smallest spacing above the largest
        {10, 1, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {0, 2, 3, {}},                           // 0 or below: no ads at all
        {10, 0, 3, {}},
        {10, -2, 30, {}},
        {-5, -5, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxShow) + "/" + std::to_string(c.minShow) + " level " +
                     std::to_string(c.level));
        sdkGlueInit();
        gOnlineConfig.SPMaxShow = c.maxShow;
        gOnlineConfig.SPMinShow = c.minShow;
        record().level = c.level;
        record().interstitialRoundCount = 0;
        // Deleted so that each case counts its ads from an empty record file.
        std::remove((platformtest::dataDirectory() / local::kAdRecordFile).c_str());
        EXPECT_EQ(roundsWithAds(20), c.rounds);
        // The round counter reaches 20 even in the cases that show no ads.
        EXPECT_EQ(record().interstitialRoundCount, 20);
        // Each case starts with sdkGlueInit and ends with sdkGluePurge, so no glue state carries
        // over to the next case.
        sdkGluePurge();
    }
}

TEST_F(RewardPrompts, PausingShowsAnAdFromTheOnlineLevel) {
    sdkGlueInit();
    const struct {
        int pauseLevel;
        int level;
        bool shown;
    } cases[] = {{10, 9, false}, {10, 10, true}, {10, 11, true}, {1, 1, true}, {0, 5, false},
                 {-1, 5, false}};
    for (const auto& c : cases) {
        gOnlineConfig.SPPauseLevel = c.pauseLevel;
        record().level = c.level;
        const std::size_t before = readRecords(local::kAdRecordFile).size();
        showPauseInterstitial();
        EXPECT_EQ(readRecords(local::kAdRecordFile).size() > before, c.shown)
            << c.pauseLevel << " " << c.level;
    }
}

TEST_F(RewardPrompts, TheRatingPromptWaitsItsDaysAndForAPendingRating) {
    engine2d::setUserDefaultInteger(kLastRateDayKey, today());
    EXPECT_FALSE(shouldPromptRate());
    // Two days back is enough for the prompt with the settings in force, and prompting stores
    // today, so a second call right after gives false.
    engine2d::setUserDefaultInteger(kLastRateDayKey, today() - 2);
    EXPECT_TRUE(shouldPromptRate());
    EXPECT_EQ(engine2d::getUserDefaultInteger(kLastRateDayKey), today());
    EXPECT_FALSE(shouldPromptRate());

    // A stored day ahead of today: a new year began since.
    engine2d::setUserDefaultInteger(kLastRateDayKey, today() + 5);
    EXPECT_TRUE(shouldPromptRate());

    engine2d::setUserDefaultInteger(kLastRateDayKey, today() - 30);
    // Once the current version is rated, no prompt is shown and the stored day is left as it was.
    local::RatingHelper::customRate();
    EXPECT_FALSE(shouldPromptRate());  // rated: no prompt, and the day is kept
    EXPECT_EQ(engine2d::getUserDefaultInteger(kLastRateDayKey), today() - 30);
}

TEST_F(RewardPrompts, TheSharePromptComesOncePerDay) {
    engine2d::setUserDefaultInteger(kLastShareDayKey, today() - 1);
    // The first call stores today, so a second call on the same day gives false until
    // ShareDeltaDay is set to 0.
    EXPECT_TRUE(shouldPromptShare());
    EXPECT_FALSE(shouldPromptShare());
    gOnlineConfig.ShareDeltaDay = 0;
    EXPECT_TRUE(shouldPromptShare());
}

// A stored day that is no day of a year (an edited or damaged user default) counts as none: the
// prompt is due, today is stored, and nothing is computed from the stored number.
TEST_F(RewardPrompts, AStoredDayOutsideTheYearCountsAsNone) {
    // INT_MIN and INT_MIN + 1 are included because subtracting either from today would overflow.
    for (const int stored : {INT_MIN, INT_MIN + 1, -1, 366, INT_MAX}) {
        SCOPED_TRACE(stored);
        for (const char* key : {kLastShareDayKey, kLastRateDayKey}) {
            engine2d::setUserDefaultInteger(key, stored);
            // A new capture for each key, so the count checks that exactly one "prompts" log line
            // names that key.
            testsupport::LogCapture log;
            EXPECT_TRUE(key == kLastShareDayKey ? shouldPromptShare() : shouldPromptRate()) << key;
            EXPECT_EQ(engine2d::getUserDefaultInteger(key), today()) << key;
            EXPECT_EQ(log.count("prompts", key), 1) << log.text();
        }
    }
}

TEST_F(RewardPrompts, FreeCoinsAreOfferedToPlayersWithoutRebornItemsAndFewCoins) {
    const struct {
        int coins;
        int rebornItems;
        bool offered;
    } cases[] = {{499, 1, false}, {499, 0, true}, {500, 0, false}, {0, 0, true}};
    for (const auto& c : cases) {
        record().coins = c.coins;
        record().rebornItems = c.rebornItems;
        EXPECT_EQ(shouldOfferFreeCoins(), c.offered) << c.coins << " " << c.rebornItems;
    }
}

TEST_F(RewardPrompts, OnePendingRewardIsGrantedEachTimeTheGameComesBack) {
    engine2d::setUserDefaultString(kHasRateKey, "1");
    engine2d::setUserDefaultString(kHasFollowKey, "1");
    engine2d::setUserDefaultString(kHasWatchKey, "1");
    const int before = record().coins;

    // Each call pays only the first reward still pending, in the order rating 100, follow 100,
    // trailer 50; a fourth call pays nothing.
    grantPendingRewards();  // the rating is pending for a version never seen
    EXPECT_EQ(record().coins, before + 100);
    // Paying the rating reward clears its pending flag and sets the flag that notes it as paid.
    EXPECT_EQ(engine2d::getUserDefaultString(kHasRateKey), "0");
    EXPECT_EQ(engine2d::getUserDefaultString(kRatedNotSendCoinKey), "1");
    grantPendingRewards();
    EXPECT_EQ(record().coins, before + 200);
    EXPECT_EQ(engine2d::getUserDefaultString(kFollowedNotSendCoinKey), "1");
    grantPendingRewards();
    EXPECT_EQ(record().coins, before + 250);
    grantPendingRewards();
    EXPECT_EQ(record().coins, before + 250);
    EXPECT_EQ(hooks.noticeMessages(), (std::vector<std::string>{
                                 "Thanks for your rating,Send you 100 coins",
                                 "Thanks for following us,Send you 100 coins",
                                 "Thanks for watching game trailer,Send you 50 coins"}));
}

// A reward's coins reach the disk in the save that notes it given: a process ended before its
// user-default flag was written finds the note and pays nothing again.
TEST_F(RewardPrompts, ARewardSavedBeforeItsFlagIsNotPaidAgain) {
    const int before = record().coins;
    engine2d::setUserDefaultString(kHasFollowKey, "1");
    grantPendingRewards();
    // A share reward for 1 pays 50 here, so the total is 100 plus 50.
    grantShareReward(1);
    EXPECT_EQ(record().coins, before + 150);
    // The process ended before the flags were written, and starts again from the disk.
    engine2d::setUserDefaultString(kHasFollowKey, "1");
    engine2d::setUserDefaultString(kFollowedNotSendCoinKey, "0");
    engine2d::setUserDefaultString(kSharedNotSendCoinKey, "0");
    // Reloading from disk shows the coins were already saved, while the reset flags claim both
    // rewards are still unpaid.
    record().load();
    EXPECT_EQ(record().coins, before + 150);
    grantPendingRewards();
    grantShareReward(1);
    EXPECT_EQ(record().coins, before + 150);
    // The note found in the save sets the paid flag and clears the pending one without paying
    // again.
    EXPECT_EQ(engine2d::getUserDefaultString(kFollowedNotSendCoinKey), "1");
    EXPECT_EQ(engine2d::getUserDefaultString(kHasFollowKey), "0");
}

// On a desktop, the follow page and the trailer pay on the return to the game only when xdg-open
// opened them: a refused address, no opener or a failing one pay nothing, a working one once.
TEST_F(RewardPrompts, ALinkPaysOnTheReturnOnlyWhenTheBrowserOpenedIt) {
    const testsupport::TempDirectory bin;
    const auto opener = bin.path() / "xdg-open";
    // The fake opener exits with whatever FAKE_OPENER_STATUS holds, so each case chooses success
    // or failure.
    testsupport::writeFile(opener, "#!/bin/sh\nexit \"$FAKE_OPENER_STATUS\"\n");
    // Owner read, write and execute, so the shell can run the script.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string searchPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    // Both headless variables are unset and DISPLAY is set, so the platform reports a desktop
    // session rather than a headless one.
    ScopedEnv noHeadlessVariable("BRIVEL_HEADLESS", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    ScopedEnv display("DISPLAY", ":0");
    ASSERT_FALSE(engine2d::platform::isHeadless());

    constexpr const char* kPage = "https://www.example.com/brivel";
    const struct {
        const char* what;
        void (*open)(const char* url);
        const char* url;
        std::optional<std::string> status;  // the opener's exit status; none: no xdg-open at all
        int paid;
    } cases[] = {
        {"a refused address", openFollowPage, "www.example.com/brivel", "0", 0},
        {"no opener", openFollowPage, kPage, std::nullopt, 0},
        {"a failing opener", openFollowPage, kPage, "3", 0},
        {"the follow page opened", openFollowPage, kPage, "0", 100},
        {"the trailer opened", openTrailer, kPage, "0", 50},
    };
    engine2d::platform::ChildReaper& reaper = engine2d::platform::ChildReaper::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With a status, the fake bin comes first on the normal path; without one, PATH names only
        // a directory that does not exist, so no xdg-open can be found.
        ScopedEnv path("PATH", c.status ? bin.str() + ":" + searchPath : bin.str() + "/none");
        ScopedEnv status("FAKE_OPENER_STATUS", c.status);
        const int before = record().coins;
        c.open(c.url);
        // Waits for the opener's end without reaping it: the frames' poll does.
        for (const pid_t child : reaper.children()) {
            siginfo_t ended{};
            // WNOWAIT waits for the exit but leaves the child unreaped, so ChildReaper still lists
            // it and learns its status only through the frames' poll.
            ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
        }
        // Up to three frames of 0.1 seconds give the poll time to reap every child; the assertion
        // then checks that none is left.
        for (int frame = 0; frame < 3 && !reaper.children().empty(); ++frame) runFor(0.1);
        ASSERT_TRUE(reaper.children().empty());

        // The second call checks that a successful open is paid only once.
        grantPendingRewards();  // back from the background
        EXPECT_EQ(record().coins, before + c.paid);
        grantPendingRewards();
        EXPECT_EQ(record().coins, before + c.paid) << "paid once";
    }
}

TEST_F(RewardPrompts, TheRatingRewardWaitsWhileTheVersionIsRated) {
    engine2d::setUserDefaultString(kHasRateKey, "1");
    // Rating the current version keeps the rating reward waiting: no coins are paid and the
    // pending flag stays "1".
    local::RatingHelper::customRate();
    const int before = record().coins;
    grantPendingRewards();
    EXPECT_EQ(record().coins, before);
    EXPECT_EQ(engine2d::getUserDefaultString(kHasRateKey), "1");
}
