// The result screen on the whole game: the story win and loss panels, the endless and
// coin-level panels, the counters paying into the profile, the buttons and the crowns.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/base/FileSource.h"
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SkillTable.h"
#include "game/foundation/UserDefaultKeys.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/NotifyAlert.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/LevelBarOnTheSheet.h"
#include "tests/game/screens/ShownPieces.h"
#include "tests/support/FileChangeWatch.h"
#include "tests/game/screens/FaceTaps.h"
#include "tests/support/ForwardingFileSource.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::kCoinLevelResult;
using Brivel::kEndlessResult;
using Brivel::kStoryResult;
using Brivel::PlayerRecord;
using Brivel::ResultLayer;
using testsupport::FileChangeWatch;

namespace {

class ResultLayerTest : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (launched()) prepareProfile();
    }

    // A player well into the first big level.
    static void prepareProfile() {
        PlayerRecord* record = profile();
        record->firstRun = false;
        record->character = 9;
        record->name = "Ada";
        record->level = 2;
        record->exp = 10;
        record->coins = 1000;
        record->bigLevel = 1;
        record->levelIndex = 4;
        record->runStars = 6;
        record->guideStep = Brivel::kInterfaceGuideDone;
        record->rebornItems = 2;
    }

    static PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }

    // The result granted and shown over the menu as the world's end of round does.
    ResultLayer* show(int kind, bool won, int exp, int coins, int extra) {
        Brivel::PendingResult result;
        result.kind = kind;
        result.won = won;
        result.exp = exp;
        result.coins = coins;
        result.extra = extra;
        CCDirector::sharedDirector()->replaceScene(ResultLayer::scene(Brivel::grantRoundResult(result)));
        frames(1);
        return ResultLayer::sCurrent;
    }

    // Frames until the counters stop; the number of frames they ran.
    int countToTheEnd(ResultLayer* result) {
        int counted = 0;
        while (result->isCounting() && counted < 100000) {
            frames(1);
            ++counted;
        }
        return counted;
    }

    std::string coinText(ResultLayer* result) const {
        return result->coinCounter() != nullptr ? result->coinCounter()->getStringValue() : std::string();
    }

    Brivel::AlertViewUI* topPrompt() const {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }

    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(1);
    }

    int sceneTag() const { return runningScene() != nullptr ? runningScene()->getTag() : -1; }
};

}  // namespace

TEST_F(ResultLayerTest, AThreeStarWinPlaysItsStarsThenPaysExactlyWhatItShows) {
    const float factor = profile()->tuning.expFactor;
    ResultLayer* result = show(kStoryResult, true, 40, 7, 2);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getTag(), ResultLayer::kWinTag);
    EXPECT_FALSE(result->areTouchesArmed());
    EXPECT_FALSE(result->isCounting());
    EXPECT_EQ(coinText(result), "1000");

    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    for (const char* star : {"Star1", "Star2", "Star3"}) {
        EXPECT_TRUE(isShown(findWidget(star)->getValidNode())) << star;
    }
    EXPECT_TRUE(result->isCounting());
    run(0.5);
    writePng("result-story-win");

    countToTheEnd(result);
    EXPECT_EQ(profile()->coins, 1007);
    EXPECT_EQ(coinText(result), "1007");
    // The experience went in when the screen opened; the bar only catches up.
    const int expected = static_cast<int>(10 + 40 * factor);
    EXPECT_EQ(profile()->exp, expected);
    EXPECT_EQ(ResultLayer::sExp, 0);
    EXPECT_EQ(ResultLayer::sCoins, 0);
}

TEST_F(ResultLayerTest, AOneStarWinShowsOnlyTheFirstStar) {
    ResultLayer* result = show(kStoryResult, true, 5, 5, 0);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    EXPECT_TRUE(isShown(findWidget("Star1")->getValidNode()));
    EXPECT_FALSE(isShown(findWidget("Star2")->getValidNode()));
    EXPECT_FALSE(isShown(findWidget("Star3")->getValidNode()));
}

TEST_F(ResultLayerTest, AWinWithAnImpossibleStarCountShowsNoStarAndGivesNothing) {
    const int exp = profile()->exp;
    ResultLayer* result = show(kStoryResult, true, 30, 40, 5);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    countToTheEnd(result);
    EXPECT_FALSE(isShown(findWidget("Star1")->getValidNode()));
    EXPECT_EQ(profile()->coins, 1000);
    EXPECT_EQ(profile()->exp, exp);
}

