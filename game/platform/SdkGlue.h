#pragma once

namespace Brivel {

// The platform-service glue: a plain singleton with no state of its own. The bridge calls of
// Game Center, links, rating, offer walls and interstitials take it as their first argument
// and never read it; callers pass the shared one along. Main thread only.
class SdkGlue {
public:
    static SdkGlue* shared();  // null before sdkGlueInit

    SdkGlue(const SdkGlue&) = delete;
    SdkGlue& operator=(const SdkGlue&) = delete;

private:
    SdkGlue() = default;
    friend void sdkGlueInit();
    friend void sdkGluePurge();
};

// Creates the glue once and sets the services up, in this order: logs the Game Center player
// in, starts the interstitial network with its first ad request, prepares the offer wall that
// keeps points, and preloads the interstitial aggregator. It also hands the foundation's rules
// their way to the Game Center and analytics bridges (OutsideServices).
void sdkGlueInit();
// Tears the glue and its services down again (the game never does; tests start from none).
void sdkGluePurge();

// An interstitial, the aggregator's first, then the network's; true when one was shown.
bool showFullScreenAd(SdkGlue* glue);
// Kind 0 the full-screen offer wall, 3 the wall that keeps points; other kinds do nothing.
void showOfferWall(SdkGlue* glue, int kind);

}  // namespace Brivel
