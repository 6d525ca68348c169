#pragma once

#include <memory>
#include <string>

namespace Brivel {

class IInAppStoreDelegate;
class MyStoreObserver;

// The store: buys products by identifier through the platform's payment queue, shows a wait
// indicator meanwhile, and reports each outcome to its delegate through MyStoreObserver. Main
// thread only.
class InAppStore {
public:
    // Makes the store with the delegate (owned) and registers its observer with the payment
    // queue; nothing when a store exists (the delegate is deleted then).
    static void createSharedStore(IInAppStoreDelegate* delegate);
    // Deletes the delegate and the store, and takes the observer off the payment queue.
    static void purgeSharedStore();
    static InAppStore* sharedStore();  // null while there is none

    InAppStore(const InAppStore&) = delete;
    InAppStore& operator=(const InAppStore&) = delete;
    ~InAppStore();

    // Starts a payment with a wait indicator, or tells the player that purchases are off.
    void buyProduct(const std::string& productIdentifier);

private:
    explicit InAppStore(IInAppStoreDelegate* delegate);

    std::unique_ptr<IInAppStoreDelegate> delegate_;
    std::unique_ptr<MyStoreObserver> observer_;
};

// Buys the coin pack of the tier (0-4) from the shared store; other tiers buy nothing.
void buyCoinPack(int tier);
// Shows the wait indicator with the title and "Please wait...", replacing one shown.
void showStoreWaitAlert(const char* title);

}  // namespace Brivel
