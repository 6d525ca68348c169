/*
 * Tests the analytics bridge against the local service stage. Online config values come from
 * "--online-<key>=" settings passed through useSettings. Events are appended as JSON records to
 * the analytics record file, which readRecords reads back. readOnlineConfigValues copies the
 * config into gOnlineConfig once, and events only count after startAnalytics has run with a key.
 */
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/local/SentRecords.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Brivel;
using platformtest::readRecords;

namespace {

class AnalyticsBridge : public platformtest::ServiceStage {};

}  // namespace

TEST_F(AnalyticsBridge, OnlineIntegersReadAsAtoiDoesOrFallBackToTheDefault) {
    // An absent key gives the default. Otherwise leading spaces and a sign are taken and digits
    // are read until the first other character. Text without digits gives 0, and 99999999999
    // overflows an int and gives INT_MAX.
    const struct {
        const char* value;  // null: the key is not set
        int expected;
    } cases[] = {{nullptr, 10}, {"off", 0}, {"1", 1}, {"1x", 1},     {" 42", 42},
                 {"-3", -3},    {"+7", 7},  {"abc", 0}, {"99999999999", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(absent)");
        useSettings(c.value != nullptr ? std::vector<std::string>{std::string("--online-SPMaxShow=") +
                                                                  c.value}
                                       : std::vector<std::string>{});
        EXPECT_EQ(getOnlineConfigInt("SPMaxShow", 10), c.expected);
    }
    EXPECT_EQ(getOnlineConfigInt("NoSuchKey", 5), 5);
    // A null key is treated as absent.
    EXPECT_EQ(getOnlineConfigInt(nullptr, 6), 6);
}

TEST_F(AnalyticsBridge, TheGamblingSwitchIsAnInteger) {
    for (const auto& [value, expected] :
         std::vector<std::pair<std::string, int>>{{"1", 1}, {"0", 0}, {"2", 2}}) {
        useSettings({"--online-Gambling=" + value});
        EXPECT_EQ(getOnlineConfigInt("Gambling", 0), expected);
    }
    useSettings({});
    EXPECT_EQ(getOnlineConfigInt("Gambling", 0), 0);
}

TEST_F(AnalyticsBridge, StringsAreEmptyWhenAbsent) {
    useSettings({"--online-BV2StoreURL=https://store.example.com/brivel"});
    EXPECT_EQ(getOnlineConfigString("BV2StoreURL"), "https://store.example.com/brivel");
    EXPECT_EQ(getOnlineConfigString("YoukuVideoURL"), "");
    // An absent string is also logged with its key.
    EXPECT_NE(loggedText().find("getConfigString:key:YoukuVideoURL"), std::string::npos);
}

TEST_F(AnalyticsBridge, StartUpValuesAreReadOnceWithTheirDefaults) {
    useSettings({"--online-SPMinShow=3", "--online-RateLevel=5", "--online-YoukuVideoURL=x",
                 "--online-SPShowAtEndFrame=1"});
    readOnlineConfigValues();
    // SPMaxShow and StageClearGetCoinK are not set, so they keep the OnlineConfigValues defaults
    // of 10 and 200.
    EXPECT_EQ(gOnlineConfig.SPMaxShow, 10);
    EXPECT_EQ(gOnlineConfig.SPMinShow, 3);
    EXPECT_EQ(gOnlineConfig.RateLevel, 5);
    EXPECT_EQ(gOnlineConfig.StageClearGetCoinK, 200);
    EXPECT_EQ(gOnlineConfig.YoukuVideoURL, "x");
    EXPECT_EQ(gOnlineConfig.SPShowAtEndFrame, "1");
    EXPECT_EQ(gOnlineConfig.SPShowAtPauseUI, "");
    useSettings({});
    // A changed setting has no effect until readOnlineConfigValues runs again.
    EXPECT_EQ(gOnlineConfig.SPMinShow, 3);  // read once, not at each use
    readOnlineConfigValues();
    EXPECT_EQ(gOnlineConfig.YoukuVideoURL, OnlineConfigValues().YoukuVideoURL) << "no key: the built-in trailer";
    EXPECT_EQ(gOnlineConfig.YoukuVideoURL.rfind("https://", 0), 0u);
}

TEST_F(AnalyticsBridge, EventsAreRecordedOnceTheClientStarted) {
    logEvent("before_start");
    startAnalytics("0123456789abcdef01234567");
    logEvent("use_item_eye");
    logEventWithLabel("Buy_item_bomb", "fast_board", 3);
    logEventWithAttributes("win_story", {{"LevelId", "4"}, {"GetCoin", "120"}});
    logEventWithAttributes("play_vs", {});

    const std::vector<Json::Value> records = readRecords(local::kAnalyticsRecordFile);
    // The session start record comes first, then the four events sent after the start; the event
    // sent before it is only logged.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]["session"], "start");
    EXPECT_EQ(records[1]["event"], "use_item_eye");
    EXPECT_FALSE(records[1].isMember("label"));
    EXPECT_EQ(records[2]["label"], "fast_board");
    EXPECT_EQ(records[2]["count"], 3);
    EXPECT_EQ(records[3]["attributes"]["LevelId"], "4");
    EXPECT_EQ(records[3]["attributes"]["GetCoin"], "120");
    EXPECT_TRUE(records[4]["attributes"].isObject());
    // Empty attributes are still written, as an empty object.
    EXPECT_TRUE(records[4]["attributes"].empty());
    EXPECT_NE(loggedText().find("'before_start' before the start"), std::string::npos);
}

TEST_F(AnalyticsBridge, AClientWithoutAKeyStaysStopped) {
    startAnalytics("");
    logEvent("use_item_eye");
    // With an empty key the client does not start, so the event leaves no record.
    EXPECT_TRUE(readRecords(local::kAnalyticsRecordFile).empty());
}
