#pragma once

#include <string>

namespace Brivel {

// One row of the shop: a character, an item or a bundle of items, a coin pack or a free-coin
// offer. Texts are already localised.
struct StoreItem {
    // Goods types.
    static constexpr int kEye = 0;
    static constexpr int kClock = 1;
    static constexpr int kBroom = 2;
    static constexpr int kBomb = 3;
    static constexpr int kRestart = 4;
    static constexpr int kCharacter = 5;
    static constexpr int kCoinPack = 7;
    static constexpr int kRateOffer = 8;
    static constexpr int kFollowOffer = 9;
    static constexpr int kTrailerOffer = 10;
    static constexpr int kShareOffer = 12;
    static constexpr int kMoreAppsOffer = 13;

    std::string icon;   // picture name
    std::string text1;  // description or name
    std::string text2;  // characters only
    std::string text3;  // characters only
    int price = 0;      // coins; -1 for free offers; coin packs: the purchase price
    int goodsType = 0;
    // Items: units bought (1 or 6); characters: store position 1-11; coin packs: coins
    // credited; offers: coins rewarded.
    int amount = 0;
    int row = 0;  // position in the row list
};

}  // namespace Brivel
