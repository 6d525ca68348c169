// Temporary definitions of the round's operations that are not built yet, so that every branch
// links. Each owner deletes the definitions it builds; the file goes when it is empty.

#include "game/play/BossFactory.h"
#include "game/play/BossScheduler.h"
#include "game/play/CCBossEffect.h"
#include "game/play/GameWorld.h"
#include "game/play/IBgEffect.h"
#include "game/play/PlacedObject.h"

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

// --- Placed object (world) ---
PlacedObject::PlacedObject(GameWorld* owner, const ObjectInfo* info, const engine2d::CCPoint& at,
                           const engine2d::CCSize& box, float angle, bool flip)
    : world(owner), rotation(angle), mirrored(flip), home(at), fittedSize(box), record(info) {}
PlacedObject::~PlacedObject() = default;
void PlacedObject::createSprite() {}
void PlacedObject::press() {}
void PlacedObject::release() {}
void PlacedObject::onCorrectTap() {}
void PlacedObject::onWrongTap() {}
void PlacedObject::onSpecialTap() {}
void PlacedObject::vanish() {}
void PlacedObject::shake(const engine2d::CCPoint&, float, float) {}
void PlacedObject::update(float) {}
int PlacedObject::rollBoxPrize() const { return 0; }
void PlacedObject::setScales(float) {}

// --- World: set-up, placement, touches and board (world) ---
namespace {
GameWorld* gCurrentWorld = nullptr;
}
GameWorld* GameWorld::create(float, float, float, int, int) { return nullptr; }
GameWorld* GameWorld::currentWorld() { return gCurrentWorld; }
GameWorld::GameWorld() { gCurrentWorld = this; }
GameWorld::~GameWorld() {
    if (gCurrentWorld == this) gCurrentWorld = nullptr;
}
bool GameWorld::init(float, float, float, int, int) { return true; }
void GameWorld::onEnter() { StateEnableModuleUI::onEnter(); }
void GameWorld::onExit() { StateEnableModuleUI::onExit(); }
void GameWorld::onLoadingFinished() {}
void GameWorld::onEffectFinished(const std::string&) {}
void GameWorld::countWrongTap() {}
PlacedObject* GameWorld::pickRandomVisibleObject() { return nullptr; }
void GameWorld::createHud() {}
void GameWorld::setupLevel() {}
void GameWorld::applyTimeBonuses() {}
void GameWorld::createLoadingLayer() {}
void GameWorld::refillTargetBoard(int, int) {}
void GameWorld::onScrollTouchBegan(int, int) {}
bool GameWorld::isTapBlocked() { return false; }
bool GameWorld::isReleaseBlocked() { return false; }
void GameWorld::onScrollTouchEnded(int, int) {}
void GameWorld::onScrollTouchMoved(int, int) {}
void GameWorld::lockObject(PlacedObject*) {}
void GameWorld::unlockObject(PlacedObject*) {}
void GameWorld::removeObject(PlacedObject*) {}
engine2d::CCSprite* GameWorld::objectSprite(PlacedObject*) { return nullptr; }
engine2d::CCSize GameWorld::objectFittedSize(PlacedObject*) { return engine2d::CCSize(); }
void GameWorld::onStartTimer(float) {}
void GameWorld::initRoundTime() {}
void GameWorld::buildBoard() {}
void GameWorld::tick(float) {}
void GameWorld::playRoundMusic() {}
void GameWorld::updateObjects(float) {}
void GameWorld::setSplitScreen(bool, float, int, int) {}
void GameWorld::setScrollSpeedFactor(float factor) { scrollSpeedScale = factor; }
engine2d::CCPoint& GameWorld::boardToScreen(engine2d::CCPoint& point) const { return point; }
engine2d::CCSize GameWorld::viewSize() { return engine2d::CCSize(); }
void GameWorld::prepareGrid() {}
void GameWorld::placeObjects() {}
void GameWorld::fillEmptyCells() {}
const ObjectInfo* GameWorld::pickObjectForCell(int) { return nullptr; }
std::set<const ObjectInfo*> GameWorld::collectNearbyObjects(int, int) const { return {}; }
bool GameWorld::placeObjectAt(int, int, int, const ObjectInfo*, GuideStep*) { return false; }
int GameWorld::randomGuideCell(int, float, int) const { return 0; }
bool GameWorld::placeGuideObject(GuideStep*, int) { return false; }
int GameWorld::getTargetGoal() const { return 1; }
int GameWorld::drawTargetCount(int) const { return 1; }
PlacedObject* GameWorld::hitTestObjects(const engine2d::CCPoint&) { return nullptr; }
bool GameWorld::matchTarget(PlacedObject*) { return false; }
void GameWorld::checkRoundProgress() {}
void GameWorld::setTargetSlot(int, const std::string&, int) {}
void GameWorld::refreshBoardHud(bool, int) {}
void GameWorld::finishBoardFlight() {}
void GameWorld::playFirstBoardFlight() {}
bool GameWorld::isTargetObject(PlacedObject*) const { return false; }
PlacedObject* GameWorld::findTargetObject() const { return nullptr; }
int GameWorld::dampScrollDelta(int step) const { return step; }
void GameWorld::shakeAllObjects() {}
void GameWorld::playEmptyTapRipple(const engine2d::CCPoint&) {}
void GameWorld::startRipplePulse() {}
void GameWorld::onRipplePulseDone() {}
void GameWorld::shakeAround(const engine2d::CCPoint&) {}
bool GameWorld::hasCompleteCaptions(const std::string&) const { return false; }
std::string GameWorld::displayName(const std::string& tag, int) const { return tag; }
void GameWorld::refillCells(const ObjectInfo*, int, int, int) {}
void GameWorld::refillNormal(int) {}
void GameWorld::refillFromGuide(GuideStepGroup&) {}
std::string GameWorld::pickNewTargetTag() const { return ""; }
void GameWorld::addBoardFlight(const std::string&, const std::vector<std::string>&, bool) {}
void GameWorld::addTagCounts(const ObjectInfo*) {}
void GameWorld::insertPlacedObject(PlacedObject*, int, int, int) {}

