#pragma once

#include "game/platform/local/DeferredCalls.h"

#include <functional>

namespace Brivel::local {

// The offer wall shown full screen from the shop (wall A), kept locally: showing it writes a
// record to kAdRecordFile; the player leaves it after the service delay. Main thread only.
class OfferWall {
public:
    static OfferWall& shared();

    // Both callbacks may be empty; nothing happens while the wall is up already.
    void showOffers(std::function<void()> didShow, std::function<void()> didDismiss);
    bool isShown() const { return shown_; }

    void reset();

private:
    OfferWall() = default;

    DeferredCalls calls_;
    bool shown_ = false;
};

}  // namespace Brivel::local
