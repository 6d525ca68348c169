/*
 * Runs the stage-clear celebration. init builds the panel, computes the rewards and grants them to
 * the player record at once. A per-frame update then animates two phases: the score bar fills
 * until the medal shows, and after the stars (onMedalShown, then addLastStar after a delay) the
 * exp bar counts the earned experience level by level. A level crossed while counting, or Confirm
 * before one was shown, opens a LevelupUI over this module; otherwise Confirm goes to the big
 * level selection. The flags active, barPhase, expPhase and levelUpShown carry this sequence
 * between frames and callbacks.
 */
#include "game/screens/rewards/StageClearUI.h"

#include "engine/core/CCCallFunc.h"
#include "engine/core/CCDelayTime.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCRotateBy.h"
#include "engine/core/CCSequence.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UIImageView.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/extension/gui/UINodeContainer.h"
#include "engine/extension/gui/UITextureLoader.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/ShareBridge.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/player/PlayerEditUI.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/rewards/RewardModulePieces.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Brivel {

using namespace engine2d;
using namespace engine2d::extension;

namespace {

constexpr SoundId kSoundStageClear = 117;

// Draws the amount and the medal grade as label-atlas text, then fits it into maxWidth around the
// centre. The text is set twice: first with the atlas cell size and start character, then by the
// fitting helper.
UIAdjustLabelAltasHelper* gradedCounter(const CCPoint& centre, float maxWidth, int amount, int grade) {
    UIAdjustLabelAltasHelper* counter = UIAdjustLabelAltasHelper::create(centre, maxWidth, 0.3f);
    if (counter == nullptr) return nullptr;
    const std::string text = formatString(";%d:%d", amount, grade);
    counter->setProperty(text.c_str(), "UI/labelatlas_1.png", static_cast<int>(kLabelAtlasCellSize.width),
                         static_cast<int>(kLabelAtlasCellSize.height), "0");
    setLabelTextFitted(counter, text.c_str(), centre, maxWidth, 0.3f);
    return counter;
}

UILoadingBar* loadingBar(const char* texture, int percent) {
    UILoadingBar* bar = UILoadingBar::create();
    if (bar == nullptr) return nullptr;
    bar->loadTexture(texture, kUITextureKindFile);
    bar->setPercent(percent);
    return bar;
}

// Gives exp as a share of the exp the level needs. For example, 150 of 600 gives 25. A need of 0
// or less gives 0 instead of dividing.
int expPercent(float exp, int level) {
    const int needed = PlayerRecord::expForLevel(level);
    return needed > 0 ? static_cast<int>(exp / static_cast<float>(needed) * 100) : 0;
}

}  // namespace

// For example, 79 gives 1, 80 up to just below kFullScore gives 2, and kFullScore or more gives 3.
// grantClear multiplies the coins and item amount by this grade.
int StageClearUI::medalGrade(float value) {
    if (value < 80) return 1;
    if (value < kFullScore) return 2;
    return 3;
}

StageClearUI::StageClearUI(int clearScore) { init(clearScore); }

// These are base amounts. For big level 4: 1000 exp; an item amount of ceil(4/3) = 2 times the
// item's multiplier, which is 4 for a bomb; and 4 × StageClearGetCoinK coins. The item kind is
// random.
void StageClearUI::computeRewards() {
    const int bigLevel = clearedBigLevel;
    rewardExp = static_cast<float>(bigLevel * 250);
    rewardItemKind = std::rand() % kRewardItemCount;
    rewardItemAmount = static_cast<int>(std::ceil(bigLevel / 3.0)) * kRewardItemMultiplier[rewardItemKind];
    rewardCoins = bigLevel * gOnlineConfig.StageClearGetCoinK;
}

