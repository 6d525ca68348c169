// The round's clock, the stage bonus, the end of a round with its talk, mission frames and
// rewards, and the hand-over to the result screen.

#include "engine/core/CCFadeOut.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/MissionInfo.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TalkLibrary.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/play/backgrounds/IBgEffect.h"
#include "game/play/backgrounds/SpaceBgEffect.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/BossScheduler.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/effects/CoinAndTimeTextEffect.h"
#include "game/play/effects/CoinOrTimeTextEffect.h"
#include "game/play/effects/StageCompleteTimeCoinEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/HudSounds.h"
#include "game/play/hud/StarRule.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/ui/CCScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace Brivel {

namespace {

constexpr float kTimeUpDelay = 1.0f;       // seconds from the time-out to the end
constexpr float kStealFloor = 10.0f;       // seconds a boss leaves on the clock
constexpr float kWrongMarkSeconds = 2.0f;  // fade of the wrong-tap mark
constexpr int kMarkZOrder = 2;
constexpr int kTextZOrder = 3;
constexpr int kFrameZOrder = 10;

}  // namespace

void GameWorld::tickClock(float dt) {
    if (secondsClock - lastSecondMark > 1.0f) {
        onBackgroundSecond(static_cast<int>(secondsClock));
        lastSecondMark = secondsClock;
    }
    secondsClock += dt;
    timeLeft -= dt;
    elapsedSeconds += dt;
    if (hud) {
        hud->setTime(timeLeft);
        hud->updateItemButtons(dt);
    }
    if (timeLeft < 0.0f) runOutClock();
}

void GameWorld::runOutClock() {
    // The time-out is final. The clock stops for good and the round is lost a second later; that
    // second only shows the target missed: no tap, item or pause is taken, and nothing is paid,
    // neither a stage bonus (settled as the round ends) nor the seconds of one, nor the count of
    // a find still vanishing. A round kept in it resumes as run out and ends as a loss.
    if (!take(RoundMove::kRunOut)) return;
    unschedule(static_cast<engine2d::CCScheduleSelector>(&GameWorld::tick));
    if (hud) hud->pauseHud();
    if (playMode != kCoinLevelMode) revealMissedTarget();
    scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&GameWorld::onTimeUp), kTimeUpDelay);
}

void GameWorld::onBackgroundSecond(int seconds) {
    if (!backgroundEffect) return;
    switch (theme) {
    case 1:
        return;
    case 3:
        if (seconds % 3 == 0) backgroundEffect->play();
        if (seconds % 6 == 0) {
            if (auto* space = dynamic_cast<SpaceBgEffect*>(backgroundEffect)) space->launchMeteors(5);
        }
        return;
    case 6:
        if (seconds % 20 == 10) backgroundEffect->play();
        return;
    default:
        if (seconds % 3 == 0) backgroundEffect->play();
        return;
    }
}

void GameWorld::revealMissedTarget() {
    PlacedObject* target = findTargetObject();
    if (!target || !target->sprite) return;
    scrollToObject(target);
    highlightWithEye(target);
}

void GameWorld::onTimeUp(float /*dt*/) {
    if (roundState == kRoundRunOut) endRound(false);
}

void GameWorld::addTime(float seconds) {
    if (!countsPlay()) return;
    timeLeft += seconds;
    boundClock();
    if (hud) hud->setTime(timeLeft);
}

float GameWorld::mostClock() const {
    if (playMode != kEndlessMode) return kMostClockSeconds;
    return std::min(kMostClockSeconds, PlayerRecord::sharedPlayerRecord()->tuning.endlessCap);
}

void GameWorld::boundClock() { timeLeft = std::min(timeLeft, mostClock()); }

void GameWorld::rewardTimeAndCoins(float seconds, int coins, const engine2d::CCPoint& boardPoint) {
    addTime(seconds);
    PlayerRecord::sharedPlayerRecord()->addCoins(coins);
    if (!overlayLayer) return;
    engine2d::CCPoint at = boardPoint;
    showRewardText(CoinAndTimeTextEffect::create(boardToScreen(at), static_cast<int>(seconds), coins));
}

void GameWorld::grantStageBonus(float seconds, int coins) {
    addTime(seconds);
    PlayerRecord::sharedPlayerRecord()->addCoins(coins);
    // A round that stops settles its bonuses without a panel.
    if (!effectLayer || !countsPlay()) return;
    const engine2d::CCSize view = viewSize();
    effectLayer->addChild(StageCompleteTimeCoinEffect::create(StageCompleteTimeCoinEffect::pointBelowTheBoard(view),
                                                              static_cast<int>(seconds), coins),
                          kTextZOrder);
}

