/*
 * Receives transaction batches from the payment queue and closes the wait indicator when any of
 * them has left the purchasing state. Each transaction is then routed by state: purchases go to
 * purchaseCompleted, failures to purchaseFailed, and restores go to purchaseCompleted only when
 * they are not coin packs. Every settled transaction is finished on the queue after the delegate
 * has been told. The delegate pointer belongs to the store, and the store removes this observer
 * before its delegate goes.
 */
#include "game/platform/MyStoreObserver.h"

#include "game/platform/CoinPack.h"
#include "game/platform/IInAppStoreDelegate.h"
#include "game/platform/local/PaymentQueue.h"
#include "game/platform/local/WaitAlert.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformServices.h"

#include <algorithm>

namespace Brivel {

using local::PaymentQueue;
using local::PaymentTransaction;

void MyStoreObserver::paymentQueueUpdatedTransactions(
    const std::vector<PaymentTransaction>& transactions) {
    // The wait indicator stays up while the payment is still going on.
    const bool settled = std::any_of(transactions.begin(), transactions.end(),
                                     [](const PaymentTransaction& transaction) {
                                         // One settled transaction in the batch is enough; a batch
                                         // of purchasing transactions only leaves the indicator
                                         // up.
                                         return transaction.state != PaymentTransaction::Purchasing;
                                     });
    if (settled) local::WaitAlert::dismiss();
    for (const PaymentTransaction& transaction : transactions) {
        switch (transaction.state) {
        case PaymentTransaction::Purchased:
            completeTransaction(transaction);
            break;
        case PaymentTransaction::Failed:
            failedTransaction(transaction);
            break;
        case PaymentTransaction::Restored:
            restoreTransaction(transaction);
            break;
        // Still in progress: nothing is reported, and the transaction is not finished.
        case PaymentTransaction::Purchasing:
            break;
        }
    }
}

void MyStoreObserver::completeTransaction(const PaymentTransaction& transaction) {
    // The purchase is credited before finishTransaction, so the queue is told the transaction is
    // done only after the delegate has handled it.
    delegate_->purchaseCompleted(transaction.productIdentifier);
    PaymentQueue::defaultQueue().finishTransaction(transaction.identifier);
    engine2d::ccLog(engine2d::LogLevel::Info, "store", "buy %s successfully!!",
                    transaction.productIdentifier.c_str());
}

void MyStoreObserver::restoreTransaction(const PaymentTransaction& transaction) {
    // A tier below zero means the product is no coin pack, so it is credited again. Coin packs
    // only log, because their coins were given at purchase.
    if (coinPackTier(transaction.productIdentifier) < 0) {
        delegate_->purchaseCompleted(transaction.productIdentifier);
    } else {
        engine2d::ccLog(engine2d::LogLevel::Info, "store", "%s was credited when bought",
                        transaction.productIdentifier.c_str());
    }
    PaymentQueue::defaultQueue().finishTransaction(transaction.identifier);
}

void MyStoreObserver::failedTransaction(const PaymentTransaction& transaction) {
    // A payment the player cancelled is finished with no delegate call and no alert.
    if (transaction.errorCode != PaymentTransaction::kErrorPaymentCancelled) {
        delegate_->purchaseFailed(transaction.productIdentifier);
        // The delegate hears of every other failure, but the log and alert come only when the
        // transaction carries an error.
        if (transaction.hasError) {
            engine2d::ccLog(engine2d::LogLevel::Warning, "store", "%d,%s", transaction.errorCode,
                            transaction.errorDescription.c_str());
            engine2d::showAlertMessage(transaction.errorDescription.c_str());
        }
    }
    PaymentQueue::defaultQueue().finishTransaction(transaction.identifier);
}

}  // namespace Brivel
