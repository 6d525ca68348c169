// Bosses on the playfield, talks shown in the round and the guide steps of a guided level.

#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/ui/TalkFrame.h"

#include <algorithm>

namespace Brivel {

namespace {

constexpr int kTalkZOrder = 10;

}  // namespace

void GameWorld::updateBoss(float dt) {
    if (bossClockRunning) bossClock += dt;
    if (!themeBoss) return;
    if (bossClock >= static_cast<float>(themeBoss->getAttackInterval(bossRound))) {
        themeBoss->setAttackDuration(bossRound);
        themeBoss->setAttackStrength(bossRound);
        themeBoss->startAttack();
        bossClock = 0.0f;
        bossClockRunning = false;
    }
    themeBoss->update(dt);
}

void GameWorld::onBossAttackFinished() {
    bossClockRunning = true;
    // Only a boss level's own boss grows stronger.
    if (!bossCalled) ++bossRound;
}

void GameWorld::showTalk(const TalkInfo* talk) {
    if (!talk) return;
    if (talkFrame) talkFrame->removeFromParent();
    talkFrame = TalkFrame::create(talk, true);
    if (!talkFrame) return;
    talkFrame->delegate = this;
    addChild(talkFrame, kTalkZOrder);
    talkFrame->showNextLine();
    if (hud) hud->pauseHud();
}

void GameWorld::onTalkFinished() {
    if (endTalkPending) {
        endTalkPending = false;
        afterRoundEnd(roundWon);
        return;
    }
    // The finished talk goes first: an ending that follows shows its own talk in its place.
    if (talkFrame) talkFrame->setVisible(false);
    if (bossCalled) {
        if (takesPlay() && hud) hud->resumeHud();
        return;
    }
    if (guide().isFinished()) {
        endRound(true);
    } else if (const GuideStepGroup* group = guide().findCurrentStep()) {
        const bool closing = std::any_of(group->steps.begin(), group->steps.end(), [](const GuideStep& step) {
            return step.target == "0" && step.count == 0;
        });
        if (closing) endRound(true);
    }
    continueAfterTalk();
}

void GameWorld::continueAfterTalk() {
    // An end talk stays up until it is read: its last line brings the result.
    if (talkFrame && !endTalkPending) talkFrame->setVisible(false);
    // A round that ended, ran out or was left while its talk was up goes no further.
    if (!countsPlay()) return;
    if (takesPlay() && hud) hud->resumeHud();
    if (guide().isFinished()) {
        endRound(true);
        return;
    }
    playFirstBoardFlight();
}

void GameWorld::prepareGuide() {
    guide().setGuideActive(0);
    targetsFound = 0;
    if (playMode == kGuidedMode) {
        targetsFound = 1;
        const PlayerRecord& record = *PlayerRecord::sharedPlayerRecord();
        guide().beginSteps(record.bigLevel, record.levelIndex, &targetsFound);
    } else {
        guide().beginSteps(0, 0, &targetsFound);
    }
}

bool GameWorld::checkGuideTargets() {
    GuideStepGroup* group = guide().findCurrentStep();
    if (!group) return true;
    for (const GuideStep& step : group->steps) {
        // A slot whose count ran out is empty, whatever tag it still holds.
        refreshBoardHud(true, firstEmptySlot());
        const auto left = tagCounts.find(step.target);
        const int onField = left == tagCounts.end() ? 0 : left->second;
        const bool done = step.count < 1 || (!guide().isGuideActive() && onField == 0);
        if (!done) return false;
    }
    return true;
}

bool GameWorld::showNextTalk() {
    guide().nextStep();
    const TalkInfo* talk = guide().takeStepTalk();
    showTalk(talk);
    return talk != nullptr;
}

void GameWorld::performGuideStep() {}

bool GameWorld::takeObjectFromGuideStep(PlacedObject* object, int remove) {
    GuideStepGroup* group = guide().findCurrentStep();
    if (!group) return false;
    for (GuideStep& step : group->steps) {
        if (step.objects.empty() || step.objects.front() != object) continue;
        if (remove != 1) return true;
        --step.count;
        step.objects.erase(step.objects.begin());
        return true;
    }
    return false;
}

bool GameWorld::countGuideTargetFound(PlacedObject* object) {
    GuideStepGroup* group = guide().findCurrentStep();
    if (!group || !object || !object->record) return false;
    for (GuideStep& step : group->steps) {
        if (object->record->firstTags.count(step.target) || object->record->secondTags.count(step.target)) {
            --step.count;
            return true;
        }
    }
    return false;
}

}  // namespace Brivel
