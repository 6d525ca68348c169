// The pause module on the whole game: a round started as the level map starts it, paused from
// the HUD's pause button, then continued, restarted, left with Save & Quit, and its fast buys.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/platform/sdl/CCApplication.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TipsTable.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/foundation/ObjectInfo.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/shop/ShopUI.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/FaceTaps.h"
#include "tests/game/screens/ReturningPlayer.h"
#include "tests/support/FileChangeWatch.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kEndlessMode;
using Brivel::kRoundPaused;
using Brivel::kRoundPlaying;
using Brivel::kStoryMode;
using Brivel::PauseUI;
using Brivel::PlayerRecord;

namespace {

class PauseUITest : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        screenstest::makeReturningPlayer(profile());
        frames(1);
    }

    static PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }
    static PauseUI* pause() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<PauseUI*>(Brivel::gModuleStack.back());
    }
    static Brivel::AlertViewUI* topPrompt() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }

    // A round of the type on screen and running, its loading count and talks tapped through.
    GameWorld* startRound(Brivel::RoundType roundType) {
        CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(roundType));
        run(2.1);
        GameWorld* world = GameWorld::currentWorld();
        if (world == nullptr) return nullptr;
        tapAnywhere();
        runUntil(
            [] {
                return GameWorld::currentWorld() != nullptr && GameWorld::currentWorld()->roundState == kRoundPlaying;
            },
            8.0);
        world = GameWorld::currentWorld();
        for (int line = 0; line < 20 && world->talkFrame != nullptr && world->talkFrame->isVisible(); ++line) {
            tapAnywhere();
        }
        frames(2);
        return world->roundState == kRoundPlaying ? world : nullptr;
    }

    // The HUD's pause button, tapped.
    void pauseFromTheHud(GameWorld* world) {
        ASSERT_NE(world->hud, nullptr);
        Brivel::BVMenu* menu = world->hud->getPauseMenu();
        ASSERT_NE(menu, nullptr);
        auto* button = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0));
        tap(button);
        run(0.4);
        ASSERT_NE(pause(), nullptr);
        EXPECT_EQ(world->roundState, kRoundPaused);
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }

    // Makes the round's next find its last: a target of the board, one object of it left and the
    // goal one target away. The object, scrolled onto the screen where its centre is its own.
    static Brivel::PlacedObject* lastFind(GameWorld* world) {
        for (Brivel::PlacedObject* object : world->placedObjects) {
            if (!world->isTargetObject(object) || object->sprite == nullptr) continue;
            const CCPoint at = object->sprite->getPosition();
            if (world->hitTestObjects(at) != object) continue;
            for (int slot = 0; slot < 3; ++slot) {
                const GameWorld::TargetSlot& target = world->targetSlots[static_cast<std::size_t>(slot)];
                if (target.count < 1 || object->record->firstTags.count(target.tag) == 0) continue;
                world->setTargetSlot(slot, target.tag, 1);
                world->targetGoal = world->targetsFound + 1;
                const float view = GameWorld::viewSize().width;
                world->boardScroll->setPosition(
                    CCPoint(std::clamp(view / 2 - at.x, view - world->fieldSize.width, 0.0f), 0.0f));
                return object;
            }
        }
        return nullptr;
    }

    void tapMenuItem(int index) {
        ASSERT_NE(pause()->menu, nullptr);
        tap(static_cast<CCNode*>(pause()->menu->getChildren()->objectAtIndex(static_cast<unsigned>(index))));
        run(0.3);
    }
};

}  // namespace

TEST_F(PauseUITest, ThePauseButtonOpensTheBoardAndItsCloseButtonResumes) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    pauseFromTheHud(world);
    EXPECT_EQ(pause()->getTag(), PauseUI::kNodeTag);
    EXPECT_EQ(std::string(pause()->coinsLabel->getStringValue()), std::to_string(profile()->coins));
    writePng("pause-module");
    tapWidget(pause()->closeButton);
    run(0.5);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    EXPECT_EQ(GameWorld::currentWorld(), world);
    EXPECT_EQ(world->roundState, kRoundPlaying);
}

