#pragma once

#include "game/platform/local/DeferredCalls.h"
#include "game/platform/local/PaymentTransaction.h"

#include <string>
#include <vector>

namespace Brivel::local {

class PaymentTransactionObserver;

// The store's payment queue, kept locally. A payment is first reported as purchasing; after
// the service delay it ends as "store-purchase-result" says (purchased, failed or cancelled) and
// the purchase is written to kPurchaseRecordFile. A transaction stays in the queue until it is
// finished. Main thread only.
class PaymentQueue {
public:
    static PaymentQueue& defaultQueue();
    static bool canMakePayments();  // "store-payments-allowed"

    void addTransactionObserver(PaymentTransactionObserver* observer);  // not owned
    void removeTransactionObserver(PaymentTransactionObserver* observer);

    void addPayment(const std::string& productIdentifier);
    void finishTransaction(int transactionIdentifier);
    // Reports every product bought in this process again, as restored transactions.
    void restoreCompletedTransactions();

    std::size_t unfinishedCount() const { return transactions_.size(); }

    // Drops observers, transactions and answers on their way.
    void reset();

private:
    PaymentQueue() = default;
    void settle(int transactionIdentifier);
    void update(const std::vector<PaymentTransaction>& changed);
    PaymentTransaction* find(int transactionIdentifier);

    DeferredCalls calls_;
    std::vector<PaymentTransactionObserver*> observers_;
    std::vector<PaymentTransaction> transactions_;  // not yet finished
    std::vector<std::string> purchased_;            // products bought, for restoring
    int nextIdentifier_ = 1;
};

}  // namespace Brivel::local
