#pragma once

#include "game/platform/local/DeferredCalls.h"

#include <string>

namespace Brivel::local {

class InterstitialControllerDelegate;

// One ad network's interstitial controller, kept locally: a request is answered after the
// service delay with an ad when "ad-network-fill" is on; a presented ad is written to
// kAdRecordFile and the player dismisses it after the service delay. Main thread only.
class InterstitialController {
public:
    static constexpr const char* kNetworkName = "LocalInterstitials";

    // Empty identifiers make a controller that never gets an ad. Size in points.
    InterstitialController(const std::string& publisherId, const std::string& placementId,
                           float width, float height);

    void setDelegate(InterstitialControllerDelegate* delegate) { delegate_ = delegate; }
    void requestAd();  // nothing while a request is on its way
    bool isReady() const { return ready_; }
    // Shows the ready ad; false when there is none.
    bool presentAd();
    bool isPresented() const { return presented_; }
    // The platform tells the controller that the application goes to the background.
    void applicationWillEnterBackground();

private:
    DeferredCalls calls_;
    InterstitialControllerDelegate* delegate_ = nullptr;
    bool configured_;
    float width_;
    float height_;
    bool loading_ = false;
    bool ready_ = false;
    bool presented_ = false;
};

}  // namespace Brivel::local
