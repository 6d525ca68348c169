#pragma once

#include "game/foundation/SoundManager.h"

#include <string>

namespace Brivel {

// One of the five coin packs sold in the store, by tier 0-4.
struct CoinPack {
    const char* productIdentifier;
    int coins;      // credited to the player
    SoundId sound;  // played when credited
};

const CoinPack* coinPackForTier(int tier);  // null outside 0-4
// The tier of the product, or -1 when it is no coin pack.
int coinPackTier(const std::string& productIdentifier);

}  // namespace Brivel
