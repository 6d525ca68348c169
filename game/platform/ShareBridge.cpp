/*
 * Presents the share sheet through the share client and keeps the reward kind of the latest share
 * in one global until the reward code clears it. Links, rating and the two feature switches pass
 * straight to the engine and the rating helper. One Weibo delegate is made on first use and handed
 * to every sheet.
 */
#include "game/platform/ShareBridge.h"

#include "game/platform/GameWeiboDelegate.h"
#include "game/platform/local/RatingHelper.h"
#include "game/platform/local/ServiceKeys.h"
#include "game/platform/local/ShareClient.h"

#include "game/foundation/ResourceFiles.h"

#include "engine/platform/sdl/PlatformServices.h"

#include <string>
#include <utility>
#include <vector>

namespace Brivel {
namespace {

// The share client's identifiers of the networks offered, in the sheet's order.
const std::vector<std::string> kShareNetworks = {
    "qzone", "sina",      "tencent",    "renren",   "douban", "email",
    "sms",   "wxsession", "wxtimeline", "facebook", "twitter"};

// -1 means no reward is waiting; each shareGame overwrites it, so only the latest sheet's kind
// counts.
int gPendingShareRewardKind = -1;

// Never deleted, so the share client may keep the pointer for as long as a sheet is up.
GameWeiboDelegate* weiboDelegate() {
    static auto* delegate = new GameWeiboDelegate();  // kept for the process
    return delegate;
}

}  // namespace

void shareGame(const char* text, const char* link, const char* picture, int rewardKind) {
    GameWeiboDelegate* delegate = weiboDelegate();
    local::ShareClient::Content content;
    // Null text or link counts as empty, so text "Hi" with a null link gives "Hi " with a trailing
    // space.
    content.text = std::string(text != nullptr ? text : "") + " " + (link != nullptr ? link : "");
    const std::string picturePath = fullResourcePath(picture != nullptr ? picture : "");
    // When the picture cannot be loaded, the content goes out without a picture path.
    if (local::ShareClient::canLoadImage(picturePath)) content.picturePath = picturePath;
    content.networks = kShareNetworks;
    local::ShareClient::shared().presentShareSheet(local::shareAppKey(), content, delegate);
    gPendingShareRewardKind = rewardKind;
}

int pendingShareRewardKind() { return gPendingShareRewardKind; }

void clearPendingShareRewardKind() { gPendingShareRewardKind = -1; }

// The glue argument is unused; the engine call decides which addresses open.
void openURL(SdkGlue*, const char* url, std::function<void()> opened) {
    engine2d::openURL(url, std::move(opened));
}

void rateAppNow(SdkGlue*) { local::RatingHelper::customRate(); }

bool isRatingPending() { return local::RatingHelper::isNeedRate(); }

bool hasFeatureA() { return false; }

bool hasFeatureB() { return false; }

}  // namespace Brivel
