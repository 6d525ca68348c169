/*
 * Sets up the game's ad, offer-wall and Game Center clients and holds them behind the SdkGlue
 * singleton. sdkGlueInit creates the glue and one GlueServices, installs its OutsideServices
 * bridge, starts the network's first ad request, wires the offer wall's delegate and preloads the
 * aggregator; sdkGluePurge takes these down again. showFullScreenAd tries the aggregator first and
 * falls back to the network. The two flags in GlueServices carry each source's state from one call
 * to the next. Before init, showFullScreenAd returns false.
 */
#include "game/platform/SdkGlue.h"

#include "game/platform/AnalyticsBridge.h"
#include "game/platform/GameCenterBridge.h"
#include "game/platform/OutsideServicesBridge.h"
#include "game/platform/ZanduAdViewDelegate.h"
#include "game/platform/ZanduDianruDelegate.h"
#include "game/platform/ZanduFullScreenAdsDelegate.h"
#include "game/platform/local/InterstitialAggregator.h"
#include "game/platform/local/InterstitialController.h"
#include "game/platform/local/OfferWall.h"
#include "game/platform/local/ScoreOfferWall.h"
#include "game/platform/local/ServiceKeys.h"

#include "engine/platform/sdl/PlatformServices.h"

#include <memory>

namespace Brivel {
namespace {

// The clients the glue sets up, with the two flags the interstitials keep.
struct GlueServices {
    // Installed as the foundation's OutsideServices by init; purge uninstalls it only while it is
    // still the installed one.
    OutsideServicesBridge outsideServices;
    std::unique_ptr<local::InterstitialController> network;
    std::unique_ptr<ZanduFullScreenAdsDelegate> networkDelegate;
    bool networkAdShown = false;  // from the presentation until the network reports dismissal
    ZanduDianruDelegate wallDelegate;
    ZanduAdViewDelegate aggregatorDelegate;
    // Declared after aggregatorDelegate, so it is destroyed first and never outlives the delegate
    // it points to.
    std::unique_ptr<local::InterstitialAggregator> aggregator;
    bool aggregatorReady = false;  // the answer of the last preload
};

// gGlue being non-null marks that init has run; both globals are set and cleared together.
SdkGlue* gGlue = nullptr;
GlueServices* gServices = nullptr;

// Shows only when the last preload said ready, and preloads again either way, so aggregatorReady
// always holds the newest preload's answer for the next call.
bool showAggregatorInterstitial(GlueServices& services) {
    const bool shown = services.aggregatorReady && services.aggregator->showInterstitial();
    services.aggregatorReady = services.aggregator->preloadInterstitial();
    return shown;
}

// No second ad while one is on screen. When nothing is loaded, it asks for one and reports false
// so a later call may succeed. After a show it counts the event and requests the next ad at once.
bool showDirectInterstitial(GlueServices& services) {
    if (services.networkAdShown) return false;
    if (!services.network->isReady()) {
        services.network->requestAd();
        return false;
    }
    if (!services.network->presentAd()) return false;
    logEventWithLabel("FullScreenAdsShow", local::InterstitialController::kNetworkName, 1);
    services.networkAdShown = true;
    services.network->requestAd();
    return true;
}

}  // namespace

SdkGlue* SdkGlue::shared() { return gGlue; }

void sdkGlueInit() {
    // A second init does nothing, so the clients are set up only once.
    if (gGlue != nullptr) return;
    gGlue = new SdkGlue();
    GlueServices* services = gServices = new GlueServices();
    OutsideServices::install(&services->outsideServices);

    authenticateLocalPlayer();

    // Tablets get a 600 by 500 ad, other devices 300 by 250.
    const bool tablet = engine2d::isPadDevice();
    services->network = std::make_unique<local::InterstitialController>(
        local::adPublisherId(), local::adPlacementId(), tablet ? 600.0f : 300.0f,
        tablet ? 500.0f : 250.0f);
    // The first callback refills the network; the second clears networkAdShown so
    // showDirectInterstitial may show again.
    services->networkDelegate = std::make_unique<ZanduFullScreenAdsDelegate>(
        [services] { services->network->requestAd(); },
        [services] { services->networkAdShown = false; });
    services->network->setDelegate(services->networkDelegate.get());
    services->network->requestAd();

    local::ScoreOfferWall& wall = local::ScoreOfferWall::shared();
    wall.setAppKey(local::offerWallAppKey());
    wall.initWithDelegate(&services->wallDelegate);

    services->aggregator = std::make_unique<local::InterstitialAggregator>(
        local::adAggregatorKey(), &services->aggregatorDelegate);
    services->aggregatorReady = services->aggregator->preloadInterstitial();
}

void sdkGluePurge() {
    if (gGlue == nullptr) return;
    // A bridge someone else installed later stays in place.
    if (&OutsideServices::shared() == &gServices->outsideServices) OutsideServices::install(nullptr);
    local::ScoreOfferWall::shared().reset();
    delete gServices;
    gServices = nullptr;
    delete gGlue;
    gGlue = nullptr;
}

bool showFullScreenAd(SdkGlue*) {
    if (gServices == nullptr) return false;
    // Short-circuit: the network is tried only when the aggregator showed nothing.
    return showAggregatorInterstitial(*gServices) || showDirectInterstitial(*gServices);
}

void showOfferWall(SdkGlue*, int kind) {
    if (kind == 0) {
        local::OfferWall::shared().showOffers(nullptr, nullptr);
    } else if (kind == 3) {
        local::ScoreOfferWall::shared().show();
    }
}

}  // namespace Brivel
