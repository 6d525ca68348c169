/*
 * Adds a fade-out to an armature. Each init overload resets the fade fields before the base
 * armature initialises, so a reused object starts unfaded. update advances the fade while the
 * owner has it on. Once the fade has run out, update stops the animation, marks the armature
 * finished and emits the "end" movement. draw then skips all drawing.
 */
#include "game/play/items/MyArmature.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureData.h"

#include <algorithm>
#include <cstdint>

namespace Brivel {

MyArmature* MyArmature::create(std::string_view name) {
    return engine2d::ccCreateWith(new MyArmature(), [&](MyArmature* armature) { return armature->init(name); });
}

MyArmature::~MyArmature() = default;

bool MyArmature::init() { return init(std::string_view()); }

bool MyArmature::init(std::string_view name, engine2d::extension::CCBone* parentBone) {
    setParentBone(parentBone);
    return init(name);
}

bool MyArmature::init(std::string_view name) {
    fadeDuration = 0.0f;
    fadeElapsed = 0.0f;
    fading = false;
    finished = false;
    return engine2d::extension::CCArmature::init(name);
}

void MyArmature::update(float dt) {
    if (fading) {
        fadeElapsed += dt;
        // A duration of zero or less counts as fully faded, so the opacity drops to 0 at once.
        const float progress = fadeDuration > 0.0f ? fadeElapsed / fadeDuration : 1.0f;
        // The fade starts slowly: halfway (p = 0.5) the opacity is (1 - 0.0625) × 255, about 239.
        const float opacity = (1.0f - progress * progress * progress * progress) * 255.0f;
        // The clamp stops the value from going negative once fadeElapsed passes fadeDuration.
        setOpacity(static_cast<std::uint8_t>(std::clamp(static_cast<int>(opacity), 0, 255)));
        // The fade only ends once elapsed time is strictly past the duration.
        if (fadeElapsed > fadeDuration) {
            // A slot may remove this armature while it hears "end".
            const engine2d::CCScopedHold keepAlive(this);
            getAnimation()->stop();
            finished = true;
            getAnimation()->MovementEventSignal.emit(this, engine2d::extension::MovementComplete, "end");
            // Returning here skips the base update, so the stopped animation is not advanced
            // again.
            return;
        }
    }
    engine2d::extension::CCArmature::update(dt);
}

void MyArmature::draw() {
    if (finished) return;
    engine2d::extension::CCArmature::draw();
}

}  // namespace Brivel
