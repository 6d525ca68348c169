// The two-player versus round on the whole game: reached from the main menu's versus panel by
// taps, played to each of its three ends (a tie, a win on points, a give-up from the pause), with
// the versus pause's purchases and the versus result's counting, rematch and quit, and a skill
// released just before a pause.

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/platform/sdl/EAGLView.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/UIBossSkillButton.h"
#include "game/play/hud/UIBuyBoardItem.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/versus/DoubleGameFrame.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/versus/PlayerNameFrame.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/MutiResultUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/FaceTaps.h"
#include "tests/game/screens/LocalizedKey.h"
#include "tests/game/screens/ShownPieces.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/GameStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::DoubleGameState;
using Brivel::DoublePlayData;
using Brivel::DoublePlayWorld;
using Brivel::kRoundPaused;
using Brivel::kRoundPlaying;
using Brivel::MutiPauseUI;
using Brivel::MutiResultUI;
using Brivel::PlayerRecord;
using Brivel::UIBossSkillButton;
using screenstest::localized;

namespace {

CCNode* findBelow(CCNode* node, const std::function<bool(CCNode*)>& match) {
    if (node == nullptr) return nullptr;
    if (match(node)) return node;
    CCArray* children = node->getChildren();
    if (children == nullptr) return nullptr;
    for (CCObject* child : *children) {
        if (CCNode* found = findBelow(static_cast<CCNode*>(child), match)) return found;
    }
    return nullptr;
}

// The panel's button facing the way asked: "continue" is drawn as is, "Quit" mirrored.
Brivel::MyUIButton* panelButton(MutiResultUI* panel, bool mirrored) {
    auto* layer = static_cast<extension::UILayer*>(
        findBelow(panel, [](CCNode* node) { return dynamic_cast<extension::UILayer*>(node) != nullptr; }));
    if (layer == nullptr || layer->getRootWidget() == nullptr) return nullptr;
    CCArray* widgets = layer->getRootWidget()->getChildren();
    if (widgets == nullptr) return nullptr;
    for (CCObject* widget : *widgets) {
        auto* button = dynamic_cast<Brivel::MyUIButton*>(widget);
        if (button != nullptr && button->isFlipX() == mirrored) return button;
    }
    return nullptr;
}

class VersusRoundTest : public testsupport::GameStage {
protected:
    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        services.install(testsupport::CallRecorder::kServices);  // over the game's own
        PlayerRecord* record = profile();
        record->firstRun = false;
        record->character = 9;
        record->name = "Ada";
        record->guideStep = Brivel::kInterfaceGuideDone;
        frames(1);
    }
    void TearDown() override {
        services.uninstall();
        GameStage::TearDown();
    }

    static PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }
    static DoublePlayData& match() { return *DoublePlayData::sharedDoublePlayData(); }

    DoubleGameState* versusState() const {
        CCScene* scene = runningScene();
        if (scene == nullptr || scene->getChildren() == nullptr) return nullptr;
        for (CCObject* child : *scene->getChildren()) {
            if (auto* state = dynamic_cast<DoubleGameState*>(child)) return state;
        }
        return nullptr;
    }
    DoublePlayWorld* world(int player) const {
        DoubleGameState* state = versusState();
        return state ? state->world(player) : nullptr;
    }
    static MutiPauseUI* pauseOf(DoublePlayWorld* w) { return dynamic_cast<MutiPauseUI*>(w->getPauseLayer()); }
    static MutiResultUI* resultOf(DoublePlayWorld* w) { return dynamic_cast<MutiResultUI*>(w->getResultLayer()); }
    // The panel shows the picture of the frame (its outcome's title or panel).
    static bool panelShows(MutiResultUI* panel, const char* frameName) {
        CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(frameName);
        return frame != nullptr && findBelow(panel, [frame](CCNode* node) {
                                       auto* sprite = dynamic_cast<CCSprite*>(node);
                                       return sprite != nullptr && sprite->isFrameDisplayed(frame);
                                   }) != nullptr;
    }
    static Brivel::AlertViewUI* topPrompt() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::AlertViewUI*>(Brivel::gModuleStack.back());
    }

    // Main menu, "VS Game", "Double Play": the intro on screen.
    void openVersusFromTheMenu() {
        tap(findText(localized("VS Game")));
        run(0.6);
        tap(findText(localized("Double Play")));
        ASSERT_TRUE(runUntil([this] { return versusState() != nullptr; }, 2.0));
    }
    // The intro's 2 s, then each player taps their own half's loading layer.
    void playersTapIn() {
        run(2.2);
        for (int player : {0, 1}) tap(world(player) != nullptr ? world(player)->loadingLayer : nullptr);
        ASSERT_TRUE(runUntil([this] { return world(0) && world(1) && world(0)->roundState == kRoundPlaying &&
                                              world(1)->roundState == kRoundPlaying; },
                             8.0));
    }
    void startFromTheMenu() {
        openVersusFromTheMenu();
        playersTapIn();
    }
    static void score(DoublePlayWorld* w, int points) {
        for (int i = 0; i < points; ++i) w->onObjectFound();
    }
    void pauseFromTheHud(DoublePlayWorld* w) {
        ASSERT_NE(w->hud, nullptr);
        Brivel::BVMenu* menu = w->hud->getPauseMenu();
        ASSERT_NE(menu, nullptr);
        tap(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0)));
        run(0.3);
        ASSERT_NE(pauseOf(w), nullptr);
        EXPECT_EQ(w->roundState, kRoundPaused);
    }
    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }
    bool bothPanelsShown() { return world(0) && resultOf(world(0)) && resultOf(world(1)); }
    // Escape on the keyboard, as the platform's view takes it: the phone's back key.
    void pressBack() {
        auto* view = engine2d::platform::EAGLView::sharedEGLView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
        run(0.3);
    }
    // The versus pause boards in the running scene.
    std::vector<MutiPauseUI*> pauseBoards() const {
        std::vector<MutiPauseUI*> boards;
        findNode([&boards](CCNode* node) {
            if (auto* board = dynamic_cast<MutiPauseUI*>(node)) boards.push_back(board);
            return false;
        });
        return boards;
    }
    // The player's bomb bought with too few coins: the board's one prompt.
    void raiseNoCoinPrompt(MutiPauseUI* pause) {
        profile()->coins = 0;
        profile()->notifyDelegates(Brivel::kRecordCoinsChanged);
        tapWidget(pause->bombBuyButton);
        run(0.2);
        ASSERT_NE(topPrompt(), nullptr);
        ASSERT_EQ(topPrompt()->tag, Brivel::kPromptTagNotEnoughCoins);
    }

    testsupport::CallRecorder services{testsupport::CallRecorder::kNone};
};

