#pragma once

#include <functional>

namespace Brivel {

class SdkGlue;

// Sharing to social networks, links in the platform browser and the rating page. Main thread
// only.

// Presents the share sheet with text + " " + link (a null link counts as empty) and the picture
// (a resource file name; shared without it when it cannot be loaded), and remembers the reward
// kind for the sheet's answer: 2 for the result, level-up, stage-clear and bonus screens, 1 for
// the shop.
void shareGame(const char* text, const char* link, const char* picture, int rewardKind);
// The reward kind the next successful share pays; -1 when none is waiting.
int pendingShareRewardKind();
// Once paid, a share pays nothing more.
void clearPendingShareRewardKind();

// Opens an http or https address in the platform browser; any other address opens nothing.
// opened runs once the browser has the address (from a later frame), never when it failed.
void openURL(SdkGlue* glue, const char* url, std::function<void()> opened = {});
// Opens the store's rating page and marks this version as rated.
void rateAppNow(SdkGlue* glue);
// True while the current version has not been rated (a new version has not).
bool isRatingPending();

// Switches of two free-coin offers of the shop; both always off.
bool hasFeatureA();
bool hasFeatureB();

}  // namespace Brivel
