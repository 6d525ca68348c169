#pragma once

#include "game/platform/local/DeferredCalls.h"

#include <string>

namespace Brivel::local {

class ScoreOfferWallDelegate;

// The offer wall that keeps the points a player earns (wall D), kept locally: its balance starts
// at "offerwall-points"; it reports the balance after the service delay when it is set up and
// when it was shown, and spending is written to kAdRecordFile. Main thread only.
class ScoreOfferWall {
public:
    static ScoreOfferWall& shared();

    void setAppKey(const std::string& appKey) { configured_ = !appKey.empty(); }
    // The delegate is not owned; set up again, the wall starts from the setting's points.
    void initWithDelegate(ScoreOfferWallDelegate* delegate);
    void show();
    void spendScore(int points);

    int balance() const { return balance_; }

    void reset();  // forgets the delegate and drops answers on their way

private:
    ScoreOfferWall() = default;
    void reportScore();

    DeferredCalls calls_;
    ScoreOfferWallDelegate* delegate_ = nullptr;
    bool configured_ = false;
    int balance_ = 0;
};

}  // namespace Brivel::local