class VersusRoundWidePhoneTest : public VersusRoundTest {
protected:
    VersusRoundWidePhoneTest() { options = {"--device", "phone4"}; }
};

class VersusRoundTabletTest : public VersusRoundTest {
protected:
    VersusRoundTabletTest() { options = {"--device", "tablet"}; }
};

// How the pause comes one frame after the release: the player's own pause button, or the back
// key, which holds both halves and so catches the other player's release too.
enum class PauseRoad { kOwnButton, kBackKey };
struct SkillPauseCase {
    const char* device;
    PauseRoad road;
};

class VersusSkillUnderPauseTest : public VersusRoundTest, public ::testing::WithParamInterface<SkillPauseCase> {
protected:
    VersusSkillUnderPauseTest() { options = {"--device", GetParam().device}; }

    // The players who release their skill before the pause.
    const std::vector<int> throwers =
        GetParam().road == PauseRoad::kBackKey ? std::vector<int>{0, 1} : std::vector<int>{0};
    bool eachThrower(const std::function<bool(int)>& holds) const {
        return std::all_of(throwers.begin(), throwers.end(), holds);
    }

    UIBossSkillButton* skillButton(int player) const { return world(player)->doubleHud()->getBossSkillButton(); }
    // Charged at once: a short charge time through the button's own setting.
    void chargeSkill(int player) {
        UIBossSkillButton* button = skillButton(player);
        ASSERT_NE(button, nullptr);
        button->setChargeTime(0.2f);
        ASSERT_TRUE(runUntil([button] { return button->getState() == UIBossSkillButton::kReady; }, 1.0));
    }
    // Pressed and lifted at its centre, through its menu.
    void releaseSkill(int player) {
        const CCPoint at = centreOf(skillButton(player));
        down(at);
        up(at);
        EXPECT_EQ(skillButton(player)->getState(), UIBossSkillButton::kPop) << "player " << player;
    }
    bool attacked(int player) const { return !world(player)->themeBoss->attackIdle; }
    std::string pngName(const char* moment) const {
        return std::string("versus-skill-") + moment + (GetParam().road == PauseRoad::kBackKey ? "-back-key-" : "-") +
               GetParam().device;
    }
};

std::string skillPauseCaseName(const ::testing::TestParamInfo<SkillPauseCase>& info) {
    return std::string(info.param.road == PauseRoad::kBackKey ? "BackKey_" : "OwnPauseButton_") + info.param.device;
}

class VersusRoundDeviceTest : public screenstest::DrawnPixels<VersusRoundTest>,
                              public ::testing::WithParamInterface<const char*> {
protected:
    VersusRoundDeviceTest() { options = {"--device", GetParam()}; }
};

}  // namespace