bool StageClearUI::init(int clearScore) {
    if (!CCLayer::init()) return false;
    loadUISheetsGroup4();  // the pictures of the rounds' screens, when shown before any round
    // This is read before grantClear moves the record on, so it is the big level just cleared.
    clearedBigLevel = PlayerRecord::sharedPlayerRecord()->bigLevel;
    computeRewards();
    score = clearScore;
    // The score moves from barLeft into barFill, barStep per frame, while barPhase is on.
    barLeft = static_cast<float>(score);
    barFill = 0;
    // z 50 keeps the mission notice above the panel (2) and the particles and stars (3).
    if (CCNode* notice = progressMissionWithNotice(kStageClearMission, 0)) addChild(notice, 50);

    // A character card waits for the big level after this one to open.
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (clearedBigLevel < kBigLevelCount) PlayerEditUI::sharedPlayerEditUI()->unlockBigLevelBadge(clearedBigLevel);

    SoundManager::sharedSoundManager()->playEffect(kSoundStageClear);
    CCArmatureDataManager* armatures = CCArmatureDataManager::sharedArmatureDataManager();
    armatures->addArmatureFileInfo("animation/Ani_Upgrade_Star.ExportJson");
    armatures->addArmatureFileInfo("animation/Ani_ClearanceInterface_Writing.ExportJson");

    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    UILayer* back = UILayer::create();
    lightRing = frameImage("lightRing.png", CCPoint(w / 2, h / 2));
    if (lightRing != nullptr) {
        lightRing->setOpacity(77);
        back->addWidget(lightRing);
    }
    addChild(back, 1);

    panel = rewardFrameSprite("frame_LevelCompleted.png");
    panel->setPosition(CCPoint(w / 2, h / 2 - 30));
    const CCSize board = panel->getContentSize();
    // s is the smaller ratio of the frame to 960×640. For example, a 480×400 frame gives min(0.5,
    // 0.625) = 0.5 and a panel scale of 0.6. The medal, bars and character use the same s.
    const float s = std::min(board.width / 960.0f, board.height / 640.0f);
    panel->setScale(1.2f * s);
    addChild(panel, 2);

    // The medal starts as copper and hidden; showMedal swaps its frame by the score actually
    // counted.
    medalPicture = frameImage("ico_LevelCompleted_copper.png", CCPoint(w / 2, h / 2 + 80));
    if (medalPicture != nullptr) {
        medalPicture->setScale(s);
        medalPicture->setVisible(false);
        back->addWidget(medalPicture);
    }

    const int grade = medalGrade(static_cast<float>(score));
    UILayer* labels = UILayer::create();
    itemAmountLabel = gradedCounter(kStageClearItemAmountPos, 80, rewardItemAmount, grade);
    if (itemAmountLabel != nullptr) labels->addWidget(itemAmountLabel);
    coinsLabel = gradedCounter(kStageClearCoinsPos, 100, rewardCoins, grade);
    if (coinsLabel != nullptr) labels->addWidget(coinsLabel);
    panel->addChild(labels);

    // An item kind outside the five would give an empty sprite here rather than null.
    CCSprite* item = rewardFrameSprite(rewardItemPicture(rewardItemKind));
    item->setPosition(CCPoint(280, 115));
    item->setScale(0.4f);
    panel->addChild(item);
    CCSprite* gold = rewardFrameSprite("gold.png");
    gold->setPosition(CCPoint(90, 115));
    gold->setScale(0.3f);
    panel->addChild(gold);

    writingArmature = CCArmature::create("Ani_ClearanceInterface_Writing");
    if (writingArmature != nullptr) {
        writingArmature->getAnimation()->play("Ani_ClearanceInterface_Writing_Begin", -1, -1, -1, kTweenEasingNone);
        writingArmature->setPosition(kStageClearTitlePos);
        writingArmature->setScale(writingArmature->getScale() * 0.8f);
        // onWritingMovement adds the finishing particles when this writing movement completes.
        writingArmature->getAnimation()->MovementEventSignal.connect(this, &StageClearUI::onWritingMovement);
        panel->addChild(writingArmature);
    }
    paperParticles = rewardParticles("ParEffect/update_paper.plist", CCPoint(w / 2, h / 2 + 30), 120, 50);
    if (paperParticles != nullptr) addChild(paperParticles, 3);

    // This must come after the panel exists, because buildBars adds the bars and the confirm/share
    // buttons to it and fills confirmButton and shareButton.
    buildBars(s);

    characterPicture = rewardFrameSprite(formatString("small%d.png", record->character));
    characterPicture->setPosition(kStageClearCharacterPos);
    characterPicture->setScale(1.5f * s);
    panel->addChild(characterPicture);

    // For example, 1000 exp gives max(10, 2) = 10 per frame, so 100 frames. A score of 120 gives
    // 2.4 per frame, so 50 frames. A score below 50 steps by 1.
    expStep = std::max(10.0f, rewardExp / 500);
    barStep = std::max(1.0f, static_cast<float>(score) / 50);
    levelUpShown = false;
    // The displayed exp and level start from the record before the reward, so the bar counts up
    // from the old values.
    shownExp = static_cast<float>(record->exp);
    shownLevel = static_cast<float>(record->level);
    expLeft = rewardExp;
    active = true;
    barPhase = true;
    expPhase = false;
    scheduleUpdateWithPriority(0);
    // Granting comes last so the values read above still hold the record as it was before the
    // reward.
    grantClear();
    return true;
}