// --- World: clock, stages, end and rewards (round) ---
void GameWorld::giveUpRound() {}
void GameWorld::onMissionFrameClosed() {}
void GameWorld::finishRound(bool) {}
void GameWorld::onObjectFound() {}
void GameWorld::endRound(bool) {}
void GameWorld::afterRoundEnd(bool) {}
void GameWorld::tickClock(float) {}
void GameWorld::onBackgroundSecond(int) {}
void GameWorld::addTime(float) {}
void GameWorld::rewardTimeAndCoins(float, int, const engine2d::CCPoint&) {}
void GameWorld::grantStageBonus(float, int) {}
void GameWorld::showTimeMark(float, const engine2d::CCPoint&, bool) {}
void GameWorld::stealTime(int) {}
void GameWorld::onStageCleared() {}
void GameWorld::revealMissedTarget() {}
void GameWorld::onTimeUp(float) {}
bool GameWorld::showRoundEndTalk(bool) { return false; }
bool GameWorld::showMissionFrame() { return false; }
void GameWorld::logRoundEvent(bool) {}
void GameWorld::gotoResult(int, bool, int, int, int) {}
void GameWorld::reportMissionProgress(int, int) {}

// --- World: saved rounds (round) ---
void GameWorld::saveRound() {}
void GameWorld::saveFinishedRound(int, int, bool, int, int, int) {}
bool GameWorld::loadSavedRound() { return false; }
void GameWorld::restoreObject(int, int, int, const engine2d::CCPoint&, const engine2d::CCSize&, float, bool, int) {}
bool GameWorld::savedRoundExists(int) { return false; }
bool GameWorld::hasSavedRound() const { return false; }
void GameWorld::removeSavedRound() {}
void GameWorld::removeSavedRoundOfMode(int) {}
bool GameWorld::savedResultExists(int) { return false; }
void GameWorld::removeSavedResult(int) {}

// --- World: items, special objects and pause (round) ---
void GameWorld::keyBackClicked() {}
void GameWorld::enableStateInput() {}
void GameWorld::disableStateInput() {}
void GameWorld::pauseRound() {}
void GameWorld::closePauseAndResume() {}
bool GameWorld::useEyeItem() { return false; }
bool GameWorld::useClockItem() { return false; }
bool GameWorld::useBroomItem() { return false; }
float GameWorld::getScrollSpeedFactor() { return scrollSpeedScale / static_cast<float>(obstacleCount * 2 + 1); }
void GameWorld::collectCoinObject(PlacedObject*, int) {}
void GameWorld::collectBeanObject(PlacedObject*) {}
void GameWorld::collectTimeObject(PlacedObject*, int) {}
void GameWorld::triggerBombObject(PlacedObject*) {}
void GameWorld::triggerObstacleObject(PlacedObject*) {}
void GameWorld::openBox(PlacedObject*, int) {}
void GameWorld::spawnBoxContent(const engine2d::CCPoint&, float, float, float, float, int, PlacedObject*) {}
void GameWorld::spawnObstacle(const engine2d::CCPoint&, PlacedObject*) {}
void GameWorld::spawnBomb(const engine2d::CCPoint&, float, PlacedObject*, int) {}
void GameWorld::spawnLuckyBean(const engine2d::CCPoint&, float) {}
void GameWorld::flyCoinsFromObject(PlacedObject*) {}
void GameWorld::flyCoinsToCounter(const engine2d::CCPoint&) {}
void GameWorld::flyTimeToClock(const engine2d::CCPoint&, int, float, float) {}
void GameWorld::flyBoxCoins(const engine2d::CCPoint&, float, float, float, float) {}
void GameWorld::onCoinsArrived() {}
void GameWorld::removeOverlayChild(engine2d::CCNode*) {}
void GameWorld::showCoinText(int, const engine2d::CCPoint&) {}
void GameWorld::grantCoins(int) {}
void GameWorld::countObstacle() {}
void GameWorld::countBombTapped() {}
void GameWorld::countBoxOpened() {}
void GameWorld::countCoinCollected() {}
void GameWorld::removeOldestObstacle() {}
void GameWorld::removeOldestBomb() {}
void GameWorld::clearObstacles() {}
void GameWorld::resumeRound() {}
void GameWorld::onPauseButton() {}

// --- World: bosses, talks and the guide (round) ---
void GameWorld::onBossAttackFinished() {}
void GameWorld::onTalkFinished() {}
void GameWorld::continueAfterTalk() {}
void GameWorld::prepareGuide() {}
void GameWorld::updateBoss(float) {}
bool GameWorld::checkGuideTargets() { return false; }
bool GameWorld::showNextTalk() { return false; }
void GameWorld::performGuideStep() {}
void GameWorld::showTalk(const TalkInfo*) {}
bool GameWorld::takeObjectFromGuideStep(PlacedObject*, int) { return false; }
bool GameWorld::countGuideTargetFound(PlacedObject*) { return false; }

}  // namespace Brivel
