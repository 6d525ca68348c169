#include "game/play/effects/CoinAndTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kCoinAndTimeMovement = "Ani_thing_TimeGold";
// The clock's row above the coin's, each text 40 points past its 64-point icon; both rows pop
// in with a back ease, to 1.06 of their size.
constexpr BaseTextEffect::Reach kFindReach{-70, -64, 75, 32, 40, 1.06f};

}  // namespace

CoinAndTimeTextEffect* CoinAndTimeTextEffect::create(const engine2d::CCPoint& position, int seconds, int coins) {
    return engine2d::ccCreateWith(new CoinAndTimeTextEffect(), [&](CoinAndTimeTextEffect* effect) { return effect->initWith(position, seconds, coins); });
}

bool CoinAndTimeTextEffect::initWith(const engine2d::CCPoint& position, int seconds, int coins) {
    if (!initArmature(position, "animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold", kCoinAndTimeMovement, false)) return false;
    coins_ = addValueLabel(coins, 1);
    time_ = addValueLabel(seconds, 0);
    setReach(kFindReach);
    return true;
}

void CoinAndTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kCoinAndTimeMovement, coins_, "2");
    attachLabelToBone(kCoinAndTimeMovement, time_, "1");
}

}  // namespace Brivel
