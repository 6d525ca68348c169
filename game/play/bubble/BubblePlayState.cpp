// The bubble round's state: creation, the screens, the clock and its speed-ups, pause, the
// end of the round and the profile's changes.

#include "game/play/bubble/BubblePlayState.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/Items.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/round/BoardSounds.h"
#include "game/play/round/RoundScreens.h"
#include "game/ui/LabelFitting.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"

#include <utility>

namespace Brivel {

namespace {

// Set as the object library's current theme in the constructor, before init fills the bubble pool.
constexpr int kObjectTheme = 2;
constexpr SoundId kSoundRoundEnd = 116;
// Thresholds in whole seconds left. The first speed-up comes once the shown time drops to 50,
// about 10 s into the 60 s round; the second comes at 20.
constexpr float kFirstSpeedUpSeconds = 50.0f;
constexpr float kSecondSpeedUpSeconds = 20.0f;

}  // namespace

// These are statics, so they outlive a round. onEnter and quitToLevelSelect put them back to the
// starting values.
float BubblePlayState::bubbleRiseSpeed = BubblePlayState::kStartRiseSpeed;
float BubblePlayState::bubbleSpawnInterval = BubblePlayState::kStartSpawnInterval;

engine2d::CCScene* BubblePlayState::scene() {
    engine2d::CCScene* scene = engine2d::CCScene::create();
    if (!scene) return nullptr;
    if (BubblePlayState* state = create()) scene->addChild(state);
    return scene;
}

BubblePlayState* BubblePlayState::create() {
    return engine2d::ccCreateWith(new BubblePlayState(), [](BubblePlayState* state) { return state->init(); });
}

// Picks the active packs and the theme here, so the library is set before init fills the pool.
BubblePlayState::BubblePlayState() {
    if (ObjectLibrary* library = ObjectLibrary::sharedLibrary()) {
        library->chooseActivePacks(LayoutConstants::activePackCount);
        library->currentTheme = kObjectTheme;
    }
}

BubblePlayState::~BubblePlayState() { freeBubbles(); }

// Deletes the on-screen bubbles, which are owned through raw pointers in activeBubbles, then drops
// the pooled ones held by unique_ptr.
void BubblePlayState::freeBubbles() {
    for (RisingBubble* bubble : activeBubbles) delete bubble;
    activeBubbles.clear();
    bubblePool.clear();
}

bool BubblePlayState::init() {
    if (!StateEnableModuleUI::init()) return false;
    loadUISheetsGroup4();
    fillBubblePool(kPoolSize);
    setCurrentState(nullptr);
    setCurrentState(this);
    rotateModuleDimLayer(1);

    // Drawn in portrait: a point (x, y) of the state lands on the screen at (D.w - y, x).
    setContentSize(engine2d::CCSizeZero);
    setRotation(-90.0f);
    setPosition(engine2d::CCPoint(gDesignSize.width, 0.0f));
    portraitSize = engine2d::CCSize(gDesignSize.height, gDesignSize.width);

    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "animation/Ani_NowRole_Redwarnig.ExportJson");
    for (auto& light : warningLights) light.reset(engine2d::extension::CCArmature::create("Ani_NowRole_Redwarnig"));
    SoundManager::sharedSoundManager()->registerEffect("sounds/GameStart321.wav", kSoundCount);
    showScreen(0);
    return true;
}

void BubblePlayState::showScreen(int kind) {
    switch (kind) {
    case 0: buildTurnPhoneScreen(); break;
    case 1:
        buildPlayfield();
        scheduleUpdate();
        // The playfield starts the frame update and the main spawner at the current interval. Only
        // speedUp schedules the outer-lane spawner.
        schedule(engine2d::scheduleSelector(&BubblePlayState::spawnBubble), bubbleSpawnInterval);
        break;
    case 2: endRound(); break;
    default: break;
    }
}

// Takes a dt so it can be scheduled. It removes every child, the turn-phone screen included,
// before building the playfield.
void BubblePlayState::showPlayfield(float) {
    removeAllChildrenWithCleanup(true);
    showScreen(1);
}

