/*
 * Tests the Game Center bridge against the local GameCenterClient, which finishes each request
 * after a service delay that waitForServices or the clock lets pass. Scores and achievement
 * percents are sent only when above the best stored under "GameCenterID_<identifier>". That best
 * is written only once the service takes the report, and a refused report waits and goes again on
 * login or with a later report. Showing the leaderboard adds a notification node and, on the
 * phone, pauses the director until the view is done.
 */
#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/local/GameCenterClient.h"
#include "game/platform/local/SentRecords.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Brivel;
using local::GameCenterClient;
using platformtest::readRecords;

namespace {

constexpr const char* kLevelBoard = "grp.lvlrank";
constexpr const char* kEndlessBoard = "grp.endlessrank";
constexpr const char* kAchievement = "grp.lvl5";

int storedBest(const char* identifier) {
    return engine2d::getUserDefaultInteger((std::string("GameCenterID_") + identifier).c_str());
}

class GameCenterBridge : public platformtest::ServiceStage {
protected:
    void SetUp() override {
        ServiceStage::SetUp();
        // These keys persist in the user defaults, so clearing them gives each test no stored
        // best.
        platformtest::clearUserDefaults({"GameCenterID_grp.lvlrank", "GameCenterID_grp.endlessrank",
                                         "GameCenterID_grp.lvl5"});
    }

    void logIn() {
        authenticateLocalPlayer();
        waitForServices();
        ASSERT_TRUE(GameCenterClient::shared().isAuthenticated());
    }

    // The scores and achievements the service received, as "identifier=value".
    static std::vector<std::string> delivered() {
        std::vector<std::string> reports;
        for (const Json::Value& record : readRecords(local::kGameCenterRecordFile)) {
            if (record.isMember("score")) {
                reports.push_back(record["category"].asString() + "=" +
                                  std::to_string(record["score"].asInt64()));
            } else {
                char percent[32];
                // "%g" prints a whole percent such as 100 as "100", which the expected strings
                // rely on.
                std::snprintf(percent, sizeof percent, "%g", record["percent"].asDouble());
                reports.push_back(record["achievement"].asString() + "=" + percent);
            }
        }
        return reports;
    }
};

}  // namespace

TEST_F(GameCenterBridge, OnlyScoresAboveTheBestAreSentAndStoredOnceDelivered) {
    logIn();
    engine2d::setUserDefaultInteger("GameCenterID_grp.lvlrank", 7);
    // 7 equals the stored best and is not sent.
    reportScore(nullptr, 7, kLevelBoard);
    reportScore(nullptr, 8, kLevelBoard);
    EXPECT_EQ(storedBest(kLevelBoard), 7);  // not before the service has it
    reportScore(nullptr, 8, kLevelBoard);   // on its way already
    waitForServices();
    EXPECT_EQ(storedBest(kLevelBoard), 8);
    EXPECT_EQ(delivered(), std::vector<std::string>{"grp.lvlrank=8"});

    reportScore(nullptr, 0, kEndlessBoard);
    // 0 and -4 are not above the cleared best of 0, so only 1 is sent.
    reportScore(nullptr, -4, kEndlessBoard);
    reportScore(nullptr, 1, kEndlessBoard);
    waitForServices();
    EXPECT_EQ(delivered(), (std::vector<std::string>{"grp.lvlrank=8", "grp.endlessrank=1"}));
}

TEST_F(GameCenterBridge, AchievementsCompareWholePercents) {
    logIn();
    reportAchievementProgress(nullptr, kAchievement, 99.9f, true);
    waitForServices();
    // 99.9 is stored as the whole percent 99.
    EXPECT_EQ(storedBest(kAchievement), 99);
    // 99.95 also makes 99, which is not above the best, so nothing is sent.
    reportAchievementProgress(nullptr, kAchievement, 99.95f, true);
    waitForServices();
    reportAchievement(nullptr, kAchievement, false);
    waitForServices();
    EXPECT_EQ(storedBest(kAchievement), 100);
    // 100 is not above the stored 100, so this report is not sent. The two records show the banner
    // asked for 99.9 and not for 100.
    reportAchievement(nullptr, kAchievement, true);
    waitForServices();
    const std::vector<Json::Value> records = readRecords(local::kGameCenterRecordFile);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(records[0]["percent"].asDouble(), 99.9, 1e-4);
    EXPECT_TRUE(records[0]["banner"].asBool());
    EXPECT_EQ(records[1]["percent"].asDouble(), 100.0);
    EXPECT_FALSE(records[1]["banner"].asBool());
}

