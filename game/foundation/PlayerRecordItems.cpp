/*
 * Keeps the player record's coins, item stock and spins, and sells items. A table pairs each
 * item's change kind with its unit price, analytics event and a member pointer to its stock count,
 * and every item method finds its row there. An item kind not in the table is priced 0 and
 * otherwise ignored. Purchases go through buyItems, which debits the coins, adds stock when asked,
 * notifies delegates of the coins and then of the item, logs the event when a label is given and
 * counts the purchase toward a mission. Counts change through addClamped, so they stay in the int
 * range.
 */
#include "game/foundation/PlayerRecord.h"

// Index: the item table; coins; the purchase; the board's purchases; stock; spins.

#include "engine/base/NumberConversion.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/OutsideServices.h"
#include "game/foundation/PlayerRecordReports.h"
#include "game/foundation/UserDefaultKeys.h"

#include <algorithm>

namespace Brivel {
namespace {


// Unit price, analytics event and stock of each item.
struct StockedItem {
    int item;  // its change kind
    int price;
    const char* event;
    // A member pointer, so one table row reaches the stock field it names on any record.
    int PlayerRecord::*count;
};
constexpr StockedItem kStockedItems[] = {
    {kRecordEyeItemsChanged, 200, "Buy_item_eye", &PlayerRecord::eyeItems},
    {kRecordClockItemsChanged, 300, "Buy_item_time", &PlayerRecord::clockItems},
    {kRecordBroomItemsChanged, 100, "Buy_item_clean", &PlayerRecord::broomItems},
    {kRecordBombItemsChanged, 80, "Buy_item_bomb", &PlayerRecord::bombItems},
    {kRecordRebornItemsChanged, 500, "Buy_item_restart", &PlayerRecord::rebornItems},
};

// Linear search over the five rows; null for a kind not in the table, which callers treat as price
// 0 or as nothing to do.
const StockedItem* findStockedItem(int item) {
    for (const StockedItem& stocked : kStockedItems) {
        if (stocked.item == item) return &stocked;
    }
    return nullptr;
}

// Computed in single precision, as the board shows it.
long long fastPrice(int unitPrice, int count) {
    // The float product is truncated toward zero, and a negative result is raised to 0.
    const float price =
        static_cast<float>(count) * static_cast<float>(unitPrice) * LayoutConstants::fastBuyFactor;
    return std::max(0, engine2d::ccTruncateToInt(price));
}

}  // namespace

int PlayerRecord::itemPrice(int item) {
    const StockedItem* stocked = findStockedItem(item);
    return stocked != nullptr ? stocked->price : 0;
}

int PlayerRecord::fastItemPrice(int item) {
    const StockedItem* stocked = findStockedItem(item);
    return stocked != nullptr ? static_cast<int>(fastPrice(stocked->price, 1)) : 0;
}

void PlayerRecord::addCoins(int amount) {
    creditCoins(amount);
    notifyDelegates(kRecordCoinsChanged);
}

// Unlike addCoins, this sends no delegate notification; the sum is clamped to the int range.
void PlayerRecord::creditCoins(int amount) { coins = recordrules::addClamped(coins, amount); }

bool PlayerRecord::spendCoins(int price) {
    // A negative price is refused so that spending cannot add coins; the debit goes through
    // addCoins so delegates hear of it.
    if (price < 0 || coins < price) return false;
    addCoins(-price);
    return true;
}

PlayerRecord::PurchaseResult PlayerRecord::buyItems(const ItemPurchase& purchase) {
    const StockedItem* stocked = findStockedItem(purchase.item);
    // Any failed check returns a default result with nothing changed and no notification.
    if (stocked == nullptr || purchase.count < 1 || purchase.price < 0 || coins < purchase.price) return {};
    coins = recordrules::addClamped(coins, -purchase.price);
    // When stocked is false, as fastBuyItem passes, only the coins change and the stock count is
    // left as it is.
    if (purchase.stocked) this->*stocked->count = recordrules::addClamped(this->*stocked->count, purchase.count);
    notifyDelegates(kRecordCoinsChanged);
    notifyDelegates(purchase.item);
    if (purchase.label != nullptr) {
        OutsideServices::shared().logEventWithLabel(stocked->event, purchase.label, purchase.count);
    }
    PurchaseResult result;
    result.bought = true;
    // countOnSave raises the stored purchase count by one, and the new count is fed to the
    // items-bought mission check.
    result.missionFinished = recordrules::checkMission(kItemsBoughtMission, countOnSave(kBuyItemKey));
    return result;
}

bool PlayerRecord::buyItem(int kind, int count) {
    const StockedItem* stocked = findStockedItem(kind);
    if (stocked == nullptr || count < 1) return false;
    // The product is taken in long long: 20,000,000 items at 500 would be 10,000,000,000, past
    // int, and buyItems then refuses it because the coins fall short.
    const long long price = static_cast<long long>(count) * stocked->price;
    return buyItems({kind, count, price, "fast_board"}).bought;
}

bool PlayerRecord::fastBuyItem(int kind, int count) {
    const StockedItem* stocked = findStockedItem(kind);
    if (stocked == nullptr || count < 1) return false;
    return buyItems({kind, count, fastPrice(stocked->price, count), "fast_board", false}).bought;
}

void PlayerRecord::addItems(int item, int count) {
    const StockedItem* stocked = findStockedItem(item);
    if (stocked == nullptr) return;
    this->*stocked->count = recordrules::addClamped(this->*stocked->count, count);
    notifyDelegates(item);
}

int PlayerRecord::takeItem(int item) {
    const StockedItem* stocked = findStockedItem(item);
    if (stocked == nullptr) return 0;
    int& count = this->*stocked->count;
    // Stock never goes below 0, and no delegate is notified; the count left after taking is
    // returned.
    count = std::max(0, count - 1);
    return count;
}

void PlayerRecord::addSpins(int count) { spins = recordrules::addClamped(spins, count); }

bool PlayerRecord::takeSpin() {
    // Returns false without change when no spin is left.
    if (spins <= 0) return false;
    --spins;
    return true;
}

}  // namespace Brivel
