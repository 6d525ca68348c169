/*
 * Logs an offer-wall showing, reports it shown at once, and closes it after the service delay;
 * reset cancels the close, so its dismiss callback then never runs.
 */
#include "game/platform/local/OfferWall.h"

#include "game/platform/local/LocalServiceSettings.h"
#include "game/platform/local/SentRecords.h"

namespace Brivel::local {

OfferWall& OfferWall::shared() {
    static auto* wall = new OfferWall();  // lives through static destruction
    return *wall;
}

void OfferWall::showOffers(std::function<void()> didShow, std::function<void()> didDismiss) {
    if (shown_) return;
    shown_ = true;
    Json::Value record;
    record["offerWall"] = "A";
    recordSent(kAdRecordFile, std::move(record));
    if (didShow) didShow();
    calls_.after(serviceDelay(), [this, didDismiss = std::move(didDismiss)] {
        // Cleared before the callback, so the handler can show the wall again.
        shown_ = false;
        if (didDismiss) didDismiss();
    });
}

void OfferWall::reset() {
    calls_.cancelAll();
    shown_ = false;
}

}  // namespace Brivel::local
