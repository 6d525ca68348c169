/*
 * Logs each interstitial network callback at debug level under "ads". The callbacks that end an ad
 * or a visit are turned into calls of the two functions the delegate was built with.
 */
#include "game/platform/ZanduFullScreenAdsDelegate.h"

#include "engine/base/CCLog.h"

namespace Brivel {
namespace {

void logCallback(const char* what) {
    engine2d::ccLog(engine2d::LogLevel::Debug, "ads", "interstitial network: %s", what);
}

}  // namespace

void ZanduFullScreenAdsDelegate::adDidLoad() { logCallback("ad loaded"); }

void ZanduFullScreenAdsDelegate::adDidFailToLoad(const std::string& reason) {
    engine2d::ccLog(engine2d::LogLevel::Debug, "ads", "interstitial network: no ad (%s)",
                    reason.c_str());
}

void ZanduFullScreenAdsDelegate::adScreenWillPresent() { logCallback("screen will present"); }

void ZanduFullScreenAdsDelegate::adScreenDidDismiss() {
    logCallback("screen dismissed");
    // Only the screen's dismissal clears the glue's shown flag; a modal view's dismissal or a move
    // to the background just asks for the next ad.
    screenDismissed_();
    requestAd_();
}

void ZanduFullScreenAdsDelegate::adModalViewWillPresent() {
    logCallback("modal view will present");
}

void ZanduFullScreenAdsDelegate::adModalViewDidDismiss() {
    logCallback("modal view dismissed");
    requestAd_();
}

void ZanduFullScreenAdsDelegate::applicationWillEnterBackground() {
    logCallback("application enters the background");
    requestAd_();
}

}  // namespace Brivel
