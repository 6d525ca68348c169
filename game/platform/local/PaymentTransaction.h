#pragma once

#include <string>

namespace Brivel::local {

// One payment as the store reports it to its observers.
struct PaymentTransaction {
    enum State { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3 };
    static constexpr int kErrorPaymentCancelled = 2;  // the player cancelled the payment

    int identifier = 0;  // unique within the process
    std::string productIdentifier;
    State state = Purchasing;
    bool hasError = false;  // failed transactions carry an error
    int errorCode = 0;
    std::string errorDescription;  // localised, for the player
};

}  // namespace Brivel::local