TEST_F(ResultLayerTest, ALossCountsFrameByFrameFromTheFirstFrame) {
    ResultLayer* result = show(kStoryResult, false, 5, 7, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getTag(), ResultLayer::kLossTag);
    EXPECT_TRUE(result->isCounting());
    EXPECT_TRUE(isShown(findWidget("FailPanel")->getRenderer()));
    EXPECT_FALSE(isShown(findWidget("WinPanel")->getRenderer()));

    ASSERT_TRUE(runUntil([] { return profile()->coins != 1000; }, 1.0));
    EXPECT_EQ(profile()->coins, 1005);
    EXPECT_EQ(ResultLayer::sExp, 2);
    EXPECT_EQ(coinText(result), "1005;2");
    frames(1);
    EXPECT_EQ(profile()->coins, 1007);
    EXPECT_EQ(ResultLayer::sExp, 0);
    frames(1);
    EXPECT_FALSE(result->isCounting());
    EXPECT_EQ(coinText(result), "1007");
    run(3.0);  // the notices and the writing have come and gone
    writePng("result-story-loss");
}

TEST_F(ResultLayerTest, LargeRewardsPayInLargerSteps) {
    ResultLayer* result = show(kEndlessResult, true, 0, 30000, 10);
    ASSERT_TRUE(runUntil([] { return profile()->coins != 1000; }, 1.0));
    EXPECT_EQ(profile()->coins, 1006);  // 5000 frames of 6 coins
    frames(1);
    EXPECT_EQ(profile()->coins, 1012);
    EXPECT_EQ(ResultLayer::sCoins, 30000 - 12);
    EXPECT_EQ(coinText(result), "1012;29988");
}

TEST_F(ResultLayerTest, LeavingALossForTheMenuAsksAndThenRestartsTheAdventure) {
    ResultLayer* result = show(kStoryResult, false, 0, 5, 0);
    run(0.5);
    tapWidget(result->menuButtonWidget());
    Brivel::AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->tag, Brivel::kPromptTagReturnToMenu);
    run(0.2);  // the prompt scaled in
    writePng("result-story-loss-menu-prompt");
    prompt->onConfirmClicked(nullptr);
    frames(2);
    EXPECT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    EXPECT_EQ(profile()->levelIndex, 1);
    EXPECT_EQ(profile()->runStars, 0);
    EXPECT_EQ(profile()->coins, 1005);  // the loss's coins are paid on the way out
}

// Left for the menu before its counters end, a won result stays kept with the coins still to
// come; the mode's next round shows it instead and pays the rest, and it stays kept until a
// continue records it.
TEST_F(ResultLayerTest, TheMenuAfterAWinKeepsWhatIsLeftForTheModesNextRound) {
    using Brivel::SavedRounds;
    const int played = getUserDefaultInteger(Brivel::kEndlessCountKey);
    ResultLayer* result = show(kEndlessResult, true, 0, 400, 12);
    frames(3);
    tapWidget(result->menuButtonWidget());
    frames(2);
    EXPECT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    EXPECT_GT(profile()->coins, 1000);
    EXPECT_LT(profile()->coins, 1400);
    ASSERT_TRUE(SavedRounds::keptResult(kEndlessResult));
    EXPECT_EQ(SavedRounds::keptResult(kEndlessResult)->coins, 1400 - profile()->coins);
    EXPECT_FALSE(SavedRounds::isWaiting(Brivel::kStoryMode));

    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kEndlessRound));
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 5.0));
    result = ResultLayer::sCurrent;
    EXPECT_EQ(ResultLayer::sExtra, 12);
    countToTheEnd(result);
    EXPECT_EQ(profile()->coins, 1400);
    EXPECT_EQ(getUserDefaultInteger(Brivel::kEndlessCountKey), played + 1) << "counted when first shown";
    EXPECT_TRUE(SavedRounds::isWaiting(Brivel::kEndlessMode)) << "kept until it is recorded";
    tapWidget(result->continueButtonWidget());  // Again
    EXPECT_FALSE(SavedRounds::isWaiting(Brivel::kEndlessMode));
    EXPECT_EQ(profile()->coins, 1400);
}

TEST_F(ResultLayerTest, RetryTakesOneRebornItemAndArmsTheRestartBonus) {
    ResultLayer* result = show(kStoryResult, false, 0, 5, 0);
    run(0.5);
    tapWidget(result->continueButtonWidget());
    EXPECT_EQ(profile()->rebornItems, 1);
    EXPECT_TRUE(profile()->isRebornBonusOwed());
    EXPECT_EQ(getUserDefaultString(Brivel::kIsNotFirstRebornKey), "1");
}

using ResultFaceTapsTest = screenstest::FaceTaps<ResultLayerTest>;