// Found by the random-tap soak (seed 13): Restart tapped while the board scaled out after
// Continue raised a prompt that outlived the board, and its Cancel called the freed board.
TEST_F(PauseUITest, ABoardScalingOutAnswersNoButton) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    profile()->rebornItems = 1;
    pauseFromTheHud(world);
    PauseUI* board = pause();
    tapWidget(board->closeButton);
    ASSERT_TRUE(Brivel::gModuleStack.empty());
    ASSERT_NE(board->menu, nullptr);
    tap(static_cast<CCNode*>(board->menu->getChildren()->objectAtIndex(1)));  // Restart
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    run(0.5);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    EXPECT_EQ(world->roundState, kRoundPlaying);
    EXPECT_EQ(profile()->rebornItems, 1);
}

TEST_F(PauseUITest, TheBoardListsTheActiveMissionsBesideItsMissionsHeading) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
    ASSERT_NE(missions, nullptr);
    for (const Brivel::MissionInfo& mission : missions->templates()) {
        if (missions->getActiveMissions().size() == 3) break;
        missions->addActiveMission(mission);
    }
    ASSERT_EQ(missions->getActiveMissions().size(), 3u);
    pauseFromTheHud(world);
    // The lines stand on the board's right half, inside the board, from the top line down.
    CCNode* board = static_cast<CCNode*>(pause()->getChildren()->objectAtIndex(0));
    std::vector<CCLabelTTF*> lines;
    for (unsigned i = 0; i < board->getChildren()->count(); ++i) {
        if (auto* line = dynamic_cast<CCLabelTTF*>(board->getChildren()->objectAtIndex(i))) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i]->getPosition().y, 488.0f - 43.0f * static_cast<float>(i));
        const CCRect box = lines[i]->boundingBox();
        EXPECT_GE(box.getMinX(), board->getContentSize().width / 2 - 20);
        EXPECT_LE(box.getMaxX(), board->getContentSize().width);
    }
    writePng("pause-missions");
}

TEST_F(PauseUITest, TheBroomFastBuySpendsExactlyOneHundredCoinsThenPrompts) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    pauseFromTheHud(world);
    profile()->coins = 100;
    profile()->notifyDelegates(Brivel::kRecordCoinsChanged);
    const int brooms = profile()->broomItems;
    tapWidget(pause()->broomBuyButton);
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(profile()->broomItems, brooms + 1);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(200).empty());
    EXPECT_EQ(std::string(pause()->broomCountLabel->getStringValue()), std::to_string(brooms + 1));
    tapWidget(pause()->broomBuyButton);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagNotEnoughCoins);
    EXPECT_EQ(profile()->broomItems, brooms + 1);
    // Confirm leads to the shop's coin packs; closing it brings the board back.
    topPrompt()->onConfirmClicked(nullptr);
    run(0.4);
    ASSERT_EQ(Brivel::gModuleStack.back(), Brivel::ShopUI::existingShopUI());
    EXPECT_EQ(Brivel::ShopUI::existingShopUI()->selectedTab(), Brivel::ShopUI::kCoinTab);
    Brivel::ShopUI::existingShopUI()->onCloseClicked(nullptr);
    run(0.5);
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(world->roundState, kRoundPaused);
}

using PauseFaceTapsTest = screenstest::FaceTaps<PauseUITest>;

