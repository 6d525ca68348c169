#include "game/play/effects/CoinOrTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kCoinOrTimeMovement = "Ani_thing_TimeGold_Time";

}  // namespace

CoinOrTimeTextEffect* CoinOrTimeTextEffect::create(const engine2d::CCPoint& position, int value, int kind) {
    return engine2d::ccCreateWith(new CoinOrTimeTextEffect(), [&](CoinOrTimeTextEffect* effect) { return effect->initWith(position, value, kind); });
}

bool CoinOrTimeTextEffect::initWith(const engine2d::CCPoint& position, int value, int kind) {
    if (!initArmature(position, "animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold", kCoinOrTimeMovement, false)) return false;
    value_ = addValueLabel(value, kind);
    return true;
}

void CoinOrTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kCoinOrTimeMovement, value_, "1");
}

}  // namespace Brivel
