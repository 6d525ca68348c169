#pragma once

#include "game/platform/local/InterstitialAggregatorDelegate.h"

namespace Brivel {

// The interstitial aggregator's delegate: it wants the aggregator's log.
class ZanduAdViewDelegate : public local::InterstitialAggregatorDelegate {
public:
    bool isLogMode() override { return true; }
};

}  // namespace Brivel