TEST_F(VersusRoundTest, TheMenusDoublePlayOpensTheIntroWithNewPlayersThenTheRound) {
    Brivel::doublePlayRematch = true;
    match().foundCounts = {4, 5};
    openVersusFromTheMenu();
    EXPECT_FALSE(Brivel::doublePlayRematch);
    EXPECT_EQ(match().foundCounts[0] + match().foundCounts[1], 0);  // new players, new tallies
    EXPECT_NE(match().characters[0], match().characters[1]);
    DoubleGameState* state = versusState();
    ASSERT_NE(state, nullptr);
    ASSERT_NE(world(0), nullptr);
    ASSERT_NE(world(1), nullptr);
    EXPECT_EQ(world(0)->getOpponent(), world(1));
    EXPECT_EQ(world(0)->getPlayerIndex(), 0);
    EXPECT_EQ(world(1)->getPlayerIndex(), 1);
    EXPECT_FLOAT_EQ(world(0)->getRotation(), 90);
    EXPECT_FLOAT_EQ(world(1)->getRotation(), -90);
    run(0.5);
    EXPECT_NE(state->getChildByTag(DoubleGameState::kCoverTag), nullptr);
    EXPECT_NE(state->getChildByTag(DoubleGameState::kVersusEffectTag), nullptr);
    writePng("versus-intro");
    playersTapIn();
    EXPECT_EQ(state->getChildByTag(DoubleGameState::kCoverTag), nullptr);
    EXPECT_EQ(state->getChildByTag(DoubleGameState::kVersusEffectTag), nullptr);
    run(1.0);
    writePng("versus-round");
    // The two players' boards are one round.
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "round: the versus round starts"), 1);
}

// Each player's name stands on its plate below the portrait, in sight: the name's box lies
// outside the box of every portrait of the intro, and on the screen.
TEST_F(VersusRoundTest, TheIntroShowsEachPlayersNameBelowThePortraits) {
    openVersusFromTheMenu();
    run(0.5);  // the portraits have grown
    CCNode* intro = versusState()->getChildByTag(DoubleGameState::kVersusEffectTag);
    ASSERT_NE(intro, nullptr);
    // The portraits are the pictures held by the effect's empty holders; a box in the parent's
    // space becomes a box on the screen.
    std::vector<CCRect> portraits;
    for (CCObject* child : *intro->getChildren()) {
        auto* holder = dynamic_cast<CCSprite*>(child);
        if (holder == nullptr || holder->getChildren() == nullptr || holder->getContentSize().width > 0) continue;
        for (CCObject* picture : *holder->getChildren()) {
            portraits.push_back(
                CCRectApplyAffineTransform(static_cast<CCNode*>(picture)->boundingBox(), holder->nodeToWorldTransform()));
        }
    }
    ASSERT_EQ(portraits.size(), 2u);
    const CCSize screen = designSize();
    for (int player = 0; player < 2; ++player) {
        SCOPED_TRACE(player);
        CCNode* label = findText(match().names[static_cast<std::size_t>(player)]);
        ASSERT_NE(label, nullptr);
        const CCRect box = CCRectApplyAffineTransform(CCRect(0, 0, label->getContentSize().width, label->getContentSize().height),
                                                      label->nodeToWorldTransform());
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxX(), screen.width);
        for (const CCRect& portrait : portraits) {
            EXPECT_FALSE(box.getMinX() < portrait.getMaxX() && portrait.getMinX() < box.getMaxX() &&
                         box.getMinY() < portrait.getMaxY() && portrait.getMinY() < box.getMaxY());
        }
    }
}

TEST_F(VersusRoundTest, TwelveAllIsATieOnBothPanelsCountedOnceAndTheTenthRoundReportsItsAchievement) {
    startFromTheMenu();
    profile()->doubleRounds = 9;
    const int counted = profile()->counter("MultyPlay");
    score(world(0), 12);
    score(world(1), 12);
    world(1)->timeLeft = 0.05f;  // player 1's clock runs out
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    for (int player = 0; player < 2; ++player) {
        MutiResultUI* panel = resultOf(world(player));
        EXPECT_TRUE(panelShows(panel, "tieTitle.png")) << player;
        EXPECT_TRUE(panelShows(panel, "doublePlayWin.png")) << player;
    }
    EXPECT_EQ(match().foundCounts[0], 0);
    EXPECT_EQ(match().foundCounts[1], 0);
    EXPECT_EQ(profile()->counter("MultyPlay"), counted + 1);
    EXPECT_EQ(profile()->doubleRounds, 10);
    EXPECT_EQ(std::count(services.achievements.begin(), services.achievements.end(), "grp.playDouble10"), 1);
    run(0.5);
    writePng("versus-result-tie");
}

TEST_F(VersusRoundTest, TwentyFiveAgainstTwentySevenGivesPlayerOneTheTallyAndContinueRematches) {
    startFromTheMenu();
    const std::array<int, 2> players = match().characters;
    score(world(0), 25);
    score(world(1), 27);
    world(0)->endRound(true);  // player 0 completed the goal
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    EXPECT_EQ(match().foundCounts[0], 0);
    EXPECT_EQ(match().foundCounts[1], 1);
    EXPECT_TRUE(panelShows(resultOf(world(0)), "loseTitle.png"));
    EXPECT_TRUE(panelShows(resultOf(world(0)), "doublePlayLose.png"));
    EXPECT_TRUE(panelShows(resultOf(world(1)), "winTitle.png"));
    run(0.5);
    writePng("versus-result-win");

    // Player 0 asks for another round: the same players, their tallies kept.
    DoubleGameState* before = versusState();
    ASSERT_NE(before, nullptr);
    tapWidget(panelButton(resultOf(world(0)), false));
    ASSERT_TRUE(runUntil([this, before] { return versusState() != nullptr && versusState() != before; }, 2.0));
    EXPECT_TRUE(Brivel::doublePlayRematch);
    EXPECT_EQ(match().characters, players);
    EXPECT_EQ(match().foundCounts[1], 1);
    playersTapIn();
}

