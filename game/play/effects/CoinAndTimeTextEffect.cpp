#include "game/play/effects/CoinAndTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kCoinAndTimeMovement = "Ani_thing_TimeGold";

}  // namespace

CoinAndTimeTextEffect* CoinAndTimeTextEffect::create(const engine2d::CCPoint& position, int seconds, int coins) {
    return engine2d::ccCreateWith(new CoinAndTimeTextEffect(), [&](CoinAndTimeTextEffect* effect) { return effect->initWith(position, seconds, coins); });
}

bool CoinAndTimeTextEffect::initWith(const engine2d::CCPoint& position, int seconds, int coins) {
    if (!initArmature(position, "animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold", kCoinAndTimeMovement, false)) return false;
    coins_ = addValueLabel(coins, 1);
    time_ = addValueLabel(seconds, 0);
    return true;
}

void CoinAndTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kCoinAndTimeMovement, coins_, "2");
    attachLabelToBone(kCoinAndTimeMovement, time_, "1");
}

}  // namespace Brivel
