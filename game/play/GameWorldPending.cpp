// Temporary definitions of the round's operations that are not built yet, so that every branch
// links. Each owner deletes the definitions it builds; the file goes when it is empty.

#include "game/play/BossFactory.h"
#include "game/play/BossScheduler.h"
#include "game/play/CCBossEffect.h"
#include "game/play/GameWorld.h"
#include "game/play/IBgEffect.h"

namespace Brivel {

// --- Bosses and backgrounds (bosses) ---
bool CCBossEffect::setTargetPoint(const engine2d::CCPoint&) { return false; }
bool CCBossEffect::initWithWorld(GameWorld* owner) {
    world = owner;
    return true;
}
void CCBossEffect::pauseEffect() {}
void CCBossEffect::resumeEffect() {}
void CCBossEffect::setAttackDuration(int) {}
int CCBossEffect::getAttackInterval(int) { return 0; }
void CCBossEffect::setAttackStrength(int) {}
CCBossEffect* createThemeBoss(int, GameWorld*, int&) { return nullptr; }
CCBossEffect* createCharacterBoss(int, GameWorld*, int&) { return nullptr; }
BossScheduler* BossScheduler::instance() { return nullptr; }
int BossScheduler::decideBoss(int, int) { return -1; }
void bossSchedulerCreate() {}
void bossSchedulerDestroy() {}
IBgEffect* createBgEffect(int, engine2d::CCNode*, int, int, int) { return nullptr; }

}  // namespace Brivel
