/*
 * Builds the magic theme's petal background once: init loads a particle system from its file and
 * puts it at x 0 and the given height. Nothing drives it afterwards, since play and hide do
 * nothing.
 */
#include "game/play/backgrounds/FlowerBgEffect.h"

#include "engine/graphics/CCParticleSystemQuad.h"

namespace Brivel {

FlowerBgEffect* FlowerBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    auto* effect = new FlowerBgEffect();
    if (!effect->initWithValues(owner, width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool FlowerBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count) {
    if (!CCNode::init()) return false;
    owner_ = owner;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    // A missing particle file leaves the effect empty, but init still succeeds.
    if (engine2d::CCParticleSystemQuad* petals = engine2d::CCParticleSystemQuad::create("animation/mofa.plist")) {
        // With additive blending off, the petals do not brighten what lies under them.
        petals->setBlendAdditive(false);
        petals->setPosition(engine2d::CCPoint(0.0f, height_));
        addChild(petals);
    }
    return true;
}

}  // namespace Brivel
