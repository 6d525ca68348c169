#include "game/play/effects/CoinOrTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kCoinOrTimeMovement = "Ani_thing_TimeGold_Time";
// The clock's one row, its text 40 points past its 64-point icon, popping in with a back ease to
// 1.06 of its size.
constexpr BaseTextEffect::Reach kValueReach{-70, 0, 75, 32, 40, 1.06f};

}  // namespace

CoinOrTimeTextEffect* CoinOrTimeTextEffect::create(const engine2d::CCPoint& position, int value, int kind) {
    return engine2d::ccCreateWith(new CoinOrTimeTextEffect(), [&](CoinOrTimeTextEffect* effect) { return effect->initWith(position, value, kind); });
}

bool CoinOrTimeTextEffect::initWith(const engine2d::CCPoint& position, int value, int kind) {
    if (!initArmature(position, "animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold", kCoinOrTimeMovement, false)) return false;
    value_ = addValueLabel(value, kind);
    setReach(kValueReach);
    return true;
}

void CoinOrTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kCoinOrTimeMovement, value_, "1");
}

}  // namespace Brivel
