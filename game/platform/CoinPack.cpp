/*
 * Maps store tiers to coin packs through one fixed table, in both directions: tier to pack by
 * index, and product identifier to tier by linear search.
 */
#include "game/platform/CoinPack.h"

#include <array>

namespace Brivel {
namespace {

constexpr std::array<CoinPack, 5> kCoinPacks = {{
    {"lmq2.coin.price6", 5000, 202},
    {"lmq2.coin.price12", 11000, 203},
    {"lmq2.coin.price24", 23000, 204},
    {"lmq2.coin.price60", 68000, 205},
    {"lmq2.coin.price120", 130000, 206},
}};

}  // namespace

const CoinPack* coinPackForTier(int tier) {
    // The range check comes first, so a negative or too large tier gives null instead of reading
    // past the table.
    if (tier < 0 || tier >= static_cast<int>(kCoinPacks.size())) return nullptr;
    return &kCoinPacks[static_cast<std::size_t>(tier)];
}

int coinPackTier(const std::string& productIdentifier) {
    for (std::size_t tier = 0; tier < kCoinPacks.size(); ++tier) {
        if (productIdentifier == kCoinPacks[tier].productIdentifier) return static_cast<int>(tier);
    }
    return -1;
}

}  // namespace Brivel