using VersusFaceTapsTest = screenstest::FaceTaps<VersusRoundTest>;

// Each player's pause sells on a tap on a card's face, once, and never on a tap a few points
// beside it; a tap just inside "give up" gives up and buys nothing.
TEST_F(VersusFaceTapsTest, ThePauseCardsOfBothPlayersSpendOnlyOnTheirFacesAndGiveUpBuysNothing) {
    startFromTheMenu();
    PlayerRecord* record = profile();
    record->coins = 100000;
    record->notifyDelegates(Brivel::kRecordCoinsChanged);
    int taps = 0;
    for (const std::size_t player : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(player);
        DoublePlayWorld* paused = world(static_cast<int>(player));
        ASSERT_NE(paused, nullptr);
        pauseFromTheHud(paused);
        MutiPauseUI* pause = pauseOf(paused);
        ASSERT_NE(pause, nullptr);
        run(0.3);
        read = [this, record, player] {
            return screenstest::Reading{record->coins,
                                        match().broomItems[player],
                                        match().eyeItems[player],
                                        match().bombItems[player],
                                        record->broomItems,
                                        record->eyeItems,
                                        record->bombItems,
                                        record->clockItems,
                                        static_cast<int>(Brivel::gModuleStack.size()),
                                        world(0)->roundState,
                                        world(1)->roundState};
        };
        const auto bought = [](int item, std::size_t share, std::size_t stock) {
            screenstest::Reading once(11, 0);
            once[0] = -PlayerRecord::itemPrice(item);
            if (share != 0) once[share] = 1;
            once[stock] = 1;
            return once;
        };
        for (const auto& [name, card, item, share, stock] :
             {std::tuple{"broom", pause->broomBuyButton, Brivel::kRecordBroomItemsChanged, 1, 4},
              std::tuple{"clock", pause->clockBuyButton, Brivel::kRecordClockItemsChanged, 0, 7},
              std::tuple{"eye", pause->eyeBuyButton, Brivel::kRecordEyeItemsChanged, 2, 5},
              std::tuple{"bomb", pause->bombBuyButton, Brivel::kRecordBombItemsChanged, 3, 6}}) {
            ASSERT_NE(card, nullptr) << name;
            taps += tapAroundAndOn({name, card->getRenderer(), card->getValidNode(),
                                    bought(item, static_cast<std::size_t>(share), static_cast<std::size_t>(stock))});
        }
        if (player == 0) {
            tapWidget(pause->continueButton);
            run(0.2);
            ASSERT_EQ(paused->roundState, kRoundPlaying);
            continue;
        }
        // Just inside the edge of "give up" that faces the bomb card.
        const CCRect giveUp = drawnBox(pause->quitButton->getRenderer(), pause->quitButton->getValidNode());
        const CCRect bomb = drawnBox(pause->bombBuyButton->getRenderer(), pause->bombBuyButton->getValidNode());
        const CCPoint toward = CCPoint(bomb.getMidX(), bomb.getMidY()) - CCPoint(giveUp.getMidX(), giveUp.getMidY());
        const CCPoint edge = std::fabs(toward.x) > std::fabs(toward.y)
                                 ? CCPoint(toward.x > 0 ? giveUp.getMaxX() - kInside : giveUp.getMinX() + kInside,
                                           giveUp.getMidY())
                                 : CCPoint(giveUp.getMidX(),
                                           toward.y > 0 ? giveUp.getMaxY() - kInside : giveUp.getMinY() + kInside);
        const int coins = record->coins;
        const int bombs = match().bombItems[player];
        tap(edge);
        ++taps;
        EXPECT_EQ(record->coins, coins);
        EXPECT_EQ(match().bombItems[player], bombs);
        EXPECT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0)) << "given up";
    }
    EXPECT_EQ(taps, 65);
}

