/*
 * Builds the forest background as one particle system of falling leaves, set up entirely in init
 * to run without end at x 0 and the given height; play and hide leave it alone.
 */
#include "game/play/backgrounds/ForestBgEffect.h"

#include "engine/graphics/CCParticleSystemQuad.h"

namespace Brivel {

namespace {

constexpr std::uint32_t kLeaves = 5;

}  // namespace

ForestBgEffect* ForestBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    auto* effect = new ForestBgEffect();
    if (!effect->initWithValues(owner, width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool ForestBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count) {
    if (!CCNode::init()) return false;
    owner_ = owner;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    particles_ = engine2d::CCParticleSystemQuad::create("animation/senglin.plist");
    if (particles_) {
        particles_->setBlendAdditive(false);
        particles_->setPosition(engine2d::CCPoint(0.0f, height_));
        // With auto-removal off, the system stays a child even if it finishes, so particles_ keeps
        // pointing at a live node.
        particles_->setAutoRemoveOnFinish(false);
        particles_->setDuration(-1.0f);  // endless
        // The pool is capped at five particles, so at most five leaves show at once.
        particles_->setTotalParticles(kLeaves);
        addChild(particles_);
    }
    return true;
}

}  // namespace Brivel
