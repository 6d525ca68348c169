/*
 * Tests the share bridge: the share sheet's text, networks and picture, the coin rewards for
 * shares from the result screen and from the shop, a failed share, which addresses openURL opens,
 * and the rating prompt. Shares go to the local share client, which answers after the stage's
 * service delay and writes each successful share to the share record file. The game's delegate
 * then pays the reward for the share kind most recently requested. Notices sent through the game
 * hooks are captured by a call recorder. User-default counters are cleared before each test
 * because their values outlive a single test.
 */
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/GameWeiboDelegate.h"
#include "game/platform/ShareBridge.h"
#include "game/platform/local/RatingHelper.h"
#include "game/platform/local/SentRecords.h"
#include "game/platform/local/ShareClient.h"
#include "tests/game/platform/ServiceStage.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/ImageEncoders.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using platformtest::readRecords;

namespace {

class ShareBridge : public platformtest::ProfileStage {
protected:
    void SetUp() override {
        ProfileStage::SetUp();
        // The share counter, the shop-reward flag and the rating keys live in user defaults for
        // the whole program, so each test clears them.
        platformtest::clearUserDefaults({kShareCountKey, kSharedNotSendCoinKey,
                                         local::RatingHelper::kCurrentVersionKey,
                                         local::RatingHelper::kRatedCurrentVersionKey});
    }

    static int coins() { return PlayerRecord::sharedPlayerRecord()->coins; }

    // Records the notices the game hooks receive, so the reward messages can be checked.
    testsupport::CallRecorder hooks{testsupport::CallRecorder::kHooks};
};

}  // namespace

TEST_F(ShareBridge, TheSheetSharesTheTextWithItsLinkToEveryNetwork) {
    shareGame("Level 10!", "https://store.example.com/brivel", "Background/missing.jpg", 2);
    // Sent while the first sheet is still up, so it is dropped and leaves no record.
    shareGame("ignored while the sheet is up", nullptr, "", 2);
    waitForServices();
    shareGame("No link", nullptr, "Background/missing.jpg", 2);
    waitForServices();

    const std::vector<Json::Value> shares = readRecords(local::kShareRecordFile);
    ASSERT_EQ(shares.size(), 2u);
    // The link is joined to the text with a space; without a link the text still ends in a space,
    // as shares[1] shows.
    EXPECT_EQ(shares[0]["text"], "Level 10! https://store.example.com/brivel");
    EXPECT_TRUE(shares[0]["picture"].isNull());  // a picture that cannot be loaded is left out
    EXPECT_EQ(shares[1]["text"], "No link ");
    // The network list has a fixed order of eleven names, checked one by one.
    const std::vector<std::string> expected = {"qzone", "sina",      "tencent",    "renren",
                                               "douban", "email",    "sms",        "wxsession",
                                               "wxtimeline", "facebook", "twitter"};
    ASSERT_EQ(shares[0]["networks"].size(), expected.size());
    for (Json::ArrayIndex i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shares[0]["networks"][i], expected[i]);
    }
}

// The picture is found where the content pack lays it, beside the archive (the sheet gets its full
// path), or else as an archive entry of its name.
TEST_F(ShareBridge, TheSheetAttachesThePictureBesideTheArchiveOrInIt) {
    const std::string picture = "Background/lmq2.jpg";
    const testsupport::Bytes png = testsupport::solidPng(4, 4);
    // Each pass builds a fresh temporary resource directory and points --resources at it.
    for (const bool loose : {true, false}) {
        SCOPED_TRACE(loose ? "beside the archive" : "in the archive");
        const testsupport::TempDirectory resources;
        if (loose) {
            testsupport::writeBytes(resources.path() / picture, png);
        } else {
            testsupport::writeResourceArchive(resources.path(), {{picture, png}});
        }
        useSettings({"--resources=" + resources.str()});
        shareGame("picture", "link", picture.c_str(), 2);
        waitForServices();
        const std::vector<Json::Value> shares = readRecords(local::kShareRecordFile);
        ASSERT_FALSE(shares.empty());
        // A loose file is passed on by its full path, an archived one by its entry name.
        EXPECT_EQ(shares.back()["picture"].asString(), loose ? (resources.path() / picture).string() : picture);
    }
}

