/*
 * Tests the in-app store end to end on a profile stage: each test creates the shared store with a
 * delegate, starts a purchase with buyCoinPack or buyProduct, lets the local services answer
 * through frame, waitForServices or runFor, and then checks coins, the wait alert, the payment
 * queue, the log and the JSON records the local services write. The shared PlayerRecord, the
 * shared store, the default PaymentQueue and the settings set by useSettings are shared by all the
 * code under test. The store must exist before a purchase is started, and outcomes are only
 * checked after the services have run.
 */
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/IInAppStoreDelegate.h"
#include "game/platform/InAppStore.h"
#include "game/platform/StoreDelegate.h"
#include "game/platform/local/PaymentQueue.h"
#include "game/platform/local/SentRecords.h"
#include "game/platform/local/WaitAlert.h"
#include "tests/game/platform/ServiceStage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Brivel;
using local::PaymentQueue;
using local::WaitAlert;
using platformtest::readRecords;

namespace {

// What the store tells its delegate, in order.
class RecordingStoreDelegate : public IInAppStoreDelegate {
public:
    // Appends to a vector the caller owns, so the vector must outlive every store that uses this
    // delegate; a test compares the whole ordered list of calls.
    explicit RecordingStoreDelegate(std::vector<std::string>* calls) : calls_(calls) {}
    void purchaseCompleted(const std::string& product) override {
        calls_->push_back("completed " + product);
    }
    void purchaseFailed(const std::string& product) override {
        calls_->push_back("failed " + product);
    }

private:
    std::vector<std::string>* calls_;
};

// Restarts the search one character after each match, so overlapping matches count: "aaa" with
// "aa" gives 2. Text without the part gives 0.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Keeps every change kind in the order the record reports them, so a test can check both the kinds
// and how many calls there were.
class CoinObserver : public PlayerRecordDelegate {
public:
    void onRecordChanged(int kind) override { kinds.push_back(kind); }
    std::vector<int> kinds;
};

class InAppStoreTest : public platformtest::ProfileStage {
protected:
    // Analytics are started in every test so that purchases write the events read back from
    // kAnalyticsRecordFile.
    void SetUp() override {
        ProfileStage::SetUp();
        startAnalytics("0123456789abcdef01234567");
    }

    // Dereferences the shared record without a check, so a record must exist, as it does after the
    // stage's setup or createSharedManager.
    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }

    // The coins of the profile file as it is now, read by a profile made from it (the
    // shutdown's own save is undone first).
    static int coinsSavedSoFar() {
        const platformtest::fs::path file = platformtest::dataDirectory() / "player.rd";
        // The text is read before the purge, because the purge's own save rewrites this file.
        const std::string saved = platformtest::readFileText(file);
        PlayerRecordManager::purgeSharedManager();
        std::error_code error;
        // The rfind at position 0 is a prefix test: every file whose name starts with "player." is
        // removed, not only the profile itself, so the profile made next reads nothing but the
        // restored text.
        for (const auto& entry : platformtest::fs::directory_iterator(file.parent_path(), error)) {
            if (entry.path().filename().string().rfind("player.", 0) == 0) {
                platformtest::fs::remove(entry.path(), error);
            }
        }
        // Binary mode writes the saved bytes back unchanged.
        std::ofstream(file, std::ios::binary) << saved;
        PlayerRecordManager::createSharedManager();
        return record().coins;
    }
};

}  // namespace

TEST_F(InAppStoreTest, ABoughtPackIsCreditedAnnouncedCountedAndSavedAtOnce) {
    InAppStore::createSharedStore(new StoreDelegate());
    CoinObserver observer;
    record().addDelegate(&observer);
    const int before = record().coins;

    buyCoinPack(4);
    // The alert comes up as soon as the request is made and stays up while the payment is in
    // progress; only waitForServices takes it down.
    EXPECT_TRUE(WaitAlert::isShown());
    frame(0.1);  // the store's sheet reports the payment as going on
    EXPECT_TRUE(WaitAlert::isShown());
    waitForServices();
    EXPECT_FALSE(WaitAlert::isShown());

    EXPECT_EQ(record().coins, before + 130000);
    // Exactly one change notice is expected for one credited pack.
    EXPECT_EQ(observer.kinds, std::vector<int>{3});
    EXPECT_EQ(SoundManager::sharedSoundManager()->playingHandles(206).size(), 1u);
    EXPECT_NE(loggedText().find("成功购买130000金币"), std::string::npos);
    EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 0u);
    const std::vector<Json::Value> events = readRecords(local::kAnalyticsRecordFile);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "Success_Coin_Buy");
    EXPECT_EQ(events[1]["label"], "lmq2.coin.price120");
    const std::vector<Json::Value> purchases = readRecords(local::kPurchaseRecordFile);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["product"], "lmq2.coin.price120");
    EXPECT_EQ(purchases[0]["result"], "purchased");

    // Removed before coinsSavedSoFar purges the manager, so that record keeps no pointer to this
    // stack object.
    record().removeDelegate(&observer);
    EXPECT_EQ(coinsSavedSoFar(), before + 130000);
}

