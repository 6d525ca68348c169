/*
 * Spends every positive batch of points the wall reports, so points never pile up; zero or
 * negative reports are ignored.
 */
#include "game/platform/ZanduDianruDelegate.h"

#include "game/platform/local/ScoreOfferWall.h"

namespace Brivel {

void ZanduDianruDelegate::didReceiveScore(int points) {
    if (points > 0) local::ScoreOfferWall::shared().spendScore(points);
}

}  // namespace Brivel