// Retry takes its Reborn item on a tap on what it draws, and never on a tap a few points beside it.
TEST_F(ResultFaceTapsTest, RetrySpendsOnlyOnItsFace) {
    ResultLayer* result = show(kStoryResult, false, 0, 5, 0);
    run(0.5);
    PlayerRecord* record = profile();
    read = [record] {
        return screenstest::Reading{record->rebornItems, record->isRebornBonusOwed() ? 1 : 0,
                                    static_cast<int>(Brivel::gModuleStack.size())};
    };
    extension::UIWidget* retry = result->continueButtonWidget();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(tapAroundAndOn({"retry", retry->getRenderer(), retry->getValidNode(), {-1, 1, 0}, 1}), 5);
}

TEST_F(ResultLayerTest, RetryWithoutRebornItemsStartsNoRound) {
    profile()->rebornItems = 0;
    ResultLayer* result = show(kStoryResult, false, 0, 5, 0);
    run(0.5);
    tapWidget(result->continueButtonWidget());
    EXPECT_EQ(ResultLayer::sCurrent, result);
    EXPECT_FALSE(profile()->isRebornBonusOwed());
}

TEST_F(ResultLayerTest, NextAfterAWinCountsTheStarsAndMovesToTheNextWaypoint) {
    ResultLayer* result = show(kStoryResult, true, 0, 5, 1);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    run(0.5);
    tapWidget(result->continueButtonWidget());
    EXPECT_EQ(profile()->runStars, 8);
    EXPECT_EQ(profile()->levelIndex, 5);
    EXPECT_EQ(profile()->coins, 1005);
    frames(2);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::GameMapScene*>(node) != nullptr; }), nullptr);
    EXPECT_EQ(ResultLayer::sCurrent, nullptr);
}

TEST_F(ResultLayerTest, TheEndlessPanelSetsANewRecordAndCountsItsResults) {
    profile()->endlessRecord = 20;
    const int played = getUserDefaultInteger(Brivel::kEndlessCountKey);
    ResultLayer* result = show(kEndlessResult, true, 0, 42, 42);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(profile()->endlessRecord, 42);
    EXPECT_EQ(getUserDefaultInteger(Brivel::kEndlessCountKey), played + 1);
    EXPECT_NE(findText("42"), nullptr);
    EXPECT_EQ(result->buildShareText(), "总共42个物件！Lumdra 2的无尽模式实在是太容易了！");
    run(0.5);
    writePng("result-endless");
    countToTheEnd(result);
    EXPECT_EQ(profile()->coins, 1042);
}

TEST_F(ResultLayerTest, AnEndlessResultEqualToTheRecordSetsNoRecord) {
    profile()->endlessRecord = 30;
    const int played = getUserDefaultInteger(Brivel::kEndlessCountKey);
    show(kEndlessResult, true, 0, 30, 30);
    EXPECT_EQ(profile()->endlessRecord, 30);
    show(kEndlessResult, true, 0, 0, 0);
    EXPECT_EQ(profile()->endlessRecord, 30);
    EXPECT_EQ(getUserDefaultInteger(Brivel::kEndlessCountKey), played + 2);
}

// A new best and the endless result it belongs to reach the disk in one save of the profile; the
// endless count, in a file of its own, comes after it.
TEST_F(ResultLayerTest, ANewEndlessBestIsSavedWithItsResult) {
    profile()->endlessRecord = 10;
    FileChangeWatch::arm({"player.rd", "userdefaults.json"}, 0);
    ResultLayer* result = show(kEndlessResult, true, 0, 50, 30);
    FileChangeWatch::disarm();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(FileChangeWatch::changedFiles(), (std::vector<std::string>{"player.rd", "userdefaults.json"}));
    profile()->load();  // what the disk holds
    EXPECT_EQ(profile()->endlessRecord, 30);
    ASSERT_TRUE(Brivel::SavedRounds::keptResult(kEndlessResult));
    EXPECT_EQ(Brivel::SavedRounds::keptResult(kEndlessResult)->coins, 50);
}

TEST_F(ResultLayerTest, TheCoinLevelPanelEndsItsCountingAndNextGoesOn) {
    ResultLayer* result = show(kCoinLevelResult, true, 0, 0, 240);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isCounting());
    run(0.5);
    writePng("result-coin-level");
    EXPECT_FALSE(result->isCounting());
    EXPECT_EQ(profile()->coins, 1000);
    tapWidget(result->continueButtonWidget());
    EXPECT_EQ(profile()->levelIndex, 5);
    EXPECT_EQ(profile()->runStars, 6);
}

