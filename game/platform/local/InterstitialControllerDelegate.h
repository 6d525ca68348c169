/*
 * Callbacks an interstitial controller makes to its owner, all seven pure virtual: a load that
 * worked or failed with a reason, the ad screen and modal view opening and closing, and
 * backgrounding.
 */
#pragma once

#include <string>

namespace Brivel::local {

// The interstitial network's callbacks, on the main thread.
class InterstitialControllerDelegate {
public:
    virtual ~InterstitialControllerDelegate() = default;
    virtual void adDidLoad() = 0;
    virtual void adDidFailToLoad(const std::string& reason) = 0;
    virtual void adScreenWillPresent() = 0;
    virtual void adScreenDidDismiss() = 0;
    virtual void adModalViewWillPresent() = 0;
    virtual void adModalViewDidDismiss() = 0;
    virtual void applicationWillEnterBackground() = 0;
};

}  // namespace Brivel::local
