/*
 * Buys through the shared player record, then plays the purchase sound and, only when the record
 * reports the mission finished, adds its notice to the screen.
 */
#include "game/screens/common/ItemPurchase.h"

#include "engine/core/CCNode.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/SoundManager.h"
#include "game/ui/UISounds.h"

namespace Brivel {
namespace {

constexpr int kMissionNoticeZOrder = 5;

}  // namespace

bool buyOnScreen(engine2d::CCNode* screen, const PlayerRecord::ItemPurchase& purchase) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return false;
    const PlayerRecord::PurchaseResult result = record->buyItems(purchase);
    if (!result.bought) return false;
    SoundManager::sharedSoundManager()->playEffect(kSoundItemBought);
    if (!result.missionFinished) return true;
    // The purchase still counts as done when no notice is created; screen is used only on this
    // path.
    if (engine2d::CCNode* notice = createFinishedMissionNotice(kItemsBoughtMission)) {
        screen->addChild(notice, kMissionNoticeZOrder);
    }
    return true;
}

}  // namespace Brivel
