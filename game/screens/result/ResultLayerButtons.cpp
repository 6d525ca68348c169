// What the result screen's buttons, prompts and mission board do.

#include "engine/core/CCDirector.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/LayoutConstants.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/platform/AnalyticsBridge.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/common/SharePicture.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UISounds.h"

#include <iterator>

namespace Brivel {

using namespace engine2d;

namespace {

constexpr const char* kShareLabel = "end_view";
constexpr int kShareRewardKind = 2;
constexpr float kShopItemListScroll = 230;

void playClick() { SoundManager::sharedSoundManager()->playEffect(kSoundButton); }

// Locale keys of the big levels' names; 0 is the endless mode.
constexpr const char* kBigLevelNameKeys[] = {"Endless Mode",      "Fairy Tale",  "Fantasy Drift",
                                             "Space Odyssey",     "Enthusiasm desert", "City Desire",
                                             "Enchanted Forest", "Wild West"};

}  // namespace

// The counters end: what they had still to pay is paid at once.
void ResultLayer::settleCounters() {
    // Stopping the counters first keeps update from paying again. Any coins still counting go
    // through payCoins, so they go into a kept result or are credited directly. For example,
    // sCoins 12 pays 12 at once, and the coin change is announced once. Experience is not paid
    // here because it is already the profile's.
    counting = false;
    if (sCoins > 0) {
        payCoins(sCoins);
        PlayerRecord::sharedPlayerRecord()->notifyDelegates(kRecordCoinsChanged);
    }
    // Both are zeroed so a second call pays nothing. onNextClicked settles and then recordResult
    // settles again, and the second call finds sCoins at 0.
    sCoins = 0;
    sExp = 0;
}

void ResultLayer::recordResult() {
    // Settling has to come before sKept is cleared, so that payCoins still sends the owed coins to
    // the kept result before payOffResult ends it. Everything then reaches the disk in the single
    // save.
    settleCounters();
    if (sKept) SavedRounds::payOffResult(sKind);
    sKept = false;
    PlayerRecord::sharedPlayerRecord()->save();
}

void ResultLayer::onNextClicked(CCObject*) {
    // This handles the tutorial, a level-up the profile still owes, the level map, or the stage
    // clear, in that order.
    counting = false;
    playClick();
    if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) {
        recordResult();
        takeDown();
        showBigLevelSelect();
        return;
    }
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The first press only opens the level-up and redraws the bar from the profile, then returns.
    // For example, exp 30 of 120 needed shows 25 percent. A later press carries on past this
    // branch because levelUpShown is now set.
    if (record->levelUpsOwed() > 0 && !levelUpShown) {
        showLevelUp();
        record->notifyDelegates(kRecordLevelChanged);
        record->notifyDelegates(kRecordExpChanged);
        levelUpShown = true;
        shownExp = static_cast<float>(record->exp);
        shownLevel = static_cast<float>(record->level);
        setShownExpBar(shownExp / static_cast<float>(PlayerRecord::expForLevel(record->level)) * 100);
        return;
    }
    settleCounters();
    const LevelTable* table = LevelTable::sharedTable();
    const LevelInfo* level = table != nullptr ? table->findLevel(record->bigLevel) : nullptr;
    // The map is shown while waypoints remain after levelIndex. With 5 waypoints, levelIndex 3
    // goes to the map and levelIndex 4, the last one, goes to the stage clear.
    if (level != nullptr && record->levelIndex < static_cast<int>(level->waypoints.size()) - 1) {
        // The waypoint passed and the result no longer kept, in one save.
        if (sWon && sKind != kEndlessResult) record->passWaypoint(sKind == kStoryResult ? sExtra + 1 : 0);
        recordResult();
        takeDown();
        showLevelMap();
        return;
    }
    // The back key is shut here. showStageClear records the result itself.
    backKeyAllowed = false;
    showStageClear();
}