void StageClearUI::grantClear() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // levelsGained lets onConfirm tell whether a level-up is owed if the count never reached it.
    levelsGained = record->addExp(static_cast<int>(rewardExp));
    const int grade = medalGrade(static_cast<float>(score));
    // The grade multiplies the base amounts. For example, grade 2 with 4 bombs grants 8.
    grantRewardItem(rewardItemKind, grade * rewardItemAmount);
    record->addCoins(grade * rewardCoins);
    record->notifyDelegates(kRecordCoinsChanged);
    record->notifyDelegates(kRecordLevelChanged);
    record->notifyDelegates(kRecordExpChanged);
    // The next big level opens and its run starts with the move.
    openedNextBigLevel = record->advanceBigLevel(clearedBigLevel).nextOpened;
    record->moveToNextBigLevel();
}

void StageClearUI::buildBars(float s) {
    UILayer* bars = UILayer::create();
    bars->setPosition(kStageClearBarLayerPos);
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (UIImageView* expFrame = frameImage("exp2.png", kStageClearExpBarPos)) {
        expFrame->setScaleX(1.2f * s);
        expFrame->setScaleY(0.9f * s);
        // This runs before grantClear, so the exp bar starts at the record's pre-reward exp.
        expBar = loadingBar("UI/exp1.png", expPercent(static_cast<float>(record->exp), record->level));
        if (expBar != nullptr) expFrame->addChild(expBar);
        bars->addWidget(expFrame);
    }
    if (UIImageView* scoreFrame = frameImage("bar_LevelCompleted_02.png", kStageClearScoreBarPos)) {
        // This starts full, but update overwrites it from barFill on the first frame of the bar
        // phase.
        scoreBar = loadingBar("UI/bar_LevelCompleted_01.png", 100);
        if (scoreBar != nullptr) scoreFrame->addChild(scoreBar);
        if (UIImageView* overlay = frameImage("bar_LevelCompleted_03.png", CCPoint(0, 0))) scoreFrame->addChild(overlay);
        if (UIImageView* star = frameImage("pic_Level-Completed_star.png", CCPoint(-100, 8))) {
            star->setScale(0.4f);
            scoreFrame->addChild(star);
        }
        bars->addWidget(scoreFrame);
    }
    panel->addChild(bars);
    if (UILayer* buttons = rewardButtonLayer(this, menuSelector(&StageClearUI::onConfirm),
                                             menuSelector(&StageClearUI::onShare), &confirmButton, &shareButton)) {
        buttons->setPosition(kStageClearBarLayerPos);
        panel->addChild(buttons);
    }
}