// The stage clear is paid as it opens: with its crown, the move to the next big level and the
// big level's last result recorded, all in the one save.
TEST_F(ResultLayerTest, TheLastLevelOfABigLevelLeadsToTheStageClearAndItsCrown) {
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(profile()->bigLevel);
    ASSERT_NE(level, nullptr);
    const int last = static_cast<int>(level->waypoints.size()) - 1;
    profile()->levelIndex = last;
    profile()->runStars = 85;
    profile()->crowns[0] = Brivel::ResultLayer::kNoCrown;
    ResultLayer* result = show(kStoryResult, true, 0, 40, 0);
    ASSERT_TRUE(Brivel::SavedRounds::keptResult(kStoryResult));
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    tapWidget(result->continueButtonWidget());
    ASSERT_NE(dynamic_cast<Brivel::StageClearUI*>(Brivel::gModuleStack.back()), nullptr);
    EXPECT_FALSE(Brivel::SavedRounds::keptResult(kStoryResult));
    profile()->load();  // what the disk holds
    EXPECT_EQ(profile()->crowns[0], ResultLayer::kSilverCrown);
    EXPECT_EQ(profile()->bigLevel, 2);
    EXPECT_EQ(profile()->levelIndex, 1);
    EXPECT_FALSE(Brivel::SavedRounds::keptResult(kStoryResult));
}

// A result is kept from its showing, in the profile the background saves: the return from the
// background leaves it as it is.
TEST_F(ResultLayerTest, AResultIsKeptFromItsShowingAndTheBackgroundLeavesItSo) {
    using Brivel::SavedRounds;
    ResultLayer* result = show(kEndlessResult, true, 0, 30, 9);
    ASSERT_TRUE(runUntil([] { return profile()->coins != 1000; }, 1.0));
    frames(1);
    ASSERT_EQ(profile()->coins, 1010);
    ASSERT_TRUE(SavedRounds::keptResult(kEndlessResult));
    EXPECT_EQ(SavedRounds::keptResult(kEndlessResult)->coins, 20) << "what is still to come";
    CCApplication* application = CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    ASSERT_TRUE(SavedRounds::keptResult(kEndlessResult));
    EXPECT_EQ(SavedRounds::keptResult(kEndlessResult)->coins, 20);
    EXPECT_EQ(ResultLayer::sCurrent, result);
    countToTheEnd(result);
    EXPECT_EQ(profile()->coins, 1030);
}

// The process ends on a won result half counted; the next story round's set-up opens it again,
// and it pays only what it still owed, granting no experience twice.
TEST_F(ResultLayerTest, AKeptResultComesBackAfterARestartAndPaysOnlyWhatItHeld) {
    ResultLayer* result = show(kStoryResult, true, 200, 30, 1);
    ASSERT_TRUE(runUntil([] { return profile()->coins != 1000; }, 3.0));
    frames(1);  // 10 coins paid, 20 still to come
    ASSERT_EQ(profile()->coins, 1010);
    const int exp = profile()->exp;
    const int level = profile()->level;

    // The quit steps the counters a frame or two more: what they paid is no longer owed.
    GameStage::TearDown();
    launch();
    ASSERT_TRUE(Brivel::SavedRounds::keptResult(kStoryResult));
    EXPECT_EQ(profile()->coins + Brivel::SavedRounds::keptResult(kStoryResult)->coins, 1030);

    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 5.0));
    result = ResultLayer::sCurrent;
    EXPECT_TRUE(profile()->resultRestored);
    EXPECT_EQ(result->getTag(), ResultLayer::kWinTag);
    EXPECT_EQ(ResultLayer::sExtra, 1);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    countToTheEnd(result);
    EXPECT_EQ(profile()->coins, 1030);
    EXPECT_EQ(profile()->exp, exp);  // granted the first time already
    EXPECT_EQ(profile()->level, level);
    EXPECT_TRUE(Brivel::gModuleStack.empty());  // no rating prompt for a restored result
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    frames(2);
    EXPECT_FALSE(profile()->resultRestored);
}

TEST_F(ResultLayerTest, TheStoreGuideWaitsForATapThenPointsAtTheStoreButton) {
    profile()->levelIndex = 2;
    profile()->guideStep = Brivel::kShopGuideNext;
    ResultLayer* result = show(kStoryResult, true, 0, 5, 0);
    ASSERT_TRUE(result->isGuideTalkShown());
    EXPECT_FALSE(result->storeButtonWidget()->isTouchEnabled());
    EXPECT_FALSE(Brivel::gModuleBackKeyEnabled);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    writePng("result-story-guide");
    tapAnywhere();
    EXPECT_FALSE(result->isGuideTalkShown());
    EXPECT_TRUE(result->storeButtonWidget()->isTouchEnabled());
    EXPECT_FALSE(result->menuButtonWidget()->isTouchEnabled());
    ASSERT_NE(result->guidePointer(), nullptr);
    EXPECT_TRUE(result->guidePointer()->isVisible());
    run(0.5);
    writePng("result-story-guide-hand");
}