void ResultLayer::showReturnToMenuPrompt(int fontSize) {
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    auto* prompt = new AlertViewUI(
        this, nullptr, kPromptTagReturnToMenu, CCPoint(window.width / 2, window.height / 2), 2,
        localizedText("Notice").c_str(),
        localizedText("If you return to menu,your adventure will restart. If you want to continue your game, use "
                      "Reborn item in this UI.Are you sure return to menu?")
            .c_str(),
        fontSize, "Confirm", "Cancel");
    // Confirming this prompt is handled in alertConfirmed under kPromptTagReturnToMenu.
    showModule(prompt, kModuleModeReplacing);
}

// A won result stays kept, with what its counters have still to pay, for the next round of its
// mode to show it again: the profile is saved with what they have paid. One that is not kept
// (the tutorial's) is paid now.
void ResultLayer::leaveAfterWin() {
    counting = false;
    if (sKept) {
        PlayerRecord::sharedPlayerRecord()->save();
    } else {
        settleCounters();
    }
    // The screen is taken down before the scene is replaced.
    takeDown();
    showMainMenu();
}

void ResultLayer::onMenuClicked(CCObject*) {
    playClick();
    counting = false;
    // Only a lost story round asks first, because confirming restarts the run.
    if (sKind == kStoryResult && !sWon) {
        showReturnToMenuPrompt(20);
        return;
    }
    leaveAfterWin();
}

void ResultLayer::alertConfirmed(void*, int tag) {
    if (tag == kPromptTagReturnToMenu) {
        PlayerRecordManager::reportAchievement("grp.FailWithoutNoRetry");
        // The run restarts before recordResult so that the restart and the payout share one save.
        PlayerRecord::sharedPlayerRecord()->restartRun();
        recordResult();
        takeDown();
        showMainMenu();
    } else if (tag == kPromptTagRateGame) {
        rateAppNow(SdkGlue::shared());
    }
}

// Cancelling only closes the prompt, and the result stays on screen.
void ResultLayer::alertCancelled(void*, int) {}

void ResultLayer::onRetryClicked(CCObject*) {
    // The achievement is reported once per device, on the first retry; after that the key reads
    // "1".
    if (getUserDefaultString(kIsNotFirstRebornKey) != "1") {
        PlayerRecordManager::reportAchievement("grp.fristRetry");
        setUserDefaultString(kIsNotFirstRebornKey, "1");
    }
    playClick();
    logEventWithLabel("Restart_Level", kShareLabel, 1);
    playClick();
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // With no reborn item the shop opens and nothing is recorded, so the result stays on show.
    if (record->rebornItems <= 0) {
        openShop(true, kShopItemListScroll, false);
        return;
    }
    // The saved story round is dropped and one reborn item is spent. The bonus is granted and
    // saved together with the result before the new story round starts.
    SavedRounds::dropRound(kStoryMode);
    record->takeItem(kRecordRebornItemsChanged);
    record->notifyDelegates(kRecordRebornItemsChanged);
    record->grantRebornBonus();
    recordResult();
    takeDown();
    showRound(RoundType::kStoryRound);
}

void ResultLayer::onAgainClicked(CCObject*) {
    // Dropping the saved endless round makes the new run start fresh. recordResult still pays
    // whatever this result owed.
    SavedRounds::dropRound(kEndlessMode);
    playClick();
    recordResult();
    takeDown();
    showRound(RoundType::kEndlessRound);
}

void ResultLayer::onStoreClicked(CCObject*) {
    playClick();
    if (storeButton) storeButton->setWidgetZOrder(1);
    // The pointer is cleared so guidePointer reports none and the hand is not removed twice.
    if (guideHand != nullptr) {
        guideHand->removeFromParentAndCleanup(true);
        guideHand = nullptr;
    }
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // The last argument is true only at levelIndex 2 while guideStep is kShopGuideNext.
    openShop(false, 0, record->levelIndex == 2 && record->guideStep == kShopGuideNext);
    logEventWithLabel("Enter_Store", kShareLabel, 1);
}

