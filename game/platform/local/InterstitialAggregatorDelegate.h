#pragma once

namespace Brivel::local {

// What the interstitial aggregator asks of the application.
class InterstitialAggregatorDelegate {
public:
    virtual ~InterstitialAggregatorDelegate() = default;
    virtual bool isLogMode() = 0;  // whether the aggregator logs what it does
};

}  // namespace Brivel::local