void StageClearUI::update(float) {
    if (!active) return;
    // The bar phase runs first and returns every frame; the exp phase waits until addLastStar
    // turns it on.
    if (barPhase) {
        if (barLeft > 0) {
            barLeft -= barStep;
            barFill += barStep;
            if (scoreBar != nullptr) scoreBar->setPercent(static_cast<int>(barFill / kFullScore * 100));
        }
        // This is checked after stepping, so the medal shows on the frame the bar empties. A score
        // of 0 or less shows it on the very first frame.
        if (barLeft <= 0) {
            barPhase = false;
            showMedal();
        }
        return;
    }
    if (!expPhase) return;
    if (expLeft > 0) {
        const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
        expLeft -= expStep;
        // expLeft drops by the plain step while the shown exp rises by the step scaled by
        // tuning.expFactor.
        shownExp += expStep * record->tuning.expFactor;
        int counted = 0;
        // Carries over each full level. For example, 700 shown against a need of 600 leaves 100
        // and adds one level, and this repeats while the next need is met. A need of 0 or less
        // stops the loop.
        for (int needed = PlayerRecord::expForLevel(static_cast<int>(shownLevel)); needed > 0 && shownExp >= needed;
             needed = PlayerRecord::expForLevel(static_cast<int>(shownLevel))) {
            shownExp -= static_cast<float>(needed);
            shownLevel += 1;
            ++counted;
        }
        if (expBar != nullptr) expBar->setPercent(expPercent(shownExp, static_cast<int>(shownLevel)));
        // The level-up opens once, only on a frame that crossed a level while the record still
        // owes one.
        if (counted > 0 && !levelUpShown && record->levelUpsOwed() > 0) {
            PlayerRecord::sharedPlayerRecord()->notifyDelegates(kRecordLevelChanged);
            showLevelUp();
        }
    }
    // A reward of 0 exp (big level 0) ends the exp phase on its first frame.
    if (expLeft <= 0) expPhase = false;
}

void StageClearUI::showMedal() {
    const char* frame = "ico_LevelCompleted_golden.png";
    // The medal is graded by barFill, the score actually counted onto the bar, not by the score
    // itself.
    if (barFill >= 0 && barFill < 80) frame = "ico_LevelCompleted_copper.png";
    else if (barFill >= 80 && barFill < kFullScore) frame = "ico_LevelCompleted_silver.png";
    // Without a medal picture, the stars and exp phase still follow, straight away.
    if (medalPicture == nullptr) {
        onMedalShown();
        return;
    }
    medalPicture->loadTexture(frame, kUITextureKindSpriteFrame);
    medalPicture->setVisible(true);
    // The medal rises 40 points over half a second before the stars appear.
    medalPicture->runAction(CCSequence::createWithTwoActions(
        CCMoveBy::create(0.5f, CCPoint(0, 40)), CCCallFunc::create(this, callFuncSelector(&StageClearUI::onMedalShown))));
}

void StageClearUI::onMedalShown() {
    clearParticles = CCParticleSystemQuad::create("ParEffect/stageClear_par.plist");
    if (clearParticles != nullptr && medalPicture != nullptr) {
        clearParticles->setBlendAdditive(false);
        clearParticles->setDuration(-1);
        clearParticles->setLife(1.0f);
        clearParticles->setEmissionRate(30);
        clearParticles->setTotalParticles(50);
        clearParticles->setAutoRemoveOnFinish(true);
        if (UINodeContainer* holder = UINodeContainer::create()) {
            holder->addNode(clearParticles);
            medalPicture->addChild(holder);
        }
    }
    const float w = gDesignSize.width;
    const float h = gDesignSize.height;
    // Stars 0, 2 and 3 appear now and star 1 appears 0.3 seconds later in addLastStar, which also
    // starts the exp phase.
    stars[0] = playingStar(0.3f, 0, CCPoint(w / 2 - 70, h / 2 + 110));
    stars[2] = playingStar(0.4f, 0, CCPoint(w / 2 - 120, h / 2 + 60));
    stars[3] = playingStar(0.5f, 130, CCPoint(w / 2 + 140, h / 2 + 60));
    for (std::size_t i : {0u, 2u, 3u}) {
        if (stars[i] != nullptr) addChild(stars[i], 3);
    }
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(0.3f),
                                               CCCallFunc::create(this, callFuncSelector(&StageClearUI::addLastStar))));
}

