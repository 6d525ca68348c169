// The result screen's counters: the experience bar and the coins paid into the profile, frame
// by frame, and the level-up, stage-clear and rating prompts they lead to.

#include "engine/core/CCDirector.h"
#include "engine/extension/gui/UILoadingBar.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/StringFormat.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/RewardPrompts.h"
#include "game/platform/ShareBridge.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/common/LocalizedText.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/result/ResultLayerWidgets.h"
#include "game/ui/ModuleStack.h"

#include <algorithm>

namespace Brivel {

using namespace engine2d;

namespace {

float expNeeded(float level) { return static_cast<float>(PlayerRecord::expForLevel(static_cast<int>(level))); }

}  // namespace

void ResultLayer::update(float) {
    if (!counting) return;
    countExperience();
    countCoins();
}

void ResultLayer::countExperience() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    bool crossedLevel = false;
    if (sExp > 0) {
        const int d = std::min(expStep, sExp);
        sExp -= d;
        shownExp += static_cast<float>(d) * record->tuning.expFactor;
        for (float need = expNeeded(shownLevel); need > 0 && shownExp >= need; need = expNeeded(shownLevel)) {
            shownExp -= need;
            shownLevel += 1;
            crossedLevel = true;
        }
    }
    const float need = expNeeded(shownLevel);
    setShownExpBar(need > 0 ? shownExp / need * 100 : 0);
    if (crossedLevel && !levelUpShown) {
        rateAllowed = false;
        levelUpShown = true;
        showLevelUp();
    }
}

void ResultLayer::setShownExpBar(float percent) {
    extension::UILoadingBar* bar = nullptr;
    if (sKind == kEndlessResult) {
        bar = endlessExpBar;
    } else if (sKind == kStoryResult) {
        bar = sWon ? winExpBar : failExpBar;
    }
    if (bar != nullptr) bar->setPercent(static_cast<int>(percent));
}

// Every kind pays and ends here; a coin-level result has no coins of its own to pay (its coins
// reached the profile during the round), so its counting ends as soon as the bar is full.
void ResultLayer::countCoins() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (sCoins > 0) {
        const int c = std::min(coinStep, sCoins);
        sCoins -= c;
        payCoins(c);  // told once, when the counting ends
        setCounterText(coinLabel.get(), formatString("%d;%d", record->coins, sCoins));
        return;
    }
    setCounterText(coinLabel.get(), formatString("%d", record->coins));
    if (sExp <= 0) finishCounting();
}

void ResultLayer::payCoins(int coins) {
    if (sKept) {
        SavedRounds::payResult(sKind, coins);
    } else {
        PlayerRecord::sharedPlayerRecord()->creditCoins(coins);
    }
}

void ResultLayer::finishCounting() {
    counting = false;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->notifyDelegates(kRecordLevelChanged);
    record->notifyDelegates(kRecordExpChanged);
    record->notifyDelegates(kRecordCoinsChanged);
    if (sKind != kCoinLevelResult) maybePromptRating();
}

void ResultLayer::maybePromptRating() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record->resultRestored || !rateAllowed || !shouldPromptRate()) return;
    if (record->level < gOnlineConfig.RateLevel) return;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const std::string message =
        formatString(localizedText("%s,so glad to play with you,whould you take a moment to give us good reputation")
                         .c_str(),
                     record->name.c_str());
    auto* prompt = new AlertViewUI(this, nullptr, kPromptTagRateGame, CCPoint(window.width / 2, window.height / 2), 2,
                                   localizedText("Support").c_str(), message.c_str(), 20, "Rate", "Nope");
    showModule(prompt, kModuleModeStacking);
}

// Opens only for a level-up the profile owes: one a result left before its screen came is owed
// still, and the bar's own count may pass a level the profile's did not. The level-up pays it
// and saves.
void ResultLayer::showLevelUp() {
    if (PlayerRecord::sharedPlayerRecord()->levelUpsOwed() == 0) return;
    openLevelUpModule();
}

int ResultLayer::crownAfterStageClear(int starTotal, int entry) {
    const bool silverOrGold = entry == kSilverCrown || entry == kGoldCrown;
    if (starTotal >= 110) return kGoldCrown;
    if (starTotal >= 80) return entry == kGoldCrown ? entry : kSilverCrown;
    if (starTotal >= 40) return silverOrGold ? entry : kCopperCrown;
    return entry;
}

void ResultLayer::showStageClear() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int stars = record->runStars;
    const int bigLevel = std::clamp(record->bigLevel, 1, static_cast<int>(record->crowns.size()));
    const int crown = crownAfterStageClear(stars, record->crowns[static_cast<std::size_t>(bigLevel - 1)]);
    const int earned = stars >= 110 ? kGoldCrown : stars >= 80 ? kSilverCrown : stars >= 40 ? kCopperCrown : kNoCrown;
    if (earned != kNoCrown && crown == earned) {
        static constexpr const char* kCrownAchievements[] = {"grp.getCopperCrown", "grp.getSilverCrown",
                                                             "grp.getGoldCrown"};
        PlayerRecordManager::reportAchievement(kCrownAchievements[earned]);
    }
    record->keepCrown(bigLevel, crown);
    gModuleBackKeyEnabled = 0;
    if (record->bigLevel > kBigLevelCount) record->enterBigLevel(kBigLevelCount);
    // The clear pays as it opens and moves the story on: with the big level's last result
    // recorded, all of it reaches the disk in one save.
    openStageClearModule(stars);
    recordResult();
}

}  // namespace Brivel
