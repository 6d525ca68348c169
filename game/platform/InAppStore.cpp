/*
 * Holds the process's one store in gStore and builds it around its delegate. The store's observer
 * is registered with the payment queue from construction until destruction. buyProduct queues a
 * payment and puts up the wait indicator, and the observer closes it once an outcome arrives.
 * buyCoinPack first maps a tier to its product identifier.
 */
#include "game/platform/InAppStore.h"

#include "game/platform/CoinPack.h"
#include "game/platform/IInAppStoreDelegate.h"
#include "game/platform/MyStoreObserver.h"
#include "game/platform/local/PaymentQueue.h"
#include "game/platform/local/WaitAlert.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformServices.h"

namespace Brivel {
namespace {

// Null until createSharedStore and again after purgeSharedStore; sharedStore returns it as it
// stands.
InAppStore* gStore = nullptr;

}  // namespace

// delegate_ is declared before observer_, so it is set before the observer gets the raw pointer,
// and it is destroyed after the observer.
InAppStore::InAppStore(IInAppStoreDelegate* delegate)
    : delegate_(delegate), observer_(std::make_unique<MyStoreObserver>(delegate)) {
    local::PaymentQueue::defaultQueue().addTransactionObserver(observer_.get());
}

InAppStore::~InAppStore() {
    // The delegate goes with the store, so the observer must not hear of anything after it.
    local::PaymentQueue::defaultQueue().removeTransactionObserver(observer_.get());
}

void InAppStore::createSharedStore(IInAppStoreDelegate* delegate) {
    if (gStore != nullptr) {
        // The store owns its delegate, so a delegate that no store will hold is deleted here.
        delete delegate;
        return;
    }
    gStore = new InAppStore(delegate);
}

void InAppStore::purgeSharedStore() {
    // Deleting null does nothing, so a second purge only resets the pointer again.
    delete gStore;
    gStore = nullptr;
}

InAppStore* InAppStore::sharedStore() { return gStore; }

void InAppStore::buyProduct(const std::string& productIdentifier) {
    if (!local::PaymentQueue::canMakePayments()) {
        engine2d::showAlertMessage("Don't allow in App Purchase");
        return;
    }
    local::PaymentQueue::defaultQueue().addPayment(productIdentifier);
    showStoreWaitAlert("Connect to iTunes store");
}

void buyCoinPack(int tier) {
    const CoinPack* pack = coinPackForTier(tier);
    InAppStore* store = InAppStore::sharedStore();
    // An unknown tier, or no store yet, only logs a warning; nothing is bought.
    if (pack == nullptr || store == nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "store", "no coin pack of tier %d to buy",
                        tier);
        return;
    }
    store->buyProduct(pack->productIdentifier);
}

void showStoreWaitAlert(const char* title) {
    local::WaitAlert::dismiss();
    local::WaitAlert::show(title != nullptr ? title : "", "Please wait...");
}

}  // namespace Brivel
