/*
 * Tests the SDK glue object: it is made once by sdkGlueInit, full-screen ads come from the
 * aggregator first and then the network, offer walls are chosen by kind, and points on the score
 * wall are spent. Each test starts from a profile stage with analytics running. It configures the
 * local services through command-line settings, then steps frames with waitForServices so that
 * delayed answers arrive. Results are checked by reading the JSON-lines record files the local
 * services write to the data directory, so the checks depend on which fields each record carries.
 */
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/local/OfferWall.h"
#include "game/platform/local/ScoreOfferWall.h"
#include "game/platform/local/SentRecords.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using platformtest::readRecords;

namespace {

class SdkGlueTest : public platformtest::ProfileStage {
protected:
    void SetUp() override {
        ProfileStage::SetUp();
        // Analytics starts before every test so the network's ad events reach the analytics record
        // file that adEvents reads.
        startAnalytics("0123456789abcdef01234567");
    }

    // Who showed each interstitial and offer wall so far.
    static std::vector<std::string> adsShown() {
        std::vector<std::string> shown;
        for (const Json::Value& record : readRecords(local::kAdRecordFile)) {
            if (record.isMember("interstitial")) shown.push_back(record["interstitial"].asString());
            // Records that carry "spent" are spending entries of the score wall, not walls being
            // shown, so they are left out; a shown wall is listed as "wall " plus its name, for
            // example "wall A".
            if (record.isMember("offerWall") && !record.isMember("spent")) {
                shown.push_back("wall " + record["offerWall"].asString());
            }
        }
        return shown;
    }

    // Counts the full-screen ad events in the analytics records; each one must carry the
    // LocalInterstitials label, so an event with another label fails the test rather than only
    // changing the count.
    static int adEvents() {
        int count = 0;
        for (const Json::Value& record : readRecords(local::kAnalyticsRecordFile)) {
            if (record["event"] == "FullScreenAdsShow") {
                EXPECT_EQ(record["label"], "LocalInterstitials");
                ++count;
            }
        }
        return count;
    }
};

}  // namespace

TEST_F(SdkGlueTest, TheGlueIsMadeOnceAndReachesTheBridgesForTheFoundation) {
    // Before sdkGlueInit there is no shared glue, and showFullScreenAd with a null glue reports
    // that nothing was shown.
    EXPECT_EQ(SdkGlue::shared(), nullptr);
    EXPECT_FALSE(showFullScreenAd(nullptr));
    sdkGlueInit();
    SdkGlue* glue = SdkGlue::shared();
    ASSERT_NE(glue, nullptr);
    // A second init keeps the same instance rather than making a new one.
    sdkGlueInit();
    EXPECT_EQ(SdkGlue::shared(), glue);

    // Online config values come from --online-<key> settings; the 10 passed below is the fallback,
    // so getting 55 proves the setting was read through OutsideServices.
    useSettings({"--online-MissionShowPercent=55"});
    EXPECT_EQ(OutsideServices::shared().getOnlineConfigInt("MissionShowPercent", 10), 55);
    OutsideServices::shared().logEventWithLabel("Buy_item_eye", "fast_board", 1);
    // The event logged through OutsideServices must be the last analytics record, which shows the
    // foundation reaches the analytics bridge.
    EXPECT_EQ(readRecords(local::kAnalyticsRecordFile).back()["event"], "Buy_item_eye");
}

TEST_F(SdkGlueTest, TheAggregatorGoesFirstAndIsPreloadedAgain) {
    sdkGlueInit();
    // After one service delay both sources have an ad loaded, and the aggregator is asked first.
    waitForServices();  // the network has an ad ready as well
    EXPECT_TRUE(showFullScreenAd(SdkGlue::shared()));
    // The second show succeeds at once, so the aggregator has an ad ready again without a wait; no
    // analytics ad event is logged for either show.
    EXPECT_TRUE(showFullScreenAd(SdkGlue::shared()));
    EXPECT_EQ(adsShown(), (std::vector<std::string>{"LocalAggregator", "LocalAggregator"}));
    EXPECT_EQ(adEvents(), 0);
}

