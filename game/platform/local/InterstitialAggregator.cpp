/*
 * Decides ad fill at once. A preload sets ready_ from the "ad-aggregator-fill" setting, but only
 * when the key was non-empty. A show uses up that readiness and writes one record to
 * kAdRecordFile. The delegate only decides whether preloads are logged.
 */
#include "game/platform/local/InterstitialAggregator.h"

#include "game/platform/local/InterstitialAggregatorDelegate.h"
#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCLog.h"

namespace Brivel::local {

InterstitialAggregator::InterstitialAggregator(const std::string& key,
                                               InterstitialAggregatorDelegate* delegate)
    : delegate_(delegate), configured_(!key.empty()) {}

bool InterstitialAggregator::preloadInterstitial() {
    // Each preload overwrites ready_, so a preload without fill cancels an earlier ready one.
    ready_ = configured_ && settingBool("ad-aggregator-fill");
    if (delegate_ != nullptr && delegate_->isLogMode()) {
        engine2d::ccLog(engine2d::LogLevel::Debug, "ads", "aggregator preload: %s",
                        ready_ ? "ready" : "nothing");
    }
    return ready_;
}

bool InterstitialAggregator::showInterstitial() {
    if (!ready_) return false;
    // Used up here, so a second show without a new preload returns false.
    ready_ = false;
    Json::Value record;
    record["interstitial"] = kName;
    recordSent(kAdRecordFile, std::move(record));
    return true;
}

}  // namespace Brivel::local
