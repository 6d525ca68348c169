/*
 * Default behaviour shared by the boss effects: pause, resume and the round setters do nothing,
 * and the interval is zero. It also holds the design-size helpers and the one path by which an
 * effect tells its world an attack ended.
 */
#include "game/play/bosses/CCBossEffect.h"

#include "game/foundation/DeviceProfiles.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/hud/GameFrame.h"

namespace Brivel {

bool CCBossEffect::init() { return true; }

bool CCBossEffect::setTargetPoint(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCBossEffect::initWithWorld(CCBossDelegate* owner) {
    // The world is stored before init runs, so a subclass init can already reach it.
    world = owner;
    return init();
}

void CCBossEffect::pauseEffect() {}

void CCBossEffect::resumeEffect() {}

void CCBossEffect::setAttackDuration(int round) { (void)round; }

int CCBossEffect::getAttackInterval(int round) {
    (void)round;
    return 0;
}

void CCBossEffect::setAttackStrength(int round) { (void)round; }

float CCBossEffect::roundWidth() { return gPlayfieldDesignSize.width; }

float CCBossEffect::roundHeight() { return gPlayfieldDesignSize.height; }

float CCBossEffect::hudBandHeight() { return kHudBandSize.height; }

void CCBossEffect::reportAttackFinished() {
    if (world) world->onBossAttackFinished();
}

}  // namespace Brivel
