/*
 * Checks that service keys given as settings never leave the program through log lines, standard
 * error, the settings help text or the JSON-lines record files. The test sets each key to a known
 * value and drives every service through the bridges as the game would. It then gathers all the
 * text written and searches it for each value. The built-in defaults of the secret settings are
 * searched for as well.
 */
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/InAppStore.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/platform/StoreDelegate.h"
#include "game/platform/local/ServiceKeys.h"
#include "game/platform/local/ShareClient.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;

namespace {

class Secrets : public platformtest::ProfileStage {};

}  // namespace

TEST_F(Secrets, KeysAreNeverLoggedPrintedOrRecorded) {
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"analytics-app-key", "feinx5zu3788yqphweybm263"},
        {"share-app-key", "fetzl8qq81158lutrg500037"},
        {"wechat-app-id", "wxfeedc0de0wechat00"},
        {"ad-publisher-id", "feedc0depublisher0"},
        {"ad-placement-id", "feedc0de-placement-00000"},
        {"ad-aggregator-key", "SDKfeedc0de0aggregator0000000000"},
        {"offerwall-app-key", "FEMMK5RK4VQOP993"},
    };
    // Points on the score wall and an empty aggregator make the glue spend points and the network
    // show ads, so those paths run with the keys set.
    std::vector<std::string> options = {"--offerwall-points=5", "--ad-aggregator-fill=false"};
    for (const auto& [name, value] : keys) options.push_back("--" + name + "=" + value);
    useSettings(options);

    // Every service, through the bridges, as the game would use them.
    startAnalytics(local::analyticsAppKey().c_str());
    local::ShareClient::shared().registerWeChatApp(local::weChatAppId());
    sdkGlueInit();
    InAppStore::createSharedStore(new StoreDelegate());
    // One delay lets analytics, the store and the ad services finish starting before the calls
    // below use them.
    waitForServices();
    buyCoinPack(1);
    reportScore(SdkGlue::shared(), 3, "grp.lvlrank");
    reportAchievement(SdkGlue::shared(), "grp.shareGame1", true);
    shareGame("a text", "https://store.example.com", "Background/lmq2.jpg", 2);
    showFeedback(SdkGlue::shared());
    showFullScreenAd(SdkGlue::shared());
    showOfferWall(SdkGlue::shared(), 0);
    showOfferWall(SdkGlue::shared(), 3);
    // Two delays let the shares, walls and ads answer and write their records; the final show then
    // finds a loaded network ad.
    waitForServices();
    waitForServices();
    showFullScreenAd(SdkGlue::shared());

    std::string written = loggedText();
    written += engine2d::platform::PlatformSettings::shared().helpText();
    std::error_code error;
    int files = 0;
    // Only .jsonl files in the data directory are read; passing an error code keeps the iterator
    // from throwing.
    for (const auto& entry : platformtest::fs::directory_iterator(platformtest::dataDirectory(),
                                                                  error)) {
        if (entry.path().extension() != ".jsonl") continue;
        written += platformtest::readFileText(entry.path());
        ++files;
    }
    // At least four record files must exist, so the search really covers the services that write
    // records.
    EXPECT_GE(files, 4);  // analytics, Game Center, purchases, shares, ads
    for (const auto& [name, value] : keys) {
        EXPECT_EQ(written.find(value), std::string::npos) << name;
    }
    // Nor do the built-in keys show in the list of settings.
    for (const auto& row : engine2d::platform::PlatformSettings::table()) {
        // Only secret rows with a default are checked, because a null default cannot be searched
        // for.
        if (row.secret && row.defaultValue != nullptr) {
            EXPECT_EQ(written.find(row.defaultValue), std::string::npos) << row.name;
        }
    }
}
