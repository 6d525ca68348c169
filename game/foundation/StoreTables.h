#pragma once

#include "game/foundation/StoreItem.h"

#include <vector>

namespace Brivel {

// The shop's rows, built once at start-up and read by the shop screen. Main thread only.
extern std::vector<StoreItem> gStoreItems;
// Free-coin offers the shop shows: 5 before a build, which counts from 5 and drops one per
// feature switch that is off (both are, so 3).
extern int gFreeOfferCount;

// Empties the rows, then appends the characters, the items, the coin packs and the free-coin
// offers, each row numbered by its position.
void buildStoreTables();
void buildCharacterStoreRows();  // 11 characters, from the character table
void buildItemStoreRows();       // 5 single items, then 5 bundles of 6 for the price of 5
// The item rows' texts rewritten for the profile as it stands (the clock's seconds follow its
// skills and character); true when a text changed.
bool refreshItemStoreTexts();
void buildCoinStoreRows();       // 5 coin packs
void buildFreeCoinRows();        // lowers gFreeOfferCount by the switches, then the offers

}  // namespace Brivel