TEST_F(ResultLayerTest, TheGamblingButtonNeedsSpinsAndTheOnlineSwitch) {
    profile()->spins = 2;
    ResultLayer* result = show(kStoryResult, false, 0, 5, 0);
    ASSERT_NE(result->gamblingButtonMenu(), nullptr);
    EXPECT_FALSE(result->gamblingButtonMenu()->isVisible());
}

TEST_F(ResultLayerTest, NextBeforeTheBarCrossedALevelOpensTheLevelUpFirst) {
    // 10 + 300 passes the 280 of level 2 at once; the bar needs 90 frames for it.
    ResultLayer* result = show(kStoryResult, true, 300, 5, 0);
    EXPECT_EQ(profile()->level, 3);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    run(0.3);  // the buttons slide in; the bar is still short of the level
    ASSERT_FALSE(result->hasShownLevelUp());
    tapWidget(result->continueButtonWidget());
    EXPECT_TRUE(result->hasShownLevelUp());
    EXPECT_EQ(ResultLayer::sCurrent, result);
    // The level-up stands over the result until its Confirm.
    auto* levelUp = Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::LevelupUI*>(Brivel::gModuleStack.back());
    ASSERT_NE(levelUp, nullptr);
    tapWidget(levelUp->confirmButton);
    run(0.3);
    tapWidget(result->continueButtonWidget());
    frames(2);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::GameMapScene*>(node) != nullptr; }), nullptr);
}

// The level-up a result's experience owes is kept with it: a win left before its bar passed the
// level shows it on the main menu, once, and its reopening shows none.
TEST_F(ResultLayerTest, ALevelUpStillToComeWhenAWinIsLeftShowsOnTheMainMenuOnce) {
    const int coins = profile()->coins;
    ResultLayer* result = show(kStoryResult, true, 300, 5, 0);
    EXPECT_EQ(profile()->level, 3);
    EXPECT_EQ(profile()->levelUpsOwed(), 1);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    tapWidget(result->menuButtonWidget());  // Home, before the bar passed the level
    frames(2);
    ASSERT_EQ(sceneTag(), Brivel::MainMenuState::kTag);
    auto* levelUp = Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::LevelupUI*>(Brivel::gModuleStack.back());
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(profile()->levelUpsOwed(), 0);
    tapWidget(levelUp->confirmButton);
    run(0.3);
    EXPECT_TRUE(Brivel::gModuleStack.empty());

    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 5.0));
    result = ResultLayer::sCurrent;
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    countToTheEnd(result);
    tapWidget(result->continueButtonWidget());
    frames(2);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::GameMapScene*>(node) != nullptr; }), nullptr);
    EXPECT_EQ(profile()->level, 3);
    EXPECT_EQ(profile()->coins, coins + 5 + 3 * 20 + 100);  // the result's and level 3's reward, once
}

TEST_F(ResultLayerTest, TheRatingPromptFollowsTheCountersButNeverACoinLevel) {
    profile()->level = 3;
    const int lastRateDay = getUserDefaultInteger(Brivel::kLastRateDayKey);
    setUserDefaultInteger(Brivel::kLastRateDayKey, 400);  // a day ahead: the prompt is due
    ResultLayer* result = show(kCoinLevelResult, true, 0, 0, 50);
    run(0.3);
    EXPECT_FALSE(result->isCounting());
    EXPECT_EQ(topPrompt(), nullptr);

    result = show(kStoryResult, false, 0, 5, 0);
    run(0.3);
    EXPECT_FALSE(result->isCounting());
    Brivel::AlertViewUI* prompt = topPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->tag, Brivel::kPromptTagRateGame);
    EXPECT_EQ(Brivel::gTopModuleMode, Brivel::kModuleModeStacking);
    setUserDefaultInteger(Brivel::kLastRateDayKey, lastRateDay);
}

TEST_F(ResultLayerTest, AMissionFinishedInTheRoundIsShownWhenTheStarsEnd) {
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    ASSERT_NE(missions, nullptr);
    const Brivel::MissionInfo* mission = missions->findMissionInfo(Brivel::missionIdOf(Brivel::kObstaclesMission));
    ASSERT_NE(mission, nullptr);
    missions->addActiveMission(*mission);
    const int target = mission->ParamFlag == 1 ? 1000000 : -1000000;
    ASSERT_TRUE(missions->checkMission(Brivel::kObstaclesMission, target));

    ResultLayer* result = show(kStoryResult, true, 0, 5, 1);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    auto* board = dynamic_cast<Brivel::MissionFrame*>(
        findNode([](CCNode* node) { return dynamic_cast<Brivel::MissionFrame*>(node) != nullptr; }));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->delegate, result);
    EXPECT_FALSE(result->continueButtonWidget()->isTouchEnabled());
    run(0.5);
    writePng("result-story-win-mission");
    result->onMissionFrameClosed();
    EXPECT_TRUE(result->continueButtonWidget()->isTouchEnabled());
    EXPECT_EQ(findNode([](CCNode* node) { return dynamic_cast<Brivel::MissionFrame*>(node) != nullptr; }), nullptr);
}