void StageClearUI::addLastStar() {
    stars[1] = playingStar(0.3f, 150, CCPoint(gDesignSize.width / 2 + 80, gDesignSize.height / 2 + 110));
    if (stars[1] != nullptr) addChild(stars[1], 3);
    expPhase = true;
}

void StageClearUI::onWritingMovement(CCArmature*, MovementEventType eventType, const char*) {
    // Only the end of the writing movement, or of one of its loops, adds the finishing particles.
    if (eventType != MovementComplete && eventType != MovementLoopComplete) return;
    finishParticles = rewardParticles("ParEffect/update_par.plist",
                                      CCPoint(gDesignSize.width / 2, gDesignSize.height / 2), 20, 50);
    if (finishParticles != nullptr) addChild(finishParticles, 3);
}

// The effects are hidden rather than removed, so they stay children of this layer under the
// level-up module.
void StageClearUI::hideEffects() {
    for (CCNode* piece : {static_cast<CCNode*>(finishParticles), static_cast<CCNode*>(paperParticles),
                          static_cast<CCNode*>(clearParticles)}) {
        if (piece != nullptr) piece->setVisible(false);
    }
    for (CCArmature* star : stars) {
        if (star != nullptr) star->setVisible(false);
    }
}

void StageClearUI::showLevelUp() {
    hideEffects();
    // This is set before the level-up opens, so neither update nor onConfirm opens a second one.
    levelUpShown = true;
    showModule(new LevelupUI(), kModuleModeReplacing);
}

// Claims every touch so nothing beneath the module receives it.
bool StageClearUI::touchBegan(CCTouch*, CCEvent*) { return true; }

void StageClearUI::setWidgetsEnabled(bool) {}

// A module covered by another (its level-up) is cleaned up as it leaves the screen: its ring turns
// and its bars count on again as it shows once more, up to what the clear paid.
void StageClearUI::onShown() {
    if (lightRing != nullptr) lightRing->runAction(CCRepeatForever::create(CCRotateBy::create(10.0f, 360.0f)));
    if (active) scheduleUpdateWithPriority(0);
}

// Stops the animation. If a level was gained but never shown, this opens the level-up and snaps
// both bars to their final values, the exp bar to the already-granted record. Otherwise it leaves
// for the big level selection.
void StageClearUI::onConfirm(CCObject*) {
    active = false;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (levelsGained >= 1 && !levelUpShown && record->levelUpsOwed() > 0) {
        showLevelUp();
        if (expBar != nullptr) expBar->setPercent(expPercent(static_cast<float>(record->exp), record->level));
        if (scoreBar != nullptr) scoreBar->setPercent(static_cast<int>(static_cast<float>(score) / kFullScore * 100));
        return;
    }
    goToBigLevelSelect();
}

void StageClearUI::goToBigLevelSelect() {
    const CCScopedHold<StageClearUI> hold(this);  // closing drops the stack's reference
    gModuleBackKeyEnabled = 1;
    closeTopModule(true);
    removeAllChildren();
    // The unlock card shows whether this clear opened the next big level or it was open before.
    BigLevelSelectScene::playUnlockNext(openedNextBigLevel ? BigLevelSelectScene::UnlockedCard::kOpenedByTheClear
                                                           : BigLevelSelectScene::UnlockedCard::kOpenBefore);
    showBigLevelSelect();
}

void StageClearUI::onShare(CCObject*) {
    // Puts the localized name of the big level just cleared into the share text, which is sent
    // with the store link and a background picture.
    const std::string name = LocaleTable::sharedLocaleTable()->localize(bigLevelNameKey(clearedBigLevel));
    const std::string text = formatString("YES！在Lumdra 2的冒险中，历经困难后终于击败BOSS通关了%s关卡！", name.c_str());
    shareGame(text.c_str(), LayoutConstants::storeUrl.c_str(), "Background/lmq2.jpg", 2);
}

}  // namespace Brivel