// The pause's four cards and the round's quick-buy board spend on a tap on what they draw, once,
// and never on a tap a few points beside it.
TEST_F(PauseFaceTapsTest, TheFastBuyCardsAndTheQuickBuyBoardSpendOnlyOnTheirFaces) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    PlayerRecord* record = profile();
    record->coins = 100000;
    record->notifyDelegates(Brivel::kRecordCoinsChanged);
    read = [record] {
        return screenstest::Reading{record->coins,      record->broomItems, record->eyeItems, record->rebornItems,
                                    record->clockItems, static_cast<int>(Brivel::gModuleStack.size())};
    };
    const auto bought = [](int item, std::size_t slot) {
        screenstest::Reading once(6, 0);
        once[0] = -PlayerRecord::itemPrice(item);
        once[slot] = 1;
        return once;
    };
    pauseFromTheHud(world);
    PauseUI* board = pause();
    int taps = 0;
    for (const auto& [name, card, item, slot] :
         {std::tuple{"broom", board->broomBuyButton, Brivel::kRecordBroomItemsChanged, 1},
          std::tuple{"eye", board->eyeBuyButton, Brivel::kRecordEyeItemsChanged, 2},
          std::tuple{"reborn", board->rebornBuyButton, Brivel::kRecordRebornItemsChanged, 3},
          std::tuple{"clock", board->clockBuyButton, Brivel::kRecordClockItemsChanged, 4}}) {
        ASSERT_NE(card, nullptr) << name;
        taps += tapAroundAndOn({name, card->getRenderer(), card->getValidNode(),
                                bought(item, static_cast<std::size_t>(slot))});
    }
    tapWidget(board->closeButton);
    run(0.5);
    ASSERT_EQ(world->roundState, kRoundPlaying);

    // The eye's board pops up over its button once the player has none left.
    Brivel::UINormalSkillButton* eye = world->hud->getItemButton(Brivel::kEyeItem);
    ASSERT_NE(eye, nullptr);
    Brivel::UIBuyBoardItem* quickBuy = eye->getBuyBoard();
    ASSERT_NE(quickBuy, nullptr);
    prepare = [this, record, eye, quickBuy] {
        record->eyeItems = 0;
        record->notifyDelegates(Brivel::kRecordEyeItemsChanged);
        run(0.1);  // a board closing goes
        if (quickBuy->getParent() == nullptr) tap(eye);
        run(0.3);
        ASSERT_TRUE(quickBuy->isVisible());
    };
    settle = [this] { run(0.1); };
    taps += tapAroundAndOn({"quick buy", quickBuy, quickBuy->getBoardPicture(),
                            bought(Brivel::kRecordEyeItemsChanged, 2)});
    EXPECT_EQ(taps, 40);
}

TEST_F(PauseUITest, RestartInAStoryRoundCostsOneRebornItemAfterTheConfirm) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    profile()->rebornItems = 1;
    pauseFromTheHud(world);
    tapMenuItem(1);  // Restart
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagRebornRestart);
    topPrompt()->onCancelClicked(nullptr);
    run(0.3);
    EXPECT_EQ(profile()->rebornItems, 1);
    ASSERT_NE(pause(), nullptr);
    tapMenuItem(1);
    ASSERT_NE(topPrompt(), nullptr);
    logLines.clear();  // the first round's lines
    // The item spent and the round left reach the disk in one save, at once: a kill after the
    // restart restarts nothing for free.
    testsupport::FileChangeWatch::arm({"player.rd"}, 0);
    topPrompt()->onConfirmClicked(nullptr);
    testsupport::FileChangeWatch::disarm();
    EXPECT_EQ(testsupport::FileChangeWatch::changes(), 1);
    EXPECT_FALSE(Brivel::SavedRounds::isWaiting(kStoryMode));
    run(0.5);
    EXPECT_EQ(profile()->rebornItems, 0);
    EXPECT_TRUE(runUntil([this] { return logged("the story round starts"); }, 3));  // the round starts anew
}

// The pause pressed while the winning find vanishes: the round is won under it. Its restart then
// leaves nothing and costs no Reborn item: the pause makes way for the win's talk, which the
// player taps through to the result.
namespace {

// A way of leaving the round from the pause: its menu item, and whether a prompt asks first.
struct LeavingTheRound {
    const char* name;
    int menuItem;
    bool confirms;  // the Reborn prompt
};

class PauseLeavingTest : public PauseUITest, public ::testing::WithParamInterface<LeavingTheRound> {};

}  // namespace