namespace {

// The pack's files as the platform reads them, but for one UI file: missing, or damaged (text
// that parses as no UI file). Installed over the platform's source while it lives.
class AlteredUiFile : public testsupport::ForwardingFileSource {
public:
    AlteredUiFile(std::string name, std::optional<std::string> bytes)
        : name_(std::move(name)), bytes_(std::move(bytes)) {
        sAltered = this;
        platform_ = FileSource::install(&altered);
        forwardTo(platform_);
    }
    ~AlteredUiFile() override {
        FileSource::install(platform_);
        sAltered = nullptr;
    }
    AlteredUiFile(const AlteredUiFile&) = delete;
    AlteredUiFile& operator=(const AlteredUiFile&) = delete;

    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) override {
        if (name == nullptr || name_ != name) return forwarded()->getFileData(name, mode, size);
        if (size != nullptr) *size = 0;
        if (!bytes_) return nullptr;
        auto* copy = new unsigned char[bytes_->size()];
        std::copy(bytes_->begin(), bytes_->end(), copy);
        if (size != nullptr) *size = static_cast<unsigned long>(bytes_->size());
        return copy;
    }
    BackgroundRead backgroundReader(const char* name) override {
        if (name != nullptr && name_ == name) return FileSource::backgroundReader(name);
        return forwarded()->backgroundReader(name);
    }

private:
    static FileSource* altered() { return sAltered; }

    static inline AlteredUiFile* sAltered = nullptr;
    std::string name_;
    std::optional<std::string> bytes_;  // none: missing
    Provider platform_ = nullptr;
};

}  // namespace

// A pack whose result UI file is missing or damaged still opens the story result with no panel,
// counts it to its end and pays it; what the missing panel could not hold is not read again.
TEST_F(ResultLayerTest, WithoutItsUiFileAResultCountsToItsEndAndPays) {
    const std::optional<std::string> files[] = {std::nullopt, std::string("{\"widgetTree\": {\"classname\": \"Pa")};
    for (const std::optional<std::string>& file : files) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(std::string(file ? "damaged" : "missing") + (won ? ", a win" : ", a loss"));
            const AlteredUiFile altered("UI/ResultUI.ExportJson", file);
            const int coins = profile()->coins;
            ResultLayer* result = show(kStoryResult, won, 10, 5, won ? 2 : 0);
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(findWidget("WinPanel"), nullptr);
            ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed() && result->isCounting(); }, 3.0));
            countToTheEnd(result);
            frames(2);
            EXPECT_FALSE(result->isCounting());
            EXPECT_EQ(ResultLayer::sCurrent, result);
            EXPECT_EQ(profile()->coins, coins + 5);
        }
    }
}

TEST(ResultCrowns, CrownsOnlyRise) {
    struct Case {
        int stars;
        int held;
        int expected;
    };
    const Case cases[] = {
        {39, ResultLayer::kNoCrown, ResultLayer::kNoCrown},
        {39, ResultLayer::kSilverCrown, ResultLayer::kSilverCrown},
        {40, ResultLayer::kNoCrown, ResultLayer::kCopperCrown},
        {79, ResultLayer::kNoCrown, ResultLayer::kCopperCrown},
        {79, ResultLayer::kSilverCrown, ResultLayer::kSilverCrown},
        {79, ResultLayer::kGoldCrown, ResultLayer::kGoldCrown},
        {80, ResultLayer::kCopperCrown, ResultLayer::kSilverCrown},
        {80, ResultLayer::kGoldCrown, ResultLayer::kGoldCrown},
        {110, ResultLayer::kSilverCrown, ResultLayer::kGoldCrown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultLayer::crownAfterStageClear(c.stars, c.held), c.expected) << c.stars << " stars, held " << c.held;
    }
}

