#pragma once

#include "game/foundation/PlayerRecordDelegate.h"
#include "game/foundation/StoreItem.h"

#include <optional>

namespace Brivel {

// The player's items. Four orders number them, each fixed by what uses it: this one (the HUD's
// item buttons, eye to bomb), the shop's goods types (StoreItem::kEye ...), the profile's change
// kinds, by which the profile names an item (kRecordEyeItemsChanged ...), and the level-up and
// stage-clear rewards (RewardItem). kItemOrders is the one bridge between them.
enum Item : int {
    kEyeItem = 0,     // shows a target
    kClockItem = 1,   // adds time
    kBroomItem = 2,   // sweeps the obstacles away
    kBombItem = 3,    // thrown at the opponent in the two-player round
    kRebornItem = 4,  // the heart: retries a lost round; no HUD button
};
inline constexpr int kItemCount = 5;

// A reward item of the level-up and stage-clear screens, as their draw numbers them.
enum RewardItem : int {
    kRewardEye = 0,
    kRewardBomb = 1,
    kRewardBroom = 2,
    kRewardReborn = 3,
    kRewardClock = 4,
};
inline constexpr int kRewardItemCount = 5;

// One item in each order, a row per item in the item's own order.
struct ItemOrders {
    Item item;
    int storeGood;              // StoreItem's goods type
    PlayerRecordChange change;  // the profile's change kind
    RewardItem reward;
};
inline constexpr ItemOrders kItemOrders[kItemCount] = {
    {kEyeItem, StoreItem::kEye, kRecordEyeItemsChanged, kRewardEye},
    {kClockItem, StoreItem::kClock, kRecordClockItemsChanged, kRewardClock},
    {kBroomItem, StoreItem::kBroom, kRecordBroomItemsChanged, kRewardBroom},
    {kBombItem, StoreItem::kBomb, kRecordBombItemsChanged, kRewardBomb},
    {kRebornItem, StoreItem::kRestart, kRecordRebornItemsChanged, kRewardReborn},
};

static_assert(
    [] {
        for (int row = 0; row < kItemCount; ++row) {
            if (kItemOrders[row].item != row) return false;
        }
        return true;
    }(),
    "an item is the index of its row");

// The change kind by which the profile names the item (one of the five).
constexpr PlayerRecordChange changeKindOf(Item item) { return kItemOrders[item].change; }

// The item a shop row of the goods type sells; none for characters, coin packs and offers.
constexpr std::optional<Item> itemOfStoreGood(int goodsType) {
    for (const ItemOrders& orders : kItemOrders) {
        if (orders.storeGood == goodsType) return orders.item;
    }
    return std::nullopt;
}

// The item of a reward; none for a number outside the five.
constexpr std::optional<Item> itemOfReward(int reward) {
    for (const ItemOrders& orders : kItemOrders) {
        if (orders.reward == reward) return orders.item;
    }
    return std::nullopt;
}

}  // namespace Brivel