TEST_F(GameCenterBridge, BeforeSystemFiveNoBannerIsAsked) {
    // With system version 4.3 the banner is off even though it is asked for.
    useSettings({"--system-version=4.3"});
    logIn();
    reportAchievement(nullptr, kAchievement, true);
    waitForServices();
    const std::vector<Json::Value> records = readRecords(local::kGameCenterRecordFile);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0]["banner"].asBool());
}

TEST_F(GameCenterBridge, AReportThatFailedIsSentAgainLater) {
    // Not logged in: the service refuses, and nothing is stored as the best.
    reportScore(nullptr, 12, kEndlessBoard);
    reportAchievement(nullptr, kAchievement, true);
    waitForServices();
    EXPECT_EQ(storedBest(kEndlessBoard), 0);
    EXPECT_EQ(storedBest(kAchievement), 0);
    EXPECT_NE(loggedText().find("Error in reporting achievements"), std::string::npos);

    logIn();  // the player logs in: what failed goes again
    waitForServices();
    EXPECT_EQ(storedBest(kEndlessBoard), 12);
    EXPECT_EQ(storedBest(kAchievement), 100);

    // A service that stays down keeps the report until a later one goes through.
    useSettings({"--gamecenter-reports-fail=true"});
    reportScore(nullptr, 20, kEndlessBoard);
    waitForServices();
    reportScore(nullptr, 15, kEndlessBoard);  // below the one waiting: only the retry goes
    waitForServices();
    // The 20 is still waiting, so the best stays 12.
    EXPECT_EQ(storedBest(kEndlessBoard), 12);
    useSettings({});
    // With the service back, 13 is below the waiting 20, and only the retry of 20 is delivered.
    reportScore(nullptr, 13, kEndlessBoard);
    waitForServices();
    EXPECT_EQ(storedBest(kEndlessBoard), 20);
    EXPECT_EQ(delivered(), (std::vector<std::string>{"grp.lvl5=100", "grp.endlessrank=12",
                                                     "grp.endlessrank=20"}));
}

TEST_F(GameCenterBridge, LoggingInHappensOnceAndFollowsTheSetting) {
    useSettings({"--gamecenter-authenticated=false"});
    authenticateLocalPlayer();
    waitForServices();
    // With the setting false the login never completes.
    EXPECT_FALSE(GameCenterClient::shared().isAuthenticated());
    useSettings({});
    authenticateLocalPlayer();
    EXPECT_FALSE(GameCenterClient::shared().isAuthenticated());  // after the service's delay
    waitForServices();
    EXPECT_TRUE(GameCenterClient::shared().isAuthenticated());
}

TEST_F(GameCenterBridge, ThePhonePausesUnderTheLeaderboardAndTheTabletDoesNot) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        useSettings({std::string("--device=") + device});
        const bool phone = std::string(device) == "phone";
        showLeaderboard(nullptr);
        EXPECT_TRUE(GameCenterClient::shared().isLeaderboardPresented());
        // Only the phone pauses the director; both devices show a notification node while the view
        // is up.
        EXPECT_EQ(director->isPaused(), phone);
        EXPECT_NE(director->getNotificationNode(), nullptr);
        // 0.3 seconds is short of the service delay, so the view is still up.
        runFor(0.3);
        EXPECT_TRUE(GameCenterClient::shared().isLeaderboardPresented());
        waitForServices();  // the player is done with it, also while the director is paused
        EXPECT_FALSE(GameCenterClient::shared().isLeaderboardPresented());
        EXPECT_FALSE(director->isPaused());
        EXPECT_EQ(director->getNotificationNode(), nullptr);
    }
}

// The player is done with the view after its time whether or not the game draws a frame.
TEST_F(GameCenterBridge, TheLeaderboardFinishesInFramesThatDrawNothing) {
    useSettings({"--device=phone"});
    showLeaderboard(nullptr);
    // Steps of 0.1 seconds run until the clock is at least 0.05 past kServiceDelay, through frames
    // that draw nothing.
    for (double passed = 0.0; passed < kServiceDelay + 0.05; passed += 0.1) {
        advanceClock(0.1);
        director->mainLoopWithoutDrawing();
    }
    EXPECT_FALSE(GameCenterClient::shared().isLeaderboardPresented());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(director->getNotificationNode(), nullptr);
}