// A round won under the pause (the pause pressed in its winning find's vanish, its win talk
// keeping the pause on top) is neither restarted nor left: Restart costs no Reborn item, Save &
// Quit does not leave for the main menu; the pause makes way for the win's talk and result.
TEST_P(PauseLeavingTest, ARoundWonUnderThePauseIsNeitherRestartedNorLeft) {
    // The first big level's last waypoint: its boss, whose win has a talk.
    profile()->bigLevel = 1;
    const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(1);
    ASSERT_NE(level, nullptr);
    profile()->levelIndex = static_cast<int>(level->waypoints.size()) - 1;
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    profile()->rebornItems = 1;
    Brivel::PlacedObject* last = lastFind(world);
    ASSERT_NE(last, nullptr);
    CCPoint at = last->sprite->getPosition();
    tap(world->boardToScreen(at));
    tap(static_cast<CCNode*>(world->hud->getPauseMenu()->getChildren()->objectAtIndex(0)));
    run(0.5);
    ASSERT_NE(pause(), nullptr);
    ASSERT_EQ(world->roundState, Brivel::kRoundEnded) << "won under the pause";
    ASSERT_TRUE(world->talkFrame != nullptr && world->talkFrame->isVisible());

    tapMenuItem(GetParam().menuItem);
    if (GetParam().confirms) {
        ASSERT_NE(topPrompt(), nullptr);
        topPrompt()->onConfirmClicked(nullptr);
    }
    run(0.5);
    EXPECT_EQ(profile()->rebornItems, 1) << "nothing restarted, nothing paid";
    EXPECT_EQ(pause(), nullptr) << "the pause made way for the round's end";
    EXPECT_EQ(findNode([](CCNode* node) { return dynamic_cast<Brivel::MainMenuState*>(node) != nullptr; }), nullptr)
        << "not left for the main menu";
    ASSERT_EQ(GameWorld::currentWorld(), world);
    for (int line = 0; line < 20 && world->talkFrame != nullptr && world->talkFrame->isVisible(); ++line) {
        tapAnywhere();
    }
    EXPECT_TRUE(runUntil([] { return Brivel::ResultLayer::sCurrent != nullptr; }, 5.0)) << "the win's result";
    EXPECT_TRUE(Brivel::ResultLayer::sWon);
}

INSTANTIATE_TEST_SUITE_P(RestartAndSaveAndQuit, PauseLeavingTest,
                         ::testing::Values(LeavingTheRound{"Restart", 1, true}, LeavingTheRound{"SaveAndQuit", 2, false}),
                         [](const ::testing::TestParamInfo<LeavingTheRound>& param) { return param.param.name; });

TEST_F(PauseUITest, RestartWithoutRebornItemsOpensTheShopsItemTab) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    profile()->rebornItems = 0;
    pauseFromTheHud(world);
    tapMenuItem(1);
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagNoRebornItem);
    topPrompt()->onConfirmClicked(nullptr);
    run(0.4);
    Brivel::ShopUI* shop = Brivel::ShopUI::existingShopUI();
    ASSERT_EQ(Brivel::gModuleStack.back(), shop);
    EXPECT_EQ(shop->selectedTab(), Brivel::ShopUI::kItemTab);
    EXPECT_EQ(GameWorld::currentWorld(), world);
}

TEST_F(PauseUITest, RestartInTheEndlessRoundIsFreeAndAsksNothing) {
    GameWorld* world = startRound(Brivel::RoundType::kEndlessRound);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kEndlessMode);
    profile()->rebornItems = 2;
    pauseFromTheHud(world);
    logLines.clear();  // the first round's lines
    tapMenuItem(1);
    run(0.5);
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_EQ(profile()->rebornItems, 2);
    EXPECT_TRUE(runUntil([this] { return logged("the endless round starts"); }, 3));  // a new endless round
}

TEST_F(PauseUITest, SaveAndQuitKeepsTheRoundAndReturnsToTheMainMenu) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(Brivel::SavedRounds::isWaiting(kStoryMode));
    pauseFromTheHud(world);
    tapMenuItem(2);  // Save & Quit
    run(0.5);
    EXPECT_TRUE(Brivel::SavedRounds::isWaiting(kStoryMode));
    EXPECT_EQ(GameWorld::currentWorld(), nullptr);
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::MainMenuState*>(node) != nullptr; }), nullptr);
}

// The application leaves the screen in the frame of Save & Quit, while the round's scene still
// waits to go: the round the player saved is still there after the return.
TEST_F(PauseUITest, ARoundSavedAndQuitJustBeforeTheBackgroundStaysSaved) {
    GameWorld* world = startRound(Brivel::RoundType::kStoryRound);
    ASSERT_NE(world, nullptr);
    pauseFromTheHud(world);
    pause()->onSaveQuitClicked(nullptr);  // the button's release, the frame not yet drawn
    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    run(0.5);
    EXPECT_TRUE(Brivel::SavedRounds::isWaiting(kStoryMode));
    EXPECT_EQ(GameWorld::currentWorld(), nullptr);
}

namespace {

// A story round of the Fairy Tale kept by Save & Quit and opened again, on each device.
class PauseUIDeviceTest : public PauseUITest, public ::testing::WithParamInterface<const char*> {
protected:
    PauseUIDeviceTest() { options = {"--device", GetParam()}; }