TEST_F(ShareBridge, EachShareOfTheResultScreensPaysTwoCoinsOnce) {
    const int before = coins();
    shareGame("text", "link", "", 2);
    // Kind 2 stays pending until the client answers; once the reward is paid it becomes -1.
    EXPECT_EQ(pendingShareRewardKind(), 2);
    waitForServices();
    EXPECT_EQ(coins(), before + 2);
    EXPECT_EQ(pendingShareRewardKind(), -1);
    EXPECT_EQ(hooks.noticeTexts(),
              std::vector<std::string>{"Notice|Thanks for sharing the game，send you 2 coins!|30"});

    // A second report of the same share pays nothing.
    GameWeiboDelegate().didFinishShare({local::kShareSheetViewType, local::kShareSucceeded});
    EXPECT_EQ(coins(), before + 2);

    shareGame("again", "link", "", 2);
    waitForServices();
    EXPECT_EQ(coins(), before + 4);
    // The counter counts successful shares, two here.
    EXPECT_EQ(engine2d::getUserDefaultInteger(kShareCountKey), 2);
}

TEST_F(ShareBridge, TheShopShareRewardIsPaidOnceEver) {
    const int before = coins();
    for (int share = 0; share < 2; ++share) {
        shareGame("shop", "link", "", 1);
        waitForServices();
    }
    // The shop share (kind 1) pays 50 coins the first time and nothing after; a flag in user
    // defaults remembers the payment, while the share counter still counts both shares.
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(hooks.notices.size(), 1u);
    EXPECT_EQ(engine2d::getUserDefaultString(kSharedNotSendCoinKey), "1");
    EXPECT_EQ(engine2d::getUserDefaultInteger(kShareCountKey), 2);
}

TEST_F(ShareBridge, TheLatestShareDecidesTheReward) {
    const int before = coins();
    shareGame("from the shop", "link", "", 1);
    // The second call sets the pending kind to 2 before the client answers, so 2 coins are paid
    // and not the shop's 50.
    shareGame("from the result", "link", "", 2);
    waitForServices();
    EXPECT_EQ(coins(), before + 2);
}

TEST_F(ShareBridge, AFailedShareTellsThePlayerAndPaysNothing) {
    // The client answers with code 500, which counts as a failed share.
    useSettings({"--share-response-code=500"});
    const int before = coins();
    shareGame("text", "link", "", 2);
    waitForServices();
    EXPECT_EQ(coins(), before);
    // The failure message reaches the log; no record is written and the counter stays at 0.
    EXPECT_NE(loggedText().find("分享失败"), std::string::npos);
    EXPECT_TRUE(readRecords(local::kShareRecordFile).empty());
    EXPECT_EQ(engine2d::getUserDefaultInteger(kShareCountKey), 0);

    // Reports from the client's other views are not the sheet's.
    GameWeiboDelegate().didFinishShare({1, local::kShareSucceeded});
    EXPECT_EQ(coins(), before);
}

TEST_F(ShareBridge, OnlyWebAddressesOpen) {
    // Opened addresses are logged, so the log shows which ones opened; the javascript: and file:
    // addresses and the null pointer must leave no trace there.
    openURL(nullptr, "https://example.com/trailer");
    openURL(nullptr, "javascript:alert(1)");
    openURL(nullptr, "file:///etc/passwd");
    openURL(nullptr, nullptr);
    const std::string logged = loggedText();
    EXPECT_NE(logged.find("https://example.com/trailer"), std::string::npos);
    EXPECT_EQ(logged.find("javascript"), std::string::npos);
    EXPECT_EQ(logged.find("passwd"), std::string::npos);
}

TEST_F(ShareBridge, ANewVersionAsksForARatingAgain) {
    // The rating is pending for a version not yet rated; rating it marks that version as rated and
    // logs the store page address.
    useSettings({"--bundle-version=1.0"});
    EXPECT_TRUE(isRatingPending());
    rateAppNow(nullptr);
    EXPECT_FALSE(isRatingPending());
    EXPECT_NE(loggedText().find("https://apps.example.com/app/id700000001"), std::string::npos);
    // A new bundle version makes the rating pending again, and asking twice shows that asking
    // alone does not clear it.
    useSettings({"--bundle-version=1.1"});
    EXPECT_TRUE(isRatingPending());
    EXPECT_TRUE(isRatingPending());
    EXPECT_FALSE(hasFeatureA());
    EXPECT_FALSE(hasFeatureB());
}
