#include "game/platform/GameWeiboDelegate.h"

#include "game/platform/RewardPrompts.h"
#include "game/platform/ShareBridge.h"

namespace Brivel {

void GameWeiboDelegate::didFinishShare(const local::ShareResponse& response) {
    const int kind = pendingShareRewardKind();
    if (kind < 0 || response.viewType != local::kShareSheetViewType) return;
    if (response.responseCode != local::kShareSucceeded) {
        showShareFailed();
        return;
    }
    // One reward per share: whatever the sheet reports after this pays nothing.
    clearPendingShareRewardKind();
    grantShareReward(kind);
}

}  // namespace Brivel
