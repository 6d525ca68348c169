#pragma once

#include "game/platform/local/PaymentTransactionObserver.h"

namespace Brivel {

class IInAppStoreDelegate;

// The payment queue's observer: closes the wait indicator once a payment has an outcome, and
// hands every outcome to the store's delegate before finishing the transaction.
class MyStoreObserver : public local::PaymentTransactionObserver {
public:
    explicit MyStoreObserver(IInAppStoreDelegate* delegate) : delegate_(delegate) {}

    void paymentQueueUpdatedTransactions(
        const std::vector<local::PaymentTransaction>& transactions) override;

    void completeTransaction(const local::PaymentTransaction& transaction);
    // Coin packs are used up when credited: a restored one is finished without coins.
    void restoreTransaction(const local::PaymentTransaction& transaction);
    void failedTransaction(const local::PaymentTransaction& transaction);

private:
    IInAppStoreDelegate* delegate_;  // owned by the store
};

}  // namespace Brivel
