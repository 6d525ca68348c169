#include "game/play/effects/AddTimeTextEffect.h"

namespace Brivel {

namespace {

constexpr const char* kAddTimeMovement = "Ani_AddTimeSkills";

}  // namespace

AddTimeTextEffect* AddTimeTextEffect::create(const engine2d::CCPoint& position, int seconds) {
    return engine2d::ccCreateWith(new AddTimeTextEffect(), [&](AddTimeTextEffect* effect) { return effect->initWith(position, seconds); });
}

bool AddTimeTextEffect::initWith(const engine2d::CCPoint& position, int seconds) {
    if (!initArmature(position, "animation/Ani_AddTimeSkills.ExportJson", "Ani_AddTimeSkills", kAddTimeMovement, false)) return false;
    time_ = addValueLabel(seconds, 0);
    return true;
}

void AddTimeTextEffect::update(float /*dt*/) {
    attachLabelToBone(kAddTimeMovement, time_, "1");
}

}  // namespace Brivel
