#pragma once

#include "game/platform/local/PaymentTransaction.h"

#include <vector>

namespace Brivel::local {

// Receives every change of the payment queue's transactions, on the main thread.
class PaymentTransactionObserver {
public:
    virtual ~PaymentTransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(
        const std::vector<PaymentTransaction>& transactions) = 0;
};

}  // namespace Brivel::local
