#pragma once

#include <string>

namespace Brivel {

// What the store reports of a purchase, by the product's identifier.
class IInAppStoreDelegate {
public:
    virtual ~IInAppStoreDelegate() = default;
    virtual void purchaseCompleted(const std::string& productIdentifier) = 0;
    virtual void purchaseFailed(const std::string& productIdentifier) = 0;
};

}  // namespace Brivel