void BubblePlayState::playCountSound() { SoundManager::sharedSoundManager()->playEffect(kSoundCount); }

void BubblePlayState::onArmatureMovement(engine2d::extension::CCArmature* armature,
                                         engine2d::extension::MovementEventType type, const char* movementName) {
    using namespace engine2d::extension;
    // Only completions matter; any other movement event from an armature wired here is ignored.
    if (type != MovementComplete && type != MovementLoopComplete) return;
    const std::string name = movementName ? movementName : "";
    // The 3-2-1 runs as two movements: the end follows the begin, and the round starts once the
    // end completes.
    if (name == "Ani_common321_Begin") {
        if (countArmature) countArmature->getAnimation()->play("Ani_common321_End");
    } else if (name == "Ani_common321_End") {
        if (countArmature) countArmature->removeFromParentAndCleanup(true);
        countArmature = nullptr;
        onCountFinished();
    } else if (name == "Ani_Special_explode") {
        // Only the latest burst is remembered; an older one goes when its own burst ends.
        if (armature) armature->removeFromParentAndCleanup(true);
        if (armature == burstArmature) burstArmature = nullptr;
    } else if (name == "Ani_Eyeskills_Eye") {
        if (eyeArmature) eyeArmature->removeFromParentAndCleanup(true);
        eyeArmature = nullptr;
    } else if (name == "Ani_TreasureChest") {
        if (!armature) return;
        const engine2d::CCPoint at = armature->getPosition();
        // The outcome comes from randomInt(0, 2): 0 flies coins, 1 drops a shit obstacle, and any
        // other value drops a bomb.
        switch (randomInt(0, 2)) {
        case 0: flyCoinsToPlate(at); break;
        case 1: dropShitObstacle(at); break;
        default: dropBombObstacle(at); break;
        }
        armature->removeFromParentAndCleanup(true);
        if (armature == chestArmature) chestArmature = nullptr;
    } else if (name == "Ani_common_GoldLight") {
        if (goldLight) {
            goldLight->getAnimation()->stop();
            goldLight->setVisible(false);
        }
    }
}

void BubblePlayState::startWithoutCount(float) { onCountFinished(); }

void BubblePlayState::onCountFinished() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // When the profile asks for the help and its screen opens, the round waits for onHelpClosed;
    // otherwise it starts now.
    if (record && record->takeBonusHelp() && RoundScreens::shared().showBonusHelp(this)) return;
    startRound();
}

void BubblePlayState::onHelpClosed() { startRound(); }

// Opens play: the pause and item buttons come on, the clock runs, and three targets are drawn from
// the pool.
void BubblePlayState::startRound() {
    if (pauseMenu) pauseMenu->setEnabled(true);
    running = true;
    setItemButtonsEnabled(true);
    pickTargets();
}

void BubblePlayState::update(float dt) {
    if (!running) return;
    if (eyeButton) eyeButton->update(dt);
    if (broomButton) broomButton->update(dt);
    // Worked: with 50.9 s left the shown value is 50, so the first speed-up runs. The second runs
    // in the same frame only if the shown value is already 20 or less.
    if (timeLeft > 0.0f) {
        const int shown = static_cast<int>(timeLeft);
        if (shown <= kFirstSpeedUpSeconds) {
            if (firstSpeedUpPending) speedUp();
            if (shown <= kSecondSpeedUpSeconds && secondSpeedUpPending) speedUp();
        }
        timeLeft -= dt;
        // The bar falls with the clock: 30 s left of 60 sets it to 50 percent.
        if (timeBar) timeBar->setPercent(static_cast<int>(timeLeft / kRoundSeconds * 100.0f));
    } else {
        if (timeBar) timeBar->setPercent(0);
        running = false;
        endRound();
        return;
    }
    // Escaped bubbles are gathered first and removed after the walk, because removeBubbles erases
    // from activeBubbles; they burst like tapped ones.
    std::vector<RisingBubble*> escaped;
    for (RisingBubble* bubble : activeBubbles) {
        updateBubble(*bubble, dt);
        if (bubble->sprite && bubble->sprite->getPositionY() > portraitSize.height + 20.0f) escaped.push_back(bubble);
    }
    if (!escaped.empty()) removeBubbles(escaped);
}