TEST_F(VersusRoundTest, ThePauseSellsToThePausingPlayerContinuesAndAGiveUpByTheLeaderGivesTheOpponentOne) {
    startFromTheMenu();
    DoublePlayWorld* first = world(0);
    score(first, 5);
    pauseFromTheHud(first);
    MutiPauseUI* pause = pauseOf(first);
    EXPECT_EQ(pause->getTag(), MutiPauseUI::kNodeTag);
    EXPECT_NE(pause->clockBuyButton, nullptr);  // the clock is sold too, into the profile
    EXPECT_EQ(world(1)->roundState, kRoundPlaying);  // the opponent plays on
    run(0.3);
    writePng("versus-pause");

    // Exactly the bomb's price: the pausing player's bomb and the profile's stock grow together.
    profile()->coins = PlayerRecord::itemPrice(Brivel::kRecordBombItemsChanged);
    profile()->notifyDelegates(Brivel::kRecordCoinsChanged);
    const int bombs = match().bombItems[0];
    const int opponentBombs = match().bombItems[1];
    const int stock = profile()->bombItems;
    tapWidget(pause->bombBuyButton);
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(match().bombItems[0], bombs + 1);
    EXPECT_EQ(match().bombItems[1], opponentBombs);
    EXPECT_EQ(profile()->bombItems, stock + 1);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(200).empty());
    EXPECT_EQ(std::string(pause->bombCountLabel->getStringValue()), std::to_string(bombs + 1));
    EXPECT_EQ(std::string(pause->coinsLabel->getStringValue()), "0");
    Brivel::UINormalSkillButton* bombButton = first->hud->getItemButton(Brivel::kBombItem);
    ASSERT_NE(bombButton, nullptr);
    EXPECT_EQ(bombButton->getCount(), bombs + 1);

    // Without coins the eye is refused silently, the bomb with the prompt, which only closes.
    const int eyes = match().eyeItems[0];
    tapWidget(pause->eyeBuyButton);
    EXPECT_EQ(match().eyeItems[0], eyes);
    EXPECT_TRUE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    EXPECT_EQ(topPrompt(), nullptr);
    tapWidget(pause->bombBuyButton);
    EXPECT_FALSE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagNotEnoughCoins);
    topPrompt()->onConfirmClicked(nullptr);
    run(0.3);
    EXPECT_EQ(pauseOf(first), pause);

    // Continue: the world forgets the pause before it goes, and plays on.
    tapWidget(pause->continueButton);
    run(0.2);
    EXPECT_EQ(first->getPauseLayer(), nullptr);
    EXPECT_EQ(first->roundState, kRoundPlaying);

    // Paused again and given up while leading 5 to 0.
    pauseFromTheHud(first);
    tapWidget(pauseOf(first)->quitButton);
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    EXPECT_EQ(first->getPauseLayer(), nullptr);
    EXPECT_EQ(match().foundCounts[0], 0);
    EXPECT_EQ(match().foundCounts[1], 1);
    EXPECT_TRUE(panelShows(resultOf(first), "loseTitle.png"));
    EXPECT_TRUE(panelShows(resultOf(world(1)), "winTitle.png"));
    run(0.5);
    writePng("versus-result-give-up");

    // Quit: the main menu, and the next versus picks new players.
    tapWidget(panelButton(resultOf(world(1)), true));
    ASSERT_TRUE(runUntil([this] { return runningScene() && runningScene()->getTag() == Brivel::MainMenuState::kTag; },
                         2.0));
    EXPECT_FALSE(Brivel::doublePlayRematch);
}

TEST_F(VersusRoundWidePhoneTest, TheMiddleStripShowsTheThemesPictureBothNamesAndTallies) {
    openVersusFromTheMenu();
    for (int player = 0; player < 2; ++player) {
        const std::string& name = match().names[static_cast<std::size_t>(player)];
        EXPECT_FALSE(name.empty());
        EXPECT_NE(findText(name), nullptr) << name;
    }
    EXPECT_NE(findNode([](CCNode* node) { return dynamic_cast<Brivel::PlayerNameFrame*>(node) != nullptr; }),
              nullptr);
    EXPECT_FLOAT_EQ(world(0)->getScale(), 2.0f / 3.0f);
    run(0.5);
    writePng("versus-intro-phone4");
    playersTapIn();
    run(1.0);
    writePng("versus-round-phone4");
}

TEST_F(VersusRoundTabletTest, TheTwoPlayfieldsFillTheScreenWithoutTheMiddlePanel) {
    openVersusFromTheMenu();
    EXPECT_FLOAT_EQ(world(0)->getScale(), 0.75f);
    EXPECT_EQ(findNode([](CCNode* node) { return dynamic_cast<Brivel::PlayerNameFrame*>(node) != nullptr; }),
              nullptr);
    playersTapIn();
    run(1.0);
    writePng("versus-round-tablet");
}

