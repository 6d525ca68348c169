#pragma once

#include <string>

namespace Brivel::local {

class InterstitialAggregatorDelegate;

// The interstitial aggregator, kept locally: a preload answers at once whether an interstitial
// is ready ("ad-aggregator-fill"); a shown one is written to kAdRecordFile. Main thread only.
class InterstitialAggregator {
public:
    static constexpr const char* kName = "LocalAggregator";

    // The delegate is not owned. An empty key makes an aggregator that never has an ad.
    InterstitialAggregator(const std::string& key, InterstitialAggregatorDelegate* delegate);

    bool preloadInterstitial();
    // Shows the preloaded interstitial; false when none is ready. Each preload serves one show.
    bool showInterstitial();

private:
    InterstitialAggregatorDelegate* delegate_;
    bool configured_;
    bool ready_ = false;
};

}  // namespace Brivel::local