namespace {

// The panels on every device class.
class ResultLayerDeviceTest : public screenstest::LevelBarOnTheSheet<ResultLayerTest>,
                              public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        autoLaunch = false;
        options = {"--device", GetParam()};
        ResultLayerTest::SetUp();
    }

    screenstest::ShownScreen shownScreen() const {
        return screenstest::ShownScreen(runningScene(), designSize(), [](CCNode*) { return false; });
    }
    // Every animation's picture stands whole in the window or out of it, at four moments of a
    // second (a rabbit turning its head): none peeks in at an edge.
    void expectNoAnimationCutByTheWindow() {
        const CCRect window(0, 0, designSize().width, designSize().height);
        for (int moment = 0; moment < 4; ++moment) {
            const screenstest::ShownScreen shown = shownScreen();
            for (const screenstest::ShownPiece& piece : shown.pieces()) {
                if (piece.kind != screenstest::ShownPiece::kBone) continue;
                const CCRect seen = screenstest::boxWithin(piece.box, window);
                if (seen.size.width < 2 || seen.size.height < 2) continue;  // a transparent rim's sliver
                EXPECT_TRUE(boxInside(piece.box, window, 1))
                    << shown.nameOf(piece) << " of " << static_cast<extension::CCArmature*>(piece.holder)->getName()
                    << " at " << screenstest::describeBox(piece.box) << " is cut by the window's edge";
            }
            run(0.25);
        }
    }

    // The loss's word on its way down, at rest and leaving, frame by frame to its movement's end:
    // no text under it, at rest whole in the window, and the panel's title back after it.
    void expectTheLossWordClearOfEveryText() {
        auto* word = static_cast<extension::CCArmature*>(findNode([](CCNode* node) {
            auto* armature = dynamic_cast<extension::CCArmature*>(node);
            return armature != nullptr && armature->getName() == "Ani_Miss_Writing";
        }));
        ASSERT_NE(word, nullptr);
        extension::UIWidget* title = findWidget("failTitle");
        ASSERT_NE(title, nullptr);
        const CCRect window(0, 0, designSize().width, designSize().height);
        int shownFrames = 0;
        CCRect last;
        for (int frame = 0; frame < 300 && !word->getAnimation()->getIsComplete(); ++frame) {
            const screenstest::ShownScreen shown = shownScreen();
            std::vector<CCRect> letters;
            for (const screenstest::ShownPiece& piece : shown.pieces()) {
                if (piece.holder == word && piece.box.size.width > 0) letters.push_back(piece.box);
            }
            for (const screenstest::ShownPiece& piece : shown.pieces()) {
                if (piece.kind != screenstest::ShownPiece::kLabel) continue;
                for (const CCRect& box : letters) {
                    EXPECT_FALSE(boxesOverlap(box, piece.box))
                        << "frame " << frame << ": the word at " << screenstest::describeBox(box) << " over "
                        << shown.nameOf(piece) << " at " << screenstest::describeBox(piece.box);
                }
            }
            if (!letters.empty()) {
                ++shownFrames;
                last = letters.front();
            }
            if (frame == 60) writePng(std::string("result-story-loss-word-") + GetParam());
            frames(1);
        }
        frames(1);
        EXPECT_TRUE(title->isVisible()) << "the title comes back once the word has gone";
        EXPECT_GT(shownFrames, 30);
        EXPECT_TRUE(boxInside(last, window)) << "at rest " << screenstest::describeBox(last);
    }
};

}  // namespace

// The panels on every device class: what the panel shows stays apart and inside what holds it,
// nothing peeks in at the window's edge.
TEST_P(ResultLayerDeviceTest, EveryPanelFitsTheScreen) {
    launch();
    prepareProfile();
    const std::string device = GetParam();
    ResultLayer* result = show(kStoryResult, true, 10, 5, 2);
    ASSERT_TRUE(runUntil([&] { return result->areTouchesArmed(); }, 3.0));
    run(3.5);
    writePng("result-story-win-" + device);
    expectTheLevelBarOnTheSheet("WinPanel");
    expectNoAnimationCutByTheWindow();

    show(kStoryResult, false, 0, 5, 0);
    expectTheLossWordClearOfEveryText();
    run(1.0);
    writePng("result-story-loss-" + device);
    expectTheLevelBarOnTheSheet("FailPanel");
    expectNoAnimationCutByTheWindow();

    result = show(kEndlessResult, true, 0, 12, 12);
    run(3.5);
    writePng("result-endless-" + device);
    const CCNode* tip = result->tipTextLabel();
    ASSERT_NE(tip, nullptr);
    const CCRect tipBox = boxOf(tip);
    for (const char* frame : {"frame_goldResult.png", "exp2.png"}) {
        ASSERT_NE(findPicture(frame), nullptr) << frame;
        EXPECT_FALSE(boxesOverlap(tipBox, boxOf(findPicture(frame))))
            << "the tip at " << screenstest::describeBox(tipBox) << " meets " << frame << " at "
            << screenstest::describeBox(boxOf(findPicture(frame)));
    }
    ASSERT_NE(findPicture("frame_bubble_accounts.png"), nullptr);
    EXPECT_TRUE(boxInside(tipBox, boxOf(findPicture("frame_bubble_accounts.png"))));
    expectNoAnimationCutByTheWindow();

    show(kCoinLevelResult, true, 0, 0, 80);
    run(0.5);
    writePng("result-coin-level-" + device);
    expectNoAnimationCutByTheWindow();
    EXPECT_NE(ResultLayer::sCurrent, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, ResultLayerDeviceTest, ::testing::Values("phone", "phone4", "tablet"));

namespace {

// The story panels with a skill enabled by the round, on every device class.
class ResultLayerSkillNoticeTest : public ResultLayerTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        autoLaunch = false;
        options = {"--device", GetParam()};
        ResultLayerTest::SetUp();
    }

    Brivel::NotifyAlert* notice() const {
        return dynamic_cast<Brivel::NotifyAlert*>(
            findNode([](CCNode* node) { return dynamic_cast<Brivel::NotifyAlert*>(node) != nullptr; }));
    }
};

}  // namespace

