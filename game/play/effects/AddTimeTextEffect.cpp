#include "game/play/effects/AddTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kAddTimeMovement = "Ani_AddTimeSkills";
// Of the armature, which the device's artwork scale shrinks (to 0.42 on the phone): the phone
// shows the digits some 15 points high, to be read at a glance.
constexpr float kSecondsScale = 1.0f;

}  // namespace

AddTimeTextEffect* AddTimeTextEffect::create(const engine2d::CCPoint& position, int seconds) {
    return engine2d::ccCreateWith(new AddTimeTextEffect(), [&](AddTimeTextEffect* effect) { return effect->initWith(position, seconds); });
}

bool AddTimeTextEffect::initWith(const engine2d::CCPoint& position, int seconds) {
    if (!initArmature(position, "animation/Ani_AddTimeSkills.ExportJson", "Ani_AddTimeSkills", kAddTimeMovement, false)) return false;
    time_ = addValueLabel(seconds, 0, kSecondsScale);
    return true;
}

void AddTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kAddTimeMovement, time_, "1");
}

}  // namespace Brivel