// A player out of bombs taps the bomb button: its quick-buy board pops up, and what it sells reads
// at a glance. The bomb's picture stands in the board's upper left with its "+1" beside it, the
// price below them in the middle; each lies on the board's face, clear of the rim and of each
// other, large against the board, and the price stands out from what lies behind it.
TEST_P(VersusRoundDeviceTest, TheQuickBuyBoardShowsItsItemAndPriceLargeOnItsFace) {
    startFromTheMenu();
    DoublePlayWorld* first = world(0);
    match().bombItems[0] = 0;
    first->doubleHud()->refreshBombCount();
    Brivel::UINormalSkillButton* bomb = first->hud->getItemButton(Brivel::kBombItem);
    ASSERT_NE(bomb, nullptr);
    tap(bomb);
    run(0.3);  // popped up to its full size
    Brivel::UIBuyBoardItem* board = bomb->getBuyBoard();
    ASSERT_TRUE(board != nullptr && board->getParent() != nullptr && board->isVisible());
    writePng(std::string("versus-quick-buy-") + GetParam());

    CCNode* picture = board->getBoardPicture();
    CCNode* price = board->getPriceCaption();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(std::string(board->getPriceCaption()->getString()), std::to_string(board->getPrice()));
    const std::vector<std::pair<std::string, CCNode*>> pieces = {
        {"icon", findPicture("Pic_Casino_Icon19.png")}, {"+1", findText(";1")}, {"price", price}};
    const CCSize size = picture->getContentSize();
    const float rim = std::min(size.width, size.height) * 0.05f;
    const CCRect face(rim, rim, size.width - 2 * rim, size.height - 2 * rim);
    std::vector<CCRect> boxes;
    for (const auto& [name, node] : pieces) {
        ASSERT_NE(node, nullptr) << name;
        boxes.push_back(screenstest::boxInSpaceOf(picture, boxOf(node)));
        EXPECT_TRUE(boxInside(boxes.back(), face)) << name << " at " << screenstest::describeBox(boxes.back())
                                                   << " on a board of " << size.width << " x " << size.height;
    }
    // The "+1" starts where the icon ends: a shared edge is no overlap.
    const auto inner = [](const CCRect& box) {
        return CCRect(box.getMinX() + 0.5f, box.getMinY() + 0.5f, box.size.width - 1, box.size.height - 1);
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxesOverlap(inner(boxes[i]), inner(boxes[j])))
                << pieces[i].first << " on " << pieces[j].first;
        }
    }
    const CCRect& icon = boxes[0];
    const CCRect& priceBox = boxes[2];
    EXPECT_GE(icon.size.height, size.height * 0.25f) << "the icon " << icon.size.height << " high";
    EXPECT_GE(priceBox.size.height, size.height * 0.2f) << "the price " << priceBox.size.height << " high";
    EXPECT_LT(icon.getMidX(), size.width / 2);
    EXPECT_GT(icon.getMidY(), size.height / 2);
    EXPECT_NEAR(priceBox.getMidX(), size.width / 2, 1.0f);
    EXPECT_LT(priceBox.getMidY(), size.height / 2);
    EXPECT_GE(contrastBehind(price, board->getPriceCaption()->getColor(), 1, 0.05), 4.5);
    // Lettered as large on the screen as the HUD's target names.
    const CCAffineTransform toScreen = price->nodeToWorldTransform();
    EXPECT_GE(board->getPriceCaption()->getFontSize() * std::hypot(toScreen.c, toScreen.d), 11.0f - 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Devices, VersusRoundDeviceTest, ::testing::Values("phone", "phone4", "tablet"));

// The two loading layers take every tap without swallowing it: one tap starts both counts on
// the same frame, and both rounds begin together.
TEST_F(VersusRoundTest, OneTapAfterTheIntroStartsBothPlayersCountsTogether) {
    openVersusFromTheMenu();
    auto loading = [this](int player) { return world(player)->loadingLayer; };
    ASSERT_TRUE(runUntil([&] { return loading(0) && loading(0)->isAcceptingTaps() && loading(1) &&
                                      loading(1)->isAcceptingTaps(); },
                         4.0));
    run(0.3);
    writePng("versus-tap-to-start");
    const CCSize design = designSize();
    down(CCPoint(design.width * 0.25f, design.height / 2));  // on player 0's half only
    EXPECT_EQ(loading(0)->getTapCount(), 1);
    EXPECT_EQ(loading(1)->getTapCount(), 1) << "player 1's count starts with player 0's tap";
    up(CCPoint(design.width * 0.25f, design.height / 2));
    int startedTogether = -1;
    for (int frame = 0; frame < 8 * 60 && startedTogether < 0; ++frame) {
        frames(1);
        const int playing = (world(0)->roundState == kRoundPlaying) + (world(1)->roundState == kRoundPlaying);
        ASSERT_NE(playing, 1) << "one player started " << frame << " frames after the tap, the other not";
        if (playing == 2) startedTogether = frame;
    }
    EXPECT_GE(startedTogether, 0) << "neither count finished";
}

