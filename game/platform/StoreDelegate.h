#pragma once

#include "game/platform/IInAppStoreDelegate.h"

// The game's answer to the store: a bought coin pack is credited to the player, announced with
// a notice and its sound, counted in analytics, and saved at once.
class StoreDelegate : public Brivel::IInAppStoreDelegate {
public:
    void purchaseCompleted(const std::string& productIdentifier) override;
    // The player saw the platform's error notice already; nothing more to do.
    void purchaseFailed(const std::string& productIdentifier) override;
};