// "new skill enable!" comes in as a result opens and, while it stays, leaves in sight the
// panel's titles (the loss's "So close!", the rank title of both story panels, the endless and
// coin-level boards' titles), the stars, the tip on its paper, the coins and the main button,
// whatever HUD band the round left behind; then it leaves the window.
TEST_P(ResultLayerSkillNoticeTest, TheBannerRestsClearOfTheTitlesTheTipAndTheStars) {
    launch();
    prepareProfile();
    Brivel::kHudBandSize = CCSize(designSize().width, 40);  // as a round leaves it
    const CCRect window(0, 0, designSize().width, designSize().height);
    struct Case {
        int kind;
        bool won;
        const char* name;
        std::vector<std::string> widgets;   // of the result UI file
        std::vector<std::string> pictures;  // sprite frames of the code-built boards
    };
    const Case cases[] = {
        {kStoryResult, true, "story-win", {"winStarPlate", "Star1", "Star2", "Star3", "winTipPaper", "winCoinPlate"}, {}},
        {kStoryResult, false, "story-loss", {"failTitle", "failTipPaper", "failCoinPlate"}, {"exp2.png"}},
        {kEndlessResult, true, "endless", {}, {"frame_bubble_accounts.png"}},
        {kCoinLevelResult, true, "coin-level", {}, {"frame_goldResult_title.png", "frame_goldResult.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fifteen rounds won pass a skill's first gate.
        profile()->roundsWon = 0;
        Brivel::SkillTable::sharedTable()->refreshUnlockedLevels();
        profile()->roundsWon = 15;
        ResultLayer* result = show(c.kind, c.won, 0, 5, 2);
        Brivel::NotifyAlert* banner = notice();
        ASSERT_NE(banner, nullptr);
        run(1.5);  // at rest, the stars shown
        if (!c.won) {
            extension::UIWidget* title = findWidget("failTitle");
            ASSERT_NE(title, nullptr);
            ASSERT_TRUE(runUntil([title] { return title->isVisible(); }, 1.0)) << "the title back after its word";
        }
        const CCRect box = boxOf(banner->background);
        EXPECT_TRUE(boxInside(box, window));
        EXPECT_TRUE(boxInside(boxOf(banner->textLabel), box));
        std::vector<std::pair<std::string, CCNode*>> pieces = {{"tip", result->tipTextLabel()},
                                                               {"main button", result->continueButtonWidget()->getValidNode()}};
        if (c.kind == kStoryResult) pieces.emplace_back("rank title", findText(profile()->getOwnRankTitle()));
        for (const std::string& name : c.widgets) pieces.emplace_back(name, findWidget(name)->getValidNode());
        for (const std::string& name : c.pictures) pieces.emplace_back(name, findPicture(name));
        for (const auto& [name, node] : pieces) {
            ASSERT_NE(node, nullptr) << name;
            EXPECT_TRUE(isShown(node)) << name;
            EXPECT_FALSE(boxesOverlap(box, boxOf(node)))
                << "the banner (y " << box.getMinY() << "-" << box.getMaxY() << ") over the " << name << " (y "
                << boxOf(node).getMinY() << "-" << boxOf(node).getMaxY() << ")";
        }
        writePng(std::string("result-") + c.name + "-new-skill-" + GetParam());
        run(2.0);
        EXPECT_FALSE(boxesOverlap(boxOf(banner->background), window)) << "gone out of sight";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ResultLayerSkillNoticeTest, ::testing::Values("phone", "phone4", "tablet"));
