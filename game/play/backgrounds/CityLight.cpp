/*
 * Drives one search light. init loads the beam sprite and schedules the per-frame update, which
 * turns the beam at a fixed rate and reverses at the turn angle on either side.
 */
#include "game/play/backgrounds/CityLight.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

namespace {

constexpr float kDegreesPerSecond = 20.0f;
constexpr float kTurnAngle = 15.0f;
constexpr float kStartAngle = 0.7853982f;  // degrees

}  // namespace

CityLight* CityLight::create() {
    auto* light = new CityLight();
    if (!light->init()) {
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

bool CityLight::init() {
    if (!CCNode::init()) return false;
    beam = spriteOfFrame("citylight.png");
    // The update is scheduled even when the picture is missing; it then only changes angle.
    scheduleUpdate();
    if (beam) {
        beam->setScale(gArtworkScale);
        addChild(beam);
    }
    angle = kStartAngle;
    rising = true;
    return true;
}

void CityLight::update(float dt) {
    const float step = kDegreesPerSecond * dt;
    angle = rising ? angle + step : angle - step;
    // The limit is checked after the step, so the angle can pass 15 by up to one frame's step
    // before turning back: at 60 frames per second that is about 0.33 degrees.
    if (angle >= kTurnAngle) {
        rising = false;
    } else if (angle <= -kTurnAngle) {
        rising = true;
    }
    if (beam) beam->setRotation(angle);
}

}  // namespace Brivel