void ResultLayer::onPlayerClicked(CCObject*) {
    playClick();
    if (playerButton) {
        playerButton->removeAllChildrenAndCleanUp(true);
        playerButton->setWidgetZOrder(1);
    }
    if (guideHand != nullptr) {
        guideHand->removeFromParentAndCleanup(true);
        guideHand = nullptr;
    }
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    PanelGuide guide = kNoPanelGuide;
    // The skill guide applies at levelIndex 3 and the hero guide at 10, each only at its own guide
    // step. Otherwise the panel opens with no guide.
    if (record->levelIndex == 3 && record->guideStep == kSkillGuideNext) guide = kSkillPanelGuide;
    if (record->levelIndex == 10 && record->guideStep == kHeroGuideNext) guide = kHeroPanelGuide;
    openPlayerPanel(guide);
    logEventWithLabel("enter_player_view", kShareLabel, 1);
}

void ResultLayer::onShareClicked(CCObject*) {
    playClick();
    shareGame(buildShareText().c_str(), LayoutConstants::storeUrl.c_str(), kSharePicture, kShareRewardKind);
    logEventWithLabel("ShareClick", kShareLabel, 1);
}

void ResultLayer::onGamblingClicked(CCObject*) {
    // Input stays off while the gambling screen, which is handed this layer, is open.
    disableStateInput();
    openGamblingScreen(this);
}

std::string ResultLayer::getShareLevelName() const {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int bigLevel = record->bigLevel;
    // A big level outside the key table falls back to an empty key. The name is the localized key
    // followed by levelIndex, so bigLevel 2 with levelIndex 7 gives the localized "Fantasy Drift"
    // then 7.
    const char* title = bigLevel >= 0 && bigLevel < static_cast<int>(std::size(kBigLevelNameKeys))
                            ? kBigLevelNameKeys[bigLevel]
                            : "";
    return formatString("%s%d", localizedText(title).c_str(), record->levelIndex);
}

std::string ResultLayer::buildShareText() const {
    // Coin-level and endless texts quote sExtra. Story texts split into lost, tutorial and won. An
    // unknown kind gives an empty string.
    switch (sKind) {
    case kCoinLevelResult: return formatString("%d个金币！谁还能在金币关卡中比我更高？", sExtra);
    case kEndlessResult: return formatString("总共%d个物件！Lumdra 2的无尽模式实在是太容易了！", sExtra);
    case kStoryResult:
        if (!sWon) return formatString("又是一个坑爹的物件！就差那么一点就能通过%s关了！", getShareLevelName().c_str());
        if (GuideStepManager::sharedGuideStepManager()->isGuideActive()) {
            return "听完精彩的Lumdra讲座，我终于出师了！大家有什么不懂的都去看新手教学吧！";
        }
        return formatString("都说Lumdra 2很难？看我轻松通过%s关！", getShareLevelName().c_str());
    default: return std::string();
    }
}

void ResultLayer::showFinishedMission() {
    MissionManager* missions = MissionManager::sharedManager();
    // Without a mission manager the id is -1 and nothing opens. Each call pops at most one
    // finished mission.
    const int id = missions != nullptr ? missions->popFinishedMission() : -1;
    if (id == -1) return;
    disableStateInput();
    missionFrame = MissionFrame::create(id, true);
    if (missionFrame == nullptr) return;
    // As delegate, this layer hears the frame's close through onMissionFrameClosed.
    missionFrame->delegate = this;
    addChild(missionFrame, 10);
    missionFrame->playStamp();
}

void ResultLayer::onMissionFrameClosed() {
    // Input that showFinishedMission turned off is turned back on. The frame is removed and its
    // pointer cleared so no stale frame is used again.
    enableStateInput();
    if (missionFrame != nullptr) {
        missionFrame->removeFromParentAndCleanup(true);
        missionFrame = nullptr;
    }
}

}  // namespace Brivel