// Each call applies the next pending step once. First: rise 110 to 132, interval 1.7 to 1.53 s,
// outer spawner every 2.295 s, 4 main lanes. Second: interval to 1.071 s, rise to 198, outer
// spawner every 1.39 s, 3 main lanes. The pool top-up grows from 1 to 2 to 3.
void BubblePlayState::speedUp() {
    const auto mainSpawner = engine2d::scheduleSelector(&BubblePlayState::spawnBubble);
    const auto outerSpawner = engine2d::scheduleSelector(&BubblePlayState::spawnBubbleInOuterLanes);
    if (firstSpeedUpPending) {
        bubbleRiseSpeed *= 1.2f;
        bubbleSpawnInterval *= 0.9f;
        poolTopUp = 2;
        // The main spawner uses the lanes below laneCount; spawnBubbleInOuterLanes uses the lanes
        // from laneCount up to the fifth.
        laneCount = 4;
        schedule(mainSpawner, bubbleSpawnInterval);
        schedule(outerSpawner, bubbleSpawnInterval * 1.5f);
        firstSpeedUpPending = false;
        secondSpeedUpPending = true;
    } else if (secondSpeedUpPending) {
        bubbleSpawnInterval *= 0.7f;
        bubbleRiseSpeed *= 1.5f;
        poolTopUp = 3;
        laneCount = 3;
        schedule(mainSpawner, bubbleSpawnInterval);
        schedule(outerSpawner, bubbleSpawnInterval * 1.3f);
        secondSpeedUpPending = false;
    }
}

// Runs when the clock empties or through showScreen(2). It stops play, bursts every bubble,
// settles the round in the profile, then asks for the result screen.
void BubblePlayState::endRound() {
    running = false;
    setItemButtonsEnabled(false);
    SoundManager* sounds = SoundManager::sharedSoundManager();
    sounds->playEffect(kSoundRoundEnd);
    sounds->stopBackgroundMusic();
    // The argument is a copy of the set, because removeBubbles erases from activeBubbles while it
    // walks its argument.
    removeBubbles(std::vector<RisingBubble*>(activeBubbles.begin(), activeBubbles.end()));
    countRoundPlayed();
    settleRound(true);
    setCurrentState(nullptr);
    setCurrentState(this);
    if (!RoundScreens::shared().showBonusResult(score)) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "bubble", "no result screen for the score %d", score);
    }
}

void BubblePlayState::onPausePressed(engine2d::CCObject*) {
    running = false;
    acceptingTaps = false;
    setItemButtonsEnabled(false);
    if (pauseMenu) pauseMenu->setEnabled(false);
    RoundScreens::shared().showPause(kBubbleRoundMode);
    // The pause screen makes itself the host of modules; without one the round goes on.
    if (gCurrentModuleState && gCurrentModuleState != this) {
        pauseScreen.reset(gCurrentModuleState);
    } else if (gModuleStack.empty()) {
        // No pause screen took over and no module is open, so play resumes at once.
        resumeFromPause();
    }
}

void BubblePlayState::resumeFromPause() {
    running = true;
    acceptingTaps = true;
    setItemButtonsEnabled(true);
    if (pauseScreen) {
        if (gCurrentModuleState != this) setCurrentState(this);
        // The screen may be calling from its own button: it goes at the end of the frame.
        engine2d::CCNode* screen = pauseScreen.detach();
        screen->removeFromParentAndCleanup(true);
        // Autorelease keeps the detached screen alive until the end of the frame after it leaves
        // its parent.
        screen->autorelease();
    }
    if (pauseMenu) pauseMenu->setEnabled(true);
}

