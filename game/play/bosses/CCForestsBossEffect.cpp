/*
 * Owns five walker nodes made at init and launches them on attacks. As a boss, only the first
 * attack launches one, which never rests; update steps every walker each frame and never reports
 * an end. As a skill, each attack launches the next walker with a 40 s rest time. update then
 * steps only the walkers that are not resting, and reports once 10 s have passed and none was
 * walking.
 */
#include "game/play/bosses/CCForestsBossEffect.h"

#include "game/play/bosses/CCForestsEffect.h"

namespace Brivel {

namespace {

constexpr float kSkillSeconds = 10.0f;    // a skill's attack lasts at least this long
constexpr float kSkillWalkSeconds = 40.0f;  // a skill's walker rests at an end after this

}  // namespace

CCForestsBossEffect* CCForestsBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCForestsBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCForestsBossEffect::init() {
    if (!CCBossEffect::init()) return false;
    leftEnd = engine2d::CCPoint(0.0f, 0.0f);
    rightEnd = engine2d::CCPoint(roundWidth(), 0.0f);
    for (int i = 0; i < kWalkers; ++i) {
        CCForestsEffect* walker = CCForestsEffect::create(leftEnd, rightEnd, 1);
        // A failed walker fails init, and the walkers made before it stay as children.
        if (!walker) return false;
        addChild(walker);
        walkers.push_back(walker);
    }
    launched = 0;
    attackIdle = true;
    elapsed = 0.0f;
    return true;
}

bool CCForestsBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCForestsBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

void CCForestsBossEffect::startAttack() {
    elapsed = 0.0f;
    attackIdle = false;
    // A throw beyond the fifth finds no walker left: the attack only waits out its 10 s.
    if ((thrownAsSkill == 1 || launched == 0) && launched < kWalkers) {
        CCForestsEffect* walker = walkers[static_cast<std::size_t>(launched)];
        // 0 means never rest, so a boss walker keeps crossing.
        walker->restAfter = thrownAsSkill == 1 ? kSkillWalkSeconds : 0.0f;
        walker->startWalk(leftEnd, rightEnd, 1);
        ++launched;
    }
}

int CCForestsBossEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 40 : 10;
}

void CCForestsBossEffect::update(float dt) {
    if (attackIdle) return;
    elapsed += dt;
    // Cleared only for a walker that was walking before its update. A walker that comes to rest in
    // this frame therefore delays the report by one frame.
    allResting = true;
    for (CCForestsEffect* walker : walkers) {
        if (thrownAsSkill != 1) {
            walker->update(dt);
        } else if (!walker->resting) {
            walker->update(dt);
            allResting = false;
        }
    }
    if (thrownAsSkill == 1 && elapsed > kSkillSeconds && allResting) {
        attackIdle = true;
        reportAttackFinished();
    }
}

}  // namespace Brivel
