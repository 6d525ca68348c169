#pragma once

#include "game/platform/local/ScoreOfferWallDelegate.h"

namespace Brivel {

// The delegate of the offer wall that keeps points: it names the player "sss" and spends
// whatever points the wall reports. Nothing is credited to the player: the game has no use for
// offer-wall points.
class ZanduDianruDelegate : public local::ScoreOfferWallDelegate {
public:
    std::string applicationUserIdentifier() override { return "sss"; }
    void didReceiveScore(int points) override;
    void didSpendScore(int, bool) override {}
};

}  // namespace Brivel