TEST_F(InAppStoreTest, EveryOutcomeClosesTheWaitIndicatorAndReachesTheDelegateAsItShould) {
    const struct {
        const char* result;
        const char* delegateCall;  // null: none
        bool alert;
    } cases[] = {{"purchased", "completed lmq2.coin.price6", false},
                 {"failed", "failed lmq2.coin.price6", true},
                 {"cancelled", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        useSettings({std::string("--store-purchase-result=") + c.result});
        std::vector<std::string> calls;
        InAppStore::createSharedStore(new RecordingStoreDelegate(&calls));
        // The log builds up over the loop, so each case counts only the alerts added after this
        // point.
        const std::size_t alertsBefore = countOf(loggedText(), "alert: Cannot connect to the store.");

        buyCoinPack(0);
        frame(0.1);
        EXPECT_TRUE(WaitAlert::isShown());
        waitForServices();
        EXPECT_FALSE(WaitAlert::isShown());
        // A cancelled purchase expects no delegate call at all, and unlike a failure it puts up no
        // alert.
        EXPECT_EQ(calls, c.delegateCall != nullptr ? std::vector<std::string>{c.delegateCall}
                                                   : std::vector<std::string>{});
        EXPECT_EQ(countOf(loggedText(), "alert: Cannot connect to the store."),
                  alertsBefore + (c.alert ? 1 : 0));
        EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 0u);
        // Each case purges its store so the next one starts with a new store and a new delegate.
        InAppStore::purgeSharedStore();
    }
    // Purchase records build up over all three cases, so their indices follow the order of the
    // table.
    const std::vector<Json::Value> purchases = readRecords(local::kPurchaseRecordFile);
    ASSERT_EQ(purchases.size(), 3u);
    EXPECT_EQ(purchases[1]["result"], "failed");
    EXPECT_EQ(purchases[2]["result"], "cancelled");
}

TEST_F(InAppStoreTest, ARestoredCoinPackIsNotCreditedAgain) {
    InAppStore::createSharedStore(new StoreDelegate());
    const int before = record().coins;
    buyCoinPack(0);
    buyCoinPack(1);
    waitForServices();
    EXPECT_EQ(record().coins, before + 16000);

    PaymentQueue::defaultQueue().restoreCompletedTransactions();
    // Restoring puts both earlier transactions back in the queue as unfinished.
    EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 2u);
    waitForServices();  // both in one update, each finished
    // Restored transactions are finished without crediting, so the coins stay at the total of the
    // first two packs.
    EXPECT_EQ(record().coins, before + 16000);
    EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 0u);
}

TEST_F(InAppStoreTest, AnUnknownProductIsCountedAndCreditsNothing) {
    InAppStore::createSharedStore(new StoreDelegate());
    const int before = record().coins;
    // The product id is passed directly, since it is not one of the tiers buyCoinPack accepts.
    InAppStore::sharedStore()->buyProduct("lmq2.coin.price999");
    waitForServices();
    EXPECT_EQ(record().coins, before);
    const std::vector<Json::Value> events = readRecords(local::kAnalyticsRecordFile);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["label"], "lmq2.coin.price999");
    EXPECT_TRUE(SoundManager::sharedSoundManager()->playingHandles(202).empty());
}

TEST_F(InAppStoreTest, NoPaymentWhenTheDeviceForbidsIt) {
    useSettings({"--store-payments-allowed=false"});
    std::vector<std::string> calls;
    InAppStore::createSharedStore(new RecordingStoreDelegate(&calls));
    buyCoinPack(2);
    // With payments refused, no wait alert appears and only the log message tells of it.
    EXPECT_FALSE(WaitAlert::isShown());
    EXPECT_NE(loggedText().find("Don't allow in App Purchase"), std::string::npos);
    waitForServices();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(readRecords(local::kPurchaseRecordFile).empty());
}

TEST_F(InAppStoreTest, TiersOutsideTheFivePacksBuyNothing) {
    InAppStore::createSharedStore(new StoreDelegate());
    // The valid tiers are 0 to 4; tiers on either side start no payment and leave the queue empty.
    buyCoinPack(5);
    buyCoinPack(-1);
    EXPECT_FALSE(WaitAlert::isShown());
    EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 0u);
}

TEST_F(InAppStoreTest, APurgedStoreHearsNothingMore) {
    std::vector<std::string> calls;
    InAppStore::createSharedStore(new RecordingStoreDelegate(&calls));
    buyCoinPack(0);
    // Purged before the services answer, so the answer reaches no delegate.
    InAppStore::purgeSharedStore();
    waitForServices();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PaymentQueue::defaultQueue().unfinishedCount(), 1u);  // waits for the next store
}