TEST_F(SdkGlueTest, TheNetworkShowsWhenTheAggregatorHasNothingAndOneAdAtATime) {
    useSettings({"--ad-aggregator-fill=false"});
    sdkGlueInit();
    // With the aggregator empty, the network's ad is not loaded until a service delay has passed.
    EXPECT_FALSE(showFullScreenAd(SdkGlue::shared()));  // the network's first ad is on its way
    waitForServices();
    EXPECT_TRUE(showFullScreenAd(SdkGlue::shared()));
    EXPECT_EQ(adEvents(), 1);
    // 0.3 s is less than the 0.5 s service delay, so the first ad is still showing and a second
    // show is refused.
    runFor(0.3);
    EXPECT_FALSE(showFullScreenAd(SdkGlue::shared()));  // the ad is still on screen
    waitForServices();                                   // dismissed; the next one loads
    // The second wait lets the reload that follows the dismissal finish.
    waitForServices();
    EXPECT_TRUE(showFullScreenAd(SdkGlue::shared()));
    EXPECT_EQ(adEvents(), 2);
    EXPECT_EQ(adsShown(), (std::vector<std::string>{"LocalInterstitials", "LocalInterstitials"}));
}

TEST_F(SdkGlueTest, WithoutAdsNothingIsShown) {
    // Both sources report no fill, so no amount of waiting makes an ad available.
    useSettings({"--ad-aggregator-fill=false", "--ad-network-fill=false"});
    sdkGlueInit();
    waitForServices();
    EXPECT_FALSE(showFullScreenAd(SdkGlue::shared()));
    waitForServices();
    EXPECT_FALSE(showFullScreenAd(SdkGlue::shared()));
    EXPECT_TRUE(adsShown().empty());
}

TEST_F(SdkGlueTest, OfferWallsByKind) {
    sdkGlueInit();
    // Kinds 1, 2, 7 and -1 open no wall and write no record; of the kinds tried, only 0 and 3 show
    // one.
    for (const int kind : {1, 2, 7, -1}) showOfferWall(SdkGlue::shared(), kind);
    EXPECT_TRUE(adsShown().empty());
    showOfferWall(SdkGlue::shared(), 0);
    // Kind 0 opens the OfferWall, which stays shown until a service delay passes.
    EXPECT_TRUE(local::OfferWall::shared().isShown());
    showOfferWall(SdkGlue::shared(), 3);
    EXPECT_EQ(adsShown(), (std::vector<std::string>{"wall A", "wall D"}));
    // The record of the kind-3 wall carries the user value "sss".
    EXPECT_EQ(readRecords(local::kAdRecordFile).back()["user"], "sss");
    waitForServices();
    // One service delay later the wall has closed by itself.
    EXPECT_FALSE(local::OfferWall::shared().isShown());
}

TEST_F(SdkGlueTest, OfferWallPointsAreSpentAndNotCredited) {
    useSettings({"--offerwall-points=30"});
    const int coins = PlayerRecord::sharedPlayerRecord()->coins;
    sdkGlueInit();
    waitForServices();  // the wall reports 30 points; the glue spends them
    // The second delay lets the spend request be answered and recorded.
    waitForServices();
    EXPECT_EQ(local::ScoreOfferWall::shared().balance(), 0);
    const std::vector<Json::Value> records = readRecords(local::kAdRecordFile);
    ASSERT_EQ(records.size(), 1u);
    // The single record is the spend of all 30 points, and the coins below stay as they were: the
    // points leave the wall without becoming coins.
    EXPECT_EQ(records[0]["spent"], 30);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->coins, coins);
}

TEST_F(SdkGlueTest, AWallWithoutPointsSpendsNothing) {
    sdkGlueInit();
    // Kind 3 opens the score wall with no points set, so no spend record may follow, even after
    // two delays.
    showOfferWall(SdkGlue::shared(), 3);
    waitForServices();
    waitForServices();
    for (const Json::Value& record : readRecords(local::kAdRecordFile)) {
        EXPECT_FALSE(record.isMember("spent"));
    }
}