// In the versus pause the clock is sold like the other items; the two-player round has no clock
// button, so the clock goes to the profile for the player's next round of their own.
TEST_F(VersusRoundTest, TheVersusPauseSellsTheClockIntoTheProfile) {
    startFromTheMenu();
    DoublePlayWorld* second = world(1);
    pauseFromTheHud(second);
    MutiPauseUI* pause = pauseOf(second);
    ASSERT_NE(pause->clockBuyButton, nullptr);
    ASSERT_NE(pause->clockCountLabel, nullptr);
    const int clocks = profile()->clockItems;
    EXPECT_EQ(std::string(pause->clockCountLabel->getStringValue()), std::to_string(clocks));
    run(0.3);
    writePng("versus-pause-with-clock");

    profile()->coins = PlayerRecord::itemPrice(Brivel::kRecordClockItemsChanged);
    profile()->notifyDelegates(Brivel::kRecordCoinsChanged);
    const DoublePlayData before = match();
    tapWidget(pause->clockBuyButton);
    EXPECT_EQ(profile()->clockItems, clocks + 1);
    EXPECT_EQ(profile()->coins, 0);
    EXPECT_EQ(std::string(pause->clockCountLabel->getStringValue()), std::to_string(clocks + 1));
    EXPECT_EQ(std::string(pause->coinsLabel->getStringValue()), "0");
    EXPECT_EQ(match().eyeItems, before.eyeItems);
    EXPECT_EQ(match().broomItems, before.broomItems);
    EXPECT_EQ(match().bombItems, before.bombItems);

    // Without the price the clock, like the eye and the broom here, is refused without a word.
    tapWidget(pause->clockBuyButton);
    EXPECT_EQ(profile()->clockItems, clocks + 1);
    EXPECT_TRUE(Brivel::SoundManager::sharedSoundManager()->playingHandles(508).empty());
    EXPECT_EQ(topPrompt(), nullptr);

    // Kept once the match is over.
    tapWidget(pause->quitButton);
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    EXPECT_EQ(profile()->clockItems, clocks + 1);
}

// The round ends under the pause's "No Enough Coin" prompt (the opponent reaches the goal): the
// prompt closes with its board, and nothing is left open over a board that has gone.
TEST_F(VersusRoundTest, TheRoundEndingUnderTheNoCoinPromptClosesItWithTheBoard) {
    startFromTheMenu();
    DoublePlayWorld* first = world(0);
    pauseFromTheHud(first);
    MutiPauseUI* pause = pauseOf(first);
    raiseNoCoinPrompt(pause);
    run(0.3);
    writePng("versus-pause-no-coin-prompt");

    score(world(1), 3);
    world(1)->endRound(true);  // player 1 completed the goal
    EXPECT_EQ(first->getPauseLayer(), nullptr);
    EXPECT_TRUE(Brivel::gModuleStack.empty()) << "the prompt outlived its board";
    EXPECT_NE(Brivel::gCurrentModuleState, static_cast<Brivel::StateEnableModuleUI*>(pause));

    pressBack();  // at once, as a player would to get rid of the prompt
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    EXPECT_TRUE(pauseBoards().empty());
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_EQ(findText(localized("No Enough Coin")), nullptr);
    EXPECT_TRUE(panelShows(resultOf(world(1)), "winTitle.png"));
    run(0.5);
    writePng("versus-result-after-no-coin-prompt");
}

// The back key belongs to the match: one press opens one pause board (player 0's) and holds the
// other player too; the next press, or the board's continue, lets both play on.
TEST_F(VersusRoundTest, OneBackKeyPausesTheMatchUnderOneBoardAndTheNextResumesBoth) {
    startFromTheMenu();
    DoublePlayWorld* first = world(0);
    DoublePlayWorld* second = world(1);
    pressBack();
    ASSERT_EQ(pauseBoards().size(), 1u);
    EXPECT_EQ(pauseBoards()[0], pauseOf(first));
    EXPECT_EQ(second->getPauseLayer(), nullptr);
    EXPECT_EQ(first->roundState, kRoundPaused);
    EXPECT_EQ(second->roundState, kRoundPaused);
    EXPECT_TRUE(second->isHeldByOpponent());
    writePng("versus-back-key-pause");

    pressBack();
    EXPECT_TRUE(pauseBoards().empty());
    EXPECT_EQ(first->roundState, kRoundPlaying);
    EXPECT_EQ(second->roundState, kRoundPlaying);
    EXPECT_FALSE(second->isHeldByOpponent());

    // Paused by the key, resumed by the board's continue: both play on.
    pressBack();
    ASSERT_EQ(pauseBoards().size(), 1u);
    tapWidget(pauseOf(first)->continueButton);
    run(0.2);
    EXPECT_TRUE(pauseBoards().empty());
    EXPECT_EQ(first->roundState, kRoundPlaying);
    EXPECT_EQ(second->roundState, kRoundPlaying);

    // A prompt over the board takes the key alone; the board stays until the next press.
    pressBack();
    raiseNoCoinPrompt(pauseOf(first));
    pressBack();
    EXPECT_EQ(topPrompt(), nullptr);
    ASSERT_EQ(pauseBoards().size(), 1u);
    EXPECT_EQ(second->roundState, kRoundPaused);

    // A give-up from the match's board is player 0's.
    tapWidget(pauseOf(first)->quitButton);
    ASSERT_TRUE(runUntil([this] { return bothPanelsShown(); }, 3.0));
    EXPECT_TRUE(panelShows(resultOf(first), "loseTitle.png"));
    EXPECT_TRUE(panelShows(resultOf(second), "winTitle.png"));
    EXPECT_EQ(match().foundCounts[1], 1);
}