void GameWorld::showTimeMark(float seconds, const engine2d::CCPoint& point, bool screenPoint) {
    if (!overlayLayer) return;
    engine2d::CCPoint at = point;
    if (!screenPoint) boardToScreen(at);
    if (seconds <= 0.0f) {
        if (engine2d::CCSprite* mark = engine2d::CCSprite::create("ParEffect/wrong.png")) {
            mark->setPosition(at);
            mark->setScale(0.5f);
            overlayLayer->addChild(mark, kMarkZOrder);
            mark->runAction(engine2d::CCFadeOut::create(kWrongMarkSeconds));
        }
    }
    if (seconds != 0.0f) {
        showRewardText(CoinOrTimeTextEffect::create(at, static_cast<int>(seconds), 0));
    }
}

void GameWorld::stealTime(int seconds) {
    // A clock that no longer counts loses nothing, and shows no loss.
    if (!countsPlay()) return;
    // The clock lands on about ten seconds; one below that is even raised to it.
    if (timeLeft - static_cast<float>(seconds) <= kStealFloor) seconds = static_cast<int>(timeLeft - kStealFloor);
    addTime(static_cast<float>(-seconds));
    showTimeMark(static_cast<float>(-seconds), kHudTimePoint, true);
}

void GameWorld::onStageBonusDue() {
    if (stageBonusesOwed > 0 && countsPlay()) onStageCleared();
}

void GameWorld::payStageBonusesOwed() {
    while (stageBonusesOwed > 0) onStageCleared();
}

void GameWorld::settleStageBonuses() {
    for (int owed = std::exchange(stageBonusesOwed, 0); owed > 0; --owed) payStageClear(false);
}

void GameWorld::onStageCleared() {
    if (stageBonusesOwed > 0) --stageBonusesOwed;
    payStageClear(true);
}

void GameWorld::payStageClear(bool bossMayCome) {
    if (guideActive()) return;
    const PlayerTuning& tuning = PlayerRecord::sharedPlayerRecord()->tuning;
    grantStageBonus(tuning.stageSeconds, tuning.stageCoins);
    if (playMode != kStoryMode || !BossScheduler::instance()) return;
    // Asked at every stage clear, also with a boss on the field or as the round stops: each check
    // may count the countdown down. The field holds one boss at a time; a second one due is
    // passed over, and so is one due as the round stops.
    const int id = BossScheduler::instance()->decideBoss(targetsFound, targetGoal);
    if (!bossMayCome || id == -1 || themeBoss) return;
    bossCalled = true;
    if (const TalkLibrary* talks = TalkLibrary::sharedLibrary()) showTalk(talks->pickRandomTalkInGroup(id));
    int zOrder = 5;
    themeBoss = createCharacterBoss(id, this, zOrder);
    if (!themeBoss) return;
    if (playLayer) playLayer->addChild(themeBoss, zOrder);
    bossId = id;
    themeBoss->thrownAsSkill = 0;
    // The first attack comes at the first clock step after the talk.
    bossClock = static_cast<float>(themeBoss->getAttackInterval(bossRound));
}

void GameWorld::onObjectFound() {
    ++objectsFound;
    if (playMode == kEndlessMode) reportMissionProgress(kEndlessFindsMission, objectsFound);
}

void GameWorld::giveUpRound() {}

void GameWorld::losePoints(int) {}

void GameWorld::endRound(bool won) {
    // A round ends once: whatever would end it again (the clock's end after a win) is dropped, a
    // round left ends no more, and a run-out round is lost.
    if (!take(won ? RoundMove::kWin : RoundMove::kLose)) return;
    concludeRound(won);
}

void GameWorld::concludeRound(bool won) {
    // Its last clears' bonuses are paid with it, before its result is granted and saved.
    settleStageBonuses();
    roundWon = won;
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->stopMusic();
    sounds->stopAllEffects();
    sounds->stopEffect(kSoundTimeWarning);
    // Everything the end pays is paid here, in this step: the talk, the boards and the result
    // screen after it only show it.
    if (won) {
        if (MissionManager* missions = MissionManager::sharedManager()) {
            missions->checkMission(kQuickWinMission, static_cast<int>(elapsedSeconds));
        }
    }
    if (playMode != kVersusMode && !guideActive()) grantRoundEnd(won);
    if (playMode != kEndlessMode && playMode != kVersusMode && showRoundEndTalk(won)) return;
    afterRoundEnd(won);
}

bool GameWorld::showRoundEndTalk(bool won) {
    const TalkLibrary* talks = TalkLibrary::sharedLibrary();
    if (!talks) return false;
    const int level = guideActive() ? 0 : PlayerRecord::sharedPlayerRecord()->levelIndex;
    const TalkInfo* talk = talks->findResultTalk(theme, level, won, false);
    if (!talk) return false;
    showTalk(talk);
    // A talk that could not be shown would leave the round waiting for its end.
    if (!talkFrame) return false;
    endTalkPending = true;
    return true;
}

void GameWorld::afterRoundEnd(bool won) {
    unscheduleAllSelectors();
    if (!won) resetUserDefaultInt("winTimesInGame");
    if (!showMissionFrame()) finishRound();
}

