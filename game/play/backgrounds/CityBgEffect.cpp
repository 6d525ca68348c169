/*
 * Builds the city background: four light nodes spread across the design width in quarter bands,
 * each beam anchored at its bottom centre above the HUD band, and a meteor-free space effect whose
 * star is the only thing play moves. Neighbouring lights start swinging in opposite directions.
 * All children are added once, in init.
 */
#include "game/play/backgrounds/CityBgEffect.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/backgrounds/CityLight.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/backgrounds/SpaceBgEffect.h"

namespace Brivel {

namespace {

constexpr int kLights = 4;

}  // namespace

CityBgEffect* CityBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    auto* effect = new CityBgEffect();
    if (!effect->initWithValues(owner, width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CityBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count) {
    if (!CCNode::init()) return false;
    owner_ = owner;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    // Each light gets a quarter of the design width, and one random shift of up to half a band
    // moves all four together: a width of 640 gives a band of 160 and a half of 80, and a shift of
    // 40 gives x of 120, 280, 360 and 520.
    const float band = gDesignSize.width / 4.0f;
    const float half = band / 2.0f;
    const float shift = randomFloat(0.0f, half);
    // The last two lights carry no half-band shift.
    const float xs[kLights] = {shift + half, shift + band + half, shift + 2.0f * band, shift + 3.0f * band};
    for (int i = 0; i < kLights; ++i) {
        CityLight* light = CityLight::create();
        // A light that fails to create is skipped, so lights_ can hold fewer than four.
        if (!light) continue;
        if (light->beam) {
            light->beam->setAnchorPoint(engine2d::CCPoint(0.5f, 0.0f));
            light->beam->setPosition(engine2d::CCPoint(xs[i], 0.75f * kHudBandSize.height));
        }
        // Even-numbered lights start rising and odd ones falling, which overrides the rising value
        // set by CityLight::init.
        light->rising = i % 2 == 0;
        lights_.push_back(light);
        addChild(light);
    }
    // Meteors are off, so play only moves and shows the star.
    stars_ = SpaceBgEffect::create(owner, width, height, count, true);
    if (stars_) addChild(stars_);
    return true;
}

void CityBgEffect::play() {
    if (stars_) stars_->play();
}

}  // namespace Brivel