// A player who paused from their own HUD is let go by the back key; the other plays on throughout.
TEST_F(VersusRoundTest, TheBackKeyClosesAPlayersOwnPause) {
    startFromTheMenu();
    pauseFromTheHud(world(1));
    EXPECT_EQ(world(0)->roundState, kRoundPlaying);
    pressBack();
    EXPECT_TRUE(pauseBoards().empty());
    EXPECT_EQ(world(0)->roundState, kRoundPlaying);
    EXPECT_EQ(world(1)->roundState, kRoundPlaying);
}

// Both players may pause at once, each under their own board, while there is one module stack:
// a prompt over one board closes when the other player pauses, and neither board is left
// waiting for it.
TEST_F(VersusRoundTest, APromptOverOneBoardClosesWhenTheOtherPlayerPausesAndBothBoardsStillAnswer) {
    startFromTheMenu();
    DoublePlayWorld* first = world(0);
    DoublePlayWorld* second = world(1);
    pauseFromTheHud(first);
    raiseNoCoinPrompt(pauseOf(first));
    pauseFromTheHud(second);
    EXPECT_EQ(findText(localized("No Enough Coin")), nullptr) << "player 0's prompt is left on screen";
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    run(0.3);
    writePng("versus-both-paused");

    // Player 1's prompt comes and goes over player 1's board while player 0's is up.
    raiseNoCoinPrompt(pauseOf(second));
    tap(findText(localized("Confirm")));
    run(0.3);
    EXPECT_EQ(topPrompt(), nullptr);

    // Player 0 plays on from their own board; player 1's board stays and answers.
    tapWidget(pauseOf(first)->continueButton);
    run(0.2);
    EXPECT_EQ(first->roundState, kRoundPlaying);
    ASSERT_NE(pauseOf(second), nullptr);
    EXPECT_EQ(second->roundState, kRoundPaused);
    raiseNoCoinPrompt(pauseOf(second));
    tap(findText(localized("Confirm")));
    run(0.3);
    tapWidget(pauseOf(second)->continueButton);
    run(0.2);
    EXPECT_EQ(second->roundState, kRoundPlaying);
    EXPECT_TRUE(pauseBoards().empty());
}

// A skill released a frame before the pause: its pop ends under the pause, the throw waits, and
// Continue throws it; the opponent's attack comes, and its end charges the button again.
TEST_P(VersusSkillUnderPauseTest, ASkillReleasedJustBeforeThePauseIsThrownOnContinue) {
    startFromTheMenu();
    for (int player : {0, 1}) ASSERT_NE(world(player)->themeBoss, nullptr);
    for (int player : throwers) chargeSkill(player);
    for (int player : throwers) releaseSkill(player);
    if (GetParam().road == PauseRoad::kBackKey) {
        pressBack();
    } else {
        pauseFromTheHud(world(0));
    }
    run(1.0);
    for (int player : throwers) {
        SCOPED_TRACE(player);
        EXPECT_EQ(world(player)->roundState, kRoundPaused);
        EXPECT_EQ(skillButton(player)->getState(), UIBossSkillButton::kFire) << "the throw waits under the pause";
        EXPECT_FALSE(attacked(1 - player));
    }
    writePng(pngName("held"));

    tapWidget(pauseOf(world(0))->continueButton);
    ASSERT_TRUE(runUntil([this] { return eachThrower([this](int p) { return world(p)->getSkillPortrait()->isVisible(); }); },
                         0.3));
    run(0.25);  // half way across
    writePng(pngName("thrown"));
    ASSERT_TRUE(runUntil([this] { return eachThrower([this](int p) { return attacked(1 - p); }); }, 2.0));
    EXPECT_TRUE(eachThrower([this](int p) {
        return skillButton(p)->getState() == UIBossSkillButton::kDrain ||
               skillButton(p)->getState() == UIBossSkillButton::kSpent;
    }));
    // The attack's end charges the thrower's button again: nothing stays spent.
    EXPECT_TRUE(runUntil(
        [this] {
            return eachThrower([this](int p) {
                return skillButton(p)->getState() == UIBossSkillButton::kCharging ||
                       skillButton(p)->getState() == UIBossSkillButton::kReady;
            });
        },
        60.0));
}

INSTANTIATE_TEST_SUITE_P(Roads, VersusSkillUnderPauseTest,
                         ::testing::Values(SkillPauseCase{"phone", PauseRoad::kOwnButton},
                                           SkillPauseCase{"phone", PauseRoad::kBackKey},
                                           SkillPauseCase{"phone4", PauseRoad::kOwnButton},
                                           SkillPauseCase{"phone4", PauseRoad::kBackKey},
                                           SkillPauseCase{"tablet", PauseRoad::kOwnButton},
                                           SkillPauseCase{"tablet", PauseRoad::kBackKey}),
                         skillPauseCaseName);
