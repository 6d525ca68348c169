#pragma once

#include "game/platform/local/InterstitialControllerDelegate.h"

#include <functional>
#include <string>
#include <utility>

namespace Brivel {

// The interstitial network's delegate: logs every callback and asks for the next ad whenever
// the last one is gone or the application leaves.
class ZanduFullScreenAdsDelegate : public local::InterstitialControllerDelegate {
public:
    // requestAd asks the network for an ad; screenDismissed clears the glue's shown flag.
    ZanduFullScreenAdsDelegate(std::function<void()> requestAd,
                               std::function<void()> screenDismissed)
        : requestAd_(std::move(requestAd)), screenDismissed_(std::move(screenDismissed)) {}

    void adDidLoad() override;
    void adDidFailToLoad(const std::string& reason) override;
    void adScreenWillPresent() override;
    void adScreenDidDismiss() override;
    void adModalViewWillPresent() override;
    void adModalViewDidDismiss() override;
    void applicationWillEnterBackground() override;

private:
    std::function<void()> requestAd_;
    std::function<void()> screenDismissed_;
};

}  // namespace Brivel
