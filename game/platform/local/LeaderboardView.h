#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCLayerColor.h"

#include <functional>

namespace Brivel::local {

// The local leaderboard screen: a dim layer over the whole window, drawn as the director's
// notification node so that it stays up while the director is paused, as the platform's modal
// view does. Its time runs on the director's system scheduler, which pausing the game does not
// stop: the seconds given after it is presented, it calls the finish handler as if the player
// had tapped "Done".
class LeaderboardView : public engine2d::CCLayerColor {
public:
    static LeaderboardView* create(float seconds, std::function<void()> didFinish);

    // Becomes the notification node, keeping the one it replaces for dismiss.
    void present();
    void dismiss();
    bool isPresented() const { return presented_; }

private:
    bool initWithHandler(float seconds, std::function<void()> didFinish);
    void finish(float);

    float seconds_ = 0.0f;
    std::function<void()> didFinish_;
    engine2d::CCRetained<engine2d::CCNode> replaced_;  // while presented
    bool presented_ = false;
};

}  // namespace Brivel::local
