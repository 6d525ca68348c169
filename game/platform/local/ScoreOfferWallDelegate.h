#pragma once

#include <string>

namespace Brivel::local {

// The callbacks of the offer wall that keeps the player's points (wall D), on the main thread.
class ScoreOfferWallDelegate {
public:
    virtual ~ScoreOfferWallDelegate() = default;
    virtual std::string applicationUserIdentifier() = 0;
    virtual void didReceiveScore(int points) = 0;
    virtual void didSpendScore(int points, bool spent) = 0;
};

}  // namespace Brivel::local
