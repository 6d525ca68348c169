/*
 * Serves interstitials on the device. requestAd loads after the service delay and fills when the
 * ids were non-empty and "ad-network-fill" is on. presentAd uses the loaded ad, records it with
 * its size to kAdRecordFile and dismisses it after another delay. loading_, ready_ and presented_
 * allow one request and one ad on screen at a time, and the delegate hears each step.
 */
#include "game/platform/local/InterstitialController.h"

#include "game/platform/local/InterstitialControllerDelegate.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

namespace Brivel::local {

InterstitialController::InterstitialController(const std::string& publisherId,
                                               const std::string& placementId, float width,
                                               float height)
    : configured_(!publisherId.empty() && !placementId.empty()), width_(width), height_(height) {}

void InterstitialController::requestAd() {
    // Repeated requests while loading or holding an ad are ignored, such as the glue's request at
    // init followed by another before the answer.
    if (loading_ || ready_) return;
    loading_ = true;
    calls_.after(serviceDelay(), [this] {
        loading_ = false;
        // Decided when the answer runs, so the setting's value at that moment counts.
        ready_ = configured_ && settingBool("ad-network-fill");
        // Without a delegate, the ad is still marked ready; only the notices are skipped.
        if (delegate_ == nullptr) return;
        if (ready_) {
            delegate_->adDidLoad();
        } else {
            delegate_->adDidFailToLoad(configured_ ? "no ad to show" : "not configured");
        }
    });
}

bool InterstitialController::presentAd() {
    if (!ready_ || presented_) return false;
    // The ad is used up at presentation, so a request made while it is on screen can already load
    // the next one.
    ready_ = false;
    presented_ = true;
    if (delegate_ != nullptr) delegate_->adScreenWillPresent();
    Json::Value record;
    record["interstitial"] = kNetworkName;
    record["width"] = width_;
    record["height"] = height_;
    recordSent(kAdRecordFile, std::move(record));
    calls_.after(serviceDelay(), [this] {
        // Cleared before the delegate hears of the dismissal, so an ad may be presented again from
        // inside that callback.
        presented_ = false;
        if (delegate_ != nullptr) delegate_->adScreenDidDismiss();
    });
    return true;
}

void InterstitialController::applicationWillEnterBackground() {
    if (delegate_ != nullptr) delegate_->applicationWillEnterBackground();
}

}  // namespace Brivel::local