// Resets the shared speeds and speed-up flags so the next round starts slow. settleRound(false)
// pays the coins and takes the items but keeps no best score.
void BubblePlayState::quitToLevelSelect() {
    running = false;
    bubbleSpawnInterval = kStartSpawnInterval;
    bubbleRiseSpeed = kStartRiseSpeed;
    firstSpeedUpPending = true;
    secondSpeedUpPending = false;
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    settleRound(false);
    RoundScreens::shared().showBigLevelSelect();
}

void BubblePlayState::holdCoins(int coins) {
    heldCoins += coins;
    showCoins();
}

void BubblePlayState::settleRound(bool playedToItsEnd) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!record) return;
    // std::exchange pays the held coins and zeroes them, so a second settle pays nothing more.
    record->addCoins(std::exchange(heldCoins, 0));
    for (const ItemOrders& orders : kItemOrders) {
        // Counts each held item down to zero, taking one from the profile per use: two eyes held
        // take two eyes and count kEyeItemsUsed twice.
        for (int& used = heldItems[orders.item]; used > 0; --used) {
            record->takeItem(orders.change);
            if (orders.item == kEyeItem) record->countOne(PlayerRecord::Tally::kEyeItemsUsed);
        }
    }
    // One at a time: each count reports the achievement it reaches.
    for (; heldObstaclesTapped > 0; --heldObstaclesTapped) record->countOne(PlayerRecord::Tally::kObstaclesTapped);
    for (; heldBoxesOpened > 0; --heldBoxesOpened) record->countOne(PlayerRecord::Tally::kBoxesOpened);
    // A quit's partial score is no best.
    if (playedToItsEnd) record->keepBonusScore(score);
    record->passWaypoint(0);
    record->save();
}

void BubblePlayState::onRecordChanged(int changeKind) {
    switch (changeKind) {
    case kRecordEyeItemsChanged: showItemCount(kEyeItem); break;
    case kRecordBroomItemsChanged: showItemCount(kBroomItem); break;
    case kRecordCoinsChanged: showCoins(); break;
    default: break;
    }
}

// Shows the profile's coins plus those held: 120 in the profile and 8 won show 128.
void BubblePlayState::showCoins() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (!coinLabel || !record) return;
    setLabelTextFitted(coinLabel, formatString("%d", record->coins + heldCoins).c_str(), coinLabel->centre, coinLabel->maxWidth,
                       coinLabel->baseScale);
}

void BubblePlayState::enableStateInput() {
    if (pauseMenu) pauseMenu->setTouchEnabled(true);
    // The item buttons follow running, so a module closing before the start or after the end
    // leaves them off.
    setItemButtonsEnabled(running);
}

void BubblePlayState::disableStateInput() {
    if (pauseMenu) pauseMenu->setTouchEnabled(false);
    setItemButtonsEnabled(false);
}

void BubblePlayState::setItemButtonsEnabled(bool enabled) {
    if (eyeButton) eyeButton->setEnabled(enabled);
    if (broomButton) broomButton->setEnabled(enabled);
}

void BubblePlayState::onEnter() {
    // The layer's own touch registration is not used: the state claims every touch first.
    engine2d::CCNode::onEnter();
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->addDelegate(this);
    // Priority 0 with swallowing: touchBegan sees touches ahead of lower-priority handlers, and a
    // touch it claims goes no further.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    // The shared speeds and flags are static and a previous round may have sped them up, so they
    // go back to their starts here.
    running = false;
    bubbleSpawnInterval = kStartSpawnInterval;
    bubbleRiseSpeed = kStartRiseSpeed;
    firstSpeedUpPending = true;
    secondSpeedUpPending = false;
}

void BubblePlayState::onExit() {
    if (PlayerRecord* record = PlayerRecord::sharedPlayerRecord()) record->removeDelegate(this);
    rotateModuleDimLayer(0);
    // Only the state's own handler: the next scene's layers keep theirs.
    engine2d::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    engine2d::CCNode::onExit();
}

}  // namespace Brivel