    // The story round's scene, on its loading layer while the level is set up.
    static Brivel::GameLoadingLayer* openStoryRound() {
        CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
        return GameWorld::currentWorld() != nullptr ? GameWorld::currentWorld()->loadingLayer : nullptr;
    }
    // The loading hint: the label showing one of the tips.
    static CCNode* hintOf(Brivel::GameLoadingLayer* layer) {
        const std::vector<std::string>& tips = Brivel::TipsTable::sharedTable()->tips();
        CCNode* content = layer->getLoadingContent();
        CCArray* children = content != nullptr ? content->getChildren() : nullptr;
        for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
            auto* label = dynamic_cast<CCLabelTTF*>(children->objectAtIndex(i));
            if (label != nullptr && std::find(tips.begin(), tips.end(), label->getString()) != tips.end()) return label;
        }
        return nullptr;
    }
    // The box of the Fairy Tale picture's three toadstools (drawn between 60 and 920 across and
    // 556 and 690 down its 1024 x 768), as the loading layer stretches the picture.
    static CCRect toadstoolsOf(Brivel::GameLoadingLayer* layer) {
        CCNode* background = layer->getChildByTag(0);
        if (background == nullptr) return CCRect();
        const CCSize size = background->getContentSize();
        const CCPoint low = background->convertToWorldSpace(
            CCPoint(size.width * 60 / 1024, size.height * (1 - 690.0f / 768)));
        const CCPoint high = background->convertToWorldSpace(
            CCPoint(size.width * 920 / 1024, size.height * (1 - 556.0f / 768)));
        return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

}  // namespace

// The hint of a resumed round's loading sits where a fresh round's does: clear of the toadstools.
TEST_P(PauseUIDeviceTest, AResumedRoundsLoadingHintSitsWhereAFreshRoundsDoesClearOfTheToadstools) {
    profile()->bigLevel = 1;
    Brivel::GameLoadingLayer* fresh = openStoryRound();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->getTheme(), 1);
    run(0.5);
    CCNode* hint = hintOf(fresh);
    ASSERT_NE(hint, nullptr);
    const CCRect freshHint = boxOf(hint);
    const CCRect toadstools = toadstoolsOf(fresh);
    ASSERT_GT(toadstools.size.height, 0.0f);
    EXPECT_FALSE(boxesOverlap(freshHint, toadstools))
        << "hint y " << freshHint.getMinY() << "-" << freshHint.getMaxY() << ", toadstools y " << toadstools.getMinY()
        << "-" << toadstools.getMaxY();
    writePng(std::string("round-loading-fresh-") + GetParam());

    run(1.6);
    tapAnywhere();
    ASSERT_TRUE(runUntil(
        [] { return GameWorld::currentWorld() != nullptr && GameWorld::currentWorld()->roundState == kRoundPlaying; },
        8.0));
    GameWorld* world = GameWorld::currentWorld();
    for (int line = 0; line < 20 && world->talkFrame != nullptr && world->talkFrame->isVisible(); ++line) tapAnywhere();
    run(3.0);
    pauseFromTheHud(world);
    const float keptClock = world->timeLeft;
    tapMenuItem(2);  // Save & Quit
    run(0.5);
    ASSERT_TRUE(Brivel::SavedRounds::isWaiting(kStoryMode));

    Brivel::GameLoadingLayer* resumed = openStoryRound();
    ASSERT_NE(resumed, nullptr);
    run(0.5);
    hint = hintOf(resumed);
    ASSERT_NE(hint, nullptr);
    const CCRect resumedHint = boxOf(hint);
    EXPECT_FALSE(boxesOverlap(resumedHint, toadstoolsOf(resumed)))
        << "hint y " << resumedHint.getMinY() << "-" << resumedHint.getMaxY();
    EXPECT_NEAR(resumedHint.getMaxY(), freshHint.getMaxY(), 0.5f);  // each tip its own height, under one line
    EXPECT_TRUE(boxInside(resumedHint, CCRect(0, 0, designSize().width, designSize().height)));
    writePng(std::string("round-loading-resumed-") + GetParam());
    run(1.6);
    EXPECT_NEAR(GameWorld::currentWorld()->timeLeft, keptClock, 0.5f) << "the kept round resumed";
}

INSTANTIATE_TEST_SUITE_P(Devices, PauseUIDeviceTest, ::testing::Values("phone", "phone4", "tablet"));
