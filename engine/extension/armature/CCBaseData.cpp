/*
 * Copies, differences and colours the node record shared by bones, key frames and skin offsets.
 * subtract turns two records into their change and folds each skew change once with shorterTurn.
 * Only then does it add the target's tweenRotate, so whole extra turns asked for there survive the
 * fold.
 */
#include "engine/extension/armature/CCBaseData.h"

#include "engine/extension/armature/AngleConstants.h"

#include <cstdint>

namespace engine2d::extension {

namespace {

constexpr float kTwoPi = 6.2831855f;

float shorterTurn(float skew) {
    // Example: a change of 5.0 becomes 5.0 - 6.2831855 = -1.283, the same angle reached the other
    // way round. Only one correction is made, so a change of 10.0 gives 3.72 and stays above kPi.
    if (skew > kPi) return skew - kTwoPi;
    if (skew < -kPi) return skew + kTwoPi;
    return skew;
}

}  // namespace

CCBaseData::~CCBaseData() = default;

void CCBaseData::copy(const CCBaseData* node) {
    x = node->x;
    y = node->y;
    zOrder = node->zOrder;
    scaleX = node->scaleX;
    scaleY = node->scaleY;
    skewX = node->skewX;
    skewY = node->skewY;
    tweenRotate = node->tweenRotate;
    isUseColorInfo = node->isUseColorInfo;
    r = node->r;
    g = node->g;
    b = node->b;
    a = node->a;
}

void CCBaseData::subtract(const CCBaseData* from, const CCBaseData* to) {
    x = to->x - from->x;
    y = to->y - from->y;
    scaleX = to->scaleX - from->scaleX;
    scaleY = to->scaleY - from->scaleY;
    skewX = to->skewX - from->skewX;
    skewY = to->skewY - from->skewY;

    // This record's own flag counts too: once a tween's change record has carried colour, later
    // changes keep writing colour, so a bone returns to the keys' colour after a colour fade.
    if (isUseColorInfo || from->isUseColorInfo || to->isUseColorInfo) {
        a = to->a - from->a;
        r = to->r - from->r;
        g = to->g - from->g;
        b = to->b - from->b;
        isUseColorInfo = true;
    } else {
        // Zeroed so that no colour change from an earlier use of this record is left behind.
        a = r = g = b = 0;
        isUseColorInfo = false;
    }

    skewX = shorterTurn(skewX);
    skewY = shorterTurn(skewY);

    if (to->tweenRotate != 0.0f) {
        skewX += to->tweenRotate;
        skewY -= to->tweenRotate;
    }
}

void CCBaseData::setColor(const CCColor4B& color) {
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

CCColor4B CCBaseData::getColor() const {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}

}  // namespace engine2d::extension
