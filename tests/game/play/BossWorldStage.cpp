/*
 * Helpers that drive a theme boss through the world's own frames. runUntilAttack waits until the
 * boss stops being idle. It allows its attack interval for the current round plus one second.
 * runUntilReported steps until the world's boss clock runs again. callBoss fills in the world's
 * boss fields as a round would.
 */
#include "tests/game/play/BossWorldStage.h"

#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/world/GameWorld.h"

namespace playtest {

bool BossWorldStage::runUntilAttack() {
    const double interval = world->themeBoss->getAttackInterval(world->bossRound);
    return runUntil([this] { return !world->themeBoss->attackIdle; }, interval + 1.0);
}

double BossWorldStage::runUntilReported(double limit, const std::function<void()>& each) {
    for (double t = 0; t < limit; t += kFrameSeconds) {
        frames(1);
        each();
        if (world->bossClockRunning) return t + kFrameSeconds;
    }
    return -1.0;
}

Brivel::CCBossEffect* BossWorldStage::callBoss(int character) {
    int z = 0;
    Brivel::CCBossEffect* boss = Brivel::createCharacterBoss(character, world, z);
    // No boss for that character gives null, and the world is left untouched.
    if (!boss) return nullptr;
    world->playLayer->addChild(boss, z);
    world->themeBoss = boss;
    world->bossCalled = true;
    world->bossId = character;
    boss->thrownAsSkill = 0;
    // The clock starts at a full interval for the current round.
    world->bossClock = static_cast<float>(boss->getAttackInterval(world->bossRound));
    world->bossClockRunning = true;
    return boss;
}

}  // namespace playtest