bool GameWorld::showMissionFrame() {
    MissionManager* missions = MissionManager::sharedManager();
    if (!missions) return false;
    // A frame that cannot be shown is passed over: the next finished mission gets its turn.
    for (int id = missions->popFinishedMission(); id != -1; id = missions->popFinishedMission()) {
        missionFrame = RoundScreens::shared().openMissionFrame(this, kFrameZOrder, id, true, this);
        if (!missionFrame) continue;
        setTouchEnabled(false);
        if (boardScroll) boardScroll->setTouchEnabled(false);
        if (hud) hud->pauseHud();
        return true;
    }
    return false;
}

void GameWorld::onMissionFrameClosed() {
    missionFrame = nullptr;
    if (!showMissionFrame()) finishRound();
}

void GameWorld::finishRound() { gotoResult(endedResult); }

void GameWorld::grantRoundEnd(bool won) {
    PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
    const PlayerTuning& tuning = record.tuning;
    const NextGameBuffs& buffs = *NextGameBuffs::sharedBuffs();
    const ResultKind kind = resultKindOfMode(playMode);
    int coins = 0;
    int exp = 0;
    int extra = 0;
    int spinsWon = 0;
    if (kind == kEndlessResult) {
        won = true;
        coins = objectsFound;
        extra = objectsFound;
    } else if (kind == kCoinLevelResult) {
        won = true;
        extra = 4 * coinsCollected;
    } else if (won) {
        // The stars its clock is worth by the meter's own rule: the stars the HUD draws.
        const int stars = readStars(startTime, timeLeft, record.levelIndex).stars;
        exp = static_cast<int>(static_cast<float>(stars) * tuning.expPerStar);
        if (stars == 3 && tuning.threeStarBonus) exp += record.levelIndex;
        if (buffs.isActive(kBuffExpHalfMore)) exp = static_cast<int>(exp * 1.5);
        if (buffs.isActive(kBuffExpDoubled)) exp *= 2;
        const int k = static_cast<int>(std::ceil(record.levelIndex / 10.0));
        const int base = k > 1 ? k * 100 : 100;
        coins = static_cast<int>(static_cast<float>(base) * tuning.expFactor);
        if (buffs.isActive(kBuffCoinsHalfMore)) coins = static_cast<int>(coins * 1.5);
        if (buffs.isActive(kBuffCoinsDoubled)) coins *= 2;
        if (buffs.isActive(kBuffLuckyBean)) spinsWon = 1;
        extra = stars - 1;
    } else {
        coins = 5;
    }
    logRoundEvent(won);
    record.countRoundEnd({won, kind == kStoryResult, kind == kEndlessResult, startTime, spinsWon});
    PendingResult result;
    result.kind = kind;
    result.won = won;
    result.coins = coins;
    result.exp = exp;
    result.extra = extra;
    // The buffs it used wear off, and its running round goes, in the save that keeps its result.
    NextGameBuffs::sharedBuffs()->consumeAfterRound();
    NextGameBuffs::sharedBuffs()->setMode(NextGameBuffs::kModeNone);
    SavedRounds::dropRound(playMode);
    endedResult = grantRoundResult(result);
}

void GameWorld::logRoundEvent(bool won) {
    const PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
    const char* event = nullptr;
    switch (playMode) {
    case kStoryMode:
    case kBossLevelMode: event = won ? "win_story" : "fail_story"; break;
    case kCoinLevelMode: event = "story_coin_level"; break;
    case kEndlessMode: event = "play_endless"; break;
    case kVersusMode: event = "play_vs"; break;
    default:
        return;
    }
    const std::map<std::string, std::string> attributes = {
        {"LevelId", std::to_string(record.bigLevel * 100 + record.levelIndex)},
        {"PlayerLevel", std::to_string(record.level)},
        {"PlayerCoin", std::to_string(record.coins)},
        {"GetCoin", std::to_string(coinsCollected)},
    };
    logEventWithAttributes(event, attributes);
}

void GameWorld::gotoResult(const PendingResult& result) {
    if (hud) PlayerRecord::sharedPlayerRecord()->removeDelegate(hud);
    for (PlacedObject* object : placedObjects) object->sprite = nullptr;
    // A talk or mission frame whose end brought the round here holds itself while it tells us.
    removeAllChildrenWithCleanup(true);
    static_cast<GameWorldNodes&>(*this) = GameWorldNodes{};
    obstacleEffects.removeAllObjects();
    bombEffects.removeAllObjects();
    boxEffects.removeAllObjects();
    pendingFlights.removeAllObjects();
    RoundScreens::shared().showRoundResult(result);
}

void GameWorld::reportMissionProgress(MissionKind kind, int value) {
    if (!countsPlay()) return;
    MissionManager* missions = MissionManager::sharedManager();
    if (!missions || !missions->checkMission(kind, value)) return;
    const MissionInfo* mission = missions->findMissionInfo(missionIdOf(kind));
    if (!mission) return;
    if (engine2d::CCNode* notice = GameHooks::shared().createMissionNotice(mission->getTitle())) {
        addChild(notice, kFrameZOrder);
    }
}

}  // namespace Brivel
