/*
 * Keeps local store transactions: addPayment reports a transaction twice, at once and again after
 * the service delay when settle fixes its outcome from the settings, and restoring replays the
 * products bought so far. Each outcome is written to the purchase record and sent to every
 * registered observer; transactions stay listed until finishTransaction removes them.
 */
#include "game/platform/local/PaymentQueue.h"

#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/PaymentTransactionObserver.h"
#include "game/platform/local/SentRecords.h"

#include <algorithm>

namespace Brivel::local {
namespace {

const char* stateName(PaymentTransaction::State state) {
    switch (state) {
    case PaymentTransaction::Purchasing:
        return "purchasing";
    case PaymentTransaction::Purchased:
        return "purchased";
    case PaymentTransaction::Failed:
        return "failed";
    case PaymentTransaction::Restored:
        return "restored";
    }
    return "";
}

void recordPurchase(const PaymentTransaction& transaction) {
    Json::Value record;
    record["product"] = transaction.productIdentifier;
    // A cancellation is logged as cancelled although its state is Failed.
    record["result"] = transaction.errorCode == PaymentTransaction::kErrorPaymentCancelled
                           ? "cancelled"
                           : stateName(transaction.state);
    recordSent(kPurchaseRecordFile, std::move(record));
}

}  // namespace

PaymentQueue& PaymentQueue::defaultQueue() {
    static auto* queue = new PaymentQueue();  // lives through static destruction
    return *queue;
}

bool PaymentQueue::canMakePayments() { return settingBool("store-payments-allowed"); }

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer) {
    // Adding an observer twice keeps one entry, so it is told once.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void PaymentQueue::addPayment(const std::string& productIdentifier) {
    PaymentTransaction transaction;
    // Identifiers start at 1 and keep rising, across reset too.
    transaction.identifier = nextIdentifier_++;
    transaction.productIdentifier = productIdentifier;
    transactions_.push_back(transaction);
    // The store's sheet comes up first; the answer follows once the player has decided.
    calls_.after(0.0f, [this, transaction] { update({transaction}); });
    calls_.after(serviceDelay(), [this, id = transaction.identifier] { settle(id); });
}

void PaymentQueue::settle(int transactionIdentifier) {
    PaymentTransaction* transaction = find(transactionIdentifier);
    // A transaction finished before the delay ends gets no answer and no record.
    if (transaction == nullptr) return;
    const std::string result = settingString("store-purchase-result");
    if (result == "purchased") {
        transaction->state = PaymentTransaction::Purchased;
        // A product bought twice is listed twice and so restored twice.
        purchased_.push_back(transaction->productIdentifier);
    } else {
        transaction->state = PaymentTransaction::Failed;
        transaction->hasError = true;
        if (result == "cancelled") {
            transaction->errorCode = PaymentTransaction::kErrorPaymentCancelled;
            transaction->errorDescription = "The payment was cancelled.";
        } else {
            // Any result other than purchased or cancelled, unknown text included, is a failure
            // with code 0.
            transaction->errorCode = 0;
            transaction->errorDescription = "Cannot connect to the store.";
        }
    }
    recordPurchase(*transaction);
    update({*transaction});
}

void PaymentQueue::restoreCompletedTransactions() {
    std::vector<PaymentTransaction> restored;
    // Works from the products bought up to this call; with none, observers still get an empty
    // update after the delay.
    for (const std::string& product : purchased_) {
        PaymentTransaction transaction;
        transaction.identifier = nextIdentifier_++;
        transaction.productIdentifier = product;
        transaction.state = PaymentTransaction::Restored;
        // Restored transactions join the queue now and stay until finished, like bought ones.
        transactions_.push_back(transaction);
        restored.push_back(transaction);
    }
    calls_.after(serviceDelay(), [this, restored] {
        for (const PaymentTransaction& transaction : restored) recordPurchase(transaction);
        update(restored);
    });
}

void PaymentQueue::finishTransaction(int transactionIdentifier) {
    transactions_.erase(std::remove_if(transactions_.begin(), transactions_.end(),
                                       [&](const PaymentTransaction& transaction) {
                                           return transaction.identifier == transactionIdentifier;
                                       }),
                        transactions_.end());
}

void PaymentQueue::update(const std::vector<PaymentTransaction>& changed) {
    // An observer may remove itself while it is told.
    const std::vector<PaymentTransactionObserver*> observers = observers_;
    for (PaymentTransactionObserver* observer : observers) {
        // Observers removed during this round are skipped; ones added during it wait for the next
        // update.
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) continue;
        observer->paymentQueueUpdatedTransactions(changed);
    }
}

// The pointer is into transactions_, so it holds only until the vector next grows.
PaymentTransaction* PaymentQueue::find(int transactionIdentifier) {
    for (PaymentTransaction& transaction : transactions_) {
        if (transaction.identifier == transactionIdentifier) return &transaction;
    }
    return nullptr;
}

void PaymentQueue::reset() {
    calls_.cancelAll();
    observers_.clear();
    transactions_.clear();
    purchased_.clear();
}

}  // namespace Brivel::local
