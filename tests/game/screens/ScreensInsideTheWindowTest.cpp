// Every screen of the gallery (scripts/screens.sh) on each device profile, reached by taps or
// as the screen tests reach it: every shown button, label and icon lies inside the window, and
// every caption on the plate or frame it is written on.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelProtocol.h"
#include "engine/core/CCMenu.h"
#include "engine/core/CCScene.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/extension/gui/UIWidget.h"
#include "engine/platform/sdl/EAGLView.h"
#include "game/foundation/GameHooks.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayModes.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/bubble/RisingBubble.h"
#include "game/play/effects/ObjBoardFlyEffect.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/prompts/SpecialHelpUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/ResultLayerRoutes.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/screens/slotmachine/GamBingLayer.h"
#include "game/ui/CCMenuItemSingleImage.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/screens/ShownPieces.h"
#include "tests/game/screens/StoryRoadStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using roadtest::localized;
using screenstest::ShownPiece;
using screenstest::ShownScreen;

namespace {

class ScreensInsideTheWindowTest : public roadtest::StoryRoadStage,
                                   public ::testing::WithParamInterface<const char*> {
protected:
    ScreensInsideTheWindowTest() {
        options = {"--device", GetParam(), "--online-MissionShowPercent=101", "--online-Gambling=1"};
    }

    // The screen on show, leaving out what scrolls past the window's edges by design: big-level
    // select's strip of cards, the level map's picture with its road and waypoints, and the
    // bubble round's bubbles, which rise out of sight.
    ShownScreen shownScreen() const {
        const Brivel::BubblePlayState* bubbles = screen<Brivel::BubblePlayState>();
        return ShownScreen(runningScene(), designSize(), [this, bubbles](CCNode* node) {
            if (bubbles != nullptr) {
                for (const Brivel::RisingBubble* bubble : bubbles->activeBubbles) {
                    if (node == bubble->sprite) return true;
                }
            }
            return (select() != nullptr && node == select()->strip) || (map() != nullptr && node == map()->mapLayer);
        });
    }

    // Pieces the layout itself hangs past the window's edge, whose pictures keep what they draw
    // inside it: big-level select's Menu button, 15 points below its bar (its drawn pixels are
    // checked in BigLevelSelectDeviceTest).
    bool placedPastTheEdge(CCNode* node) const {
        if (select() == nullptr || !select()->returnButton) return false;
        const CCNode* button = select()->returnButton->getValidNode();
        for (CCNode* above = node; above != nullptr; above = above->getParent()) {
            if (above == button) return true;
        }
        return false;
    }

    // The check of the screen on show. A piece wholly outside the window is out of sight (a side
    // panel that slides in). What moves between two looks a few frames apart may pass the
    // window's edges: icons in motion are effects (rays turning, confetti falling, a hand
    // pointing), labels in motion float away or fly past (rewards, a board passing by); a
    // caption moving with its plate still keeps to it.
    void expectInsideTheWindow(const std::string& screen) {
        std::map<CCNode*, CCRect> before;
        const ShownScreen first = shownScreen();
        for (const ShownPiece& piece : first.pieces()) before[piece.node] = piece.box;
        frames(6);
        const ShownScreen shown = shownScreen();
        const std::string where = screen + " (" + GetParam() + ")";
        const CCRect window(0, 0, designSize().width, designSize().height);
        std::vector<CCNode*> reported;  // what they hold is not reported again
        const auto held = [&reported](CCNode* node) {
            for (CCNode* above = node; above != nullptr; above = above->getParent()) {
                if (std::find(reported.begin(), reported.end(), above) != reported.end()) return true;
            }
            return false;
        };
        for (std::size_t i = 0; i < shown.pieces().size(); ++i) {
            const ShownPiece& piece = shown.pieces()[i];
            if (piece.kind == ShownPiece::kBone || piece.kind == ShownPiece::kBackdrop) continue;
            const auto earlier = before.find(piece.node);
            const bool moved = earlier == before.end() || !earlier->second.equals(piece.box);
            const CCRect seen = screenstest::boxWithin(piece.box, window);
            const bool inSight = seen.size.width >= 1 && seen.size.height >= 1;
            if (!moved && inSight && !boxInside(piece.box, window, 1) && !held(piece.node) &&
                !placedPastTheEdge(piece.node)) {
                reported.push_back(piece.node);
                ADD_FAILURE() << where << ": " << kindName(piece.kind) << " " << shown.nameOf(piece) << " at "
                              << screenstest::describeBox(piece.box) << " runs out of the window "
                              << screenstest::describeBox(window);
            }
            if (piece.kind != ShownPiece::kLabel || piece.cut || !inSight) continue;
            const ShownPiece* plate = shown.plateOf(i);
            if (plate != nullptr && moved && shift(before, piece) != shift(before, *plate)) continue;  // passing by
            if (plate != nullptr && !ShownScreen::onPlate(piece, *plate)) {
                ADD_FAILURE() << where << ": caption " << shown.nameOf(piece) << " at "
                              << screenstest::describeBox(piece.box) << " runs off its plate " << shown.nameOf(*plate)
                              << " at " << screenstest::describeBox(plate->box);
            }
        }
        // For the screen gallery (scripts/screens.sh).
        if (std::getenv("BRIVEL_SCREENSHOT_DIR") != nullptr) {
            writePng(std::string("inside-") + GetParam() + "-" + screen);
        }
    }
    // How far the piece moved since the earlier look, in whole points; far for a new one.
    static std::pair<int, int> shift(const std::map<CCNode*, CCRect>& before, const ShownPiece& piece) {
        const auto earlier = before.find(piece.node);
        if (earlier == before.end()) return {1 << 20, 1 << 20};
        return {static_cast<int>(std::lround(piece.box.origin.x - earlier->second.origin.x)),
                static_cast<int>(std::lround(piece.box.origin.y - earlier->second.origin.y))};
    }
    static const char* kindName(ShownPiece::Kind kind) {
        return kind == ShownPiece::kLabel ? "label" : kind == ShownPiece::kButton ? "button" : "icon";
    }

    // Reaching the screens.
    void pressEscape() {
        platform::EAGLView::sharedEGLView()->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE));
        run(0.5);
    }
    // A tab, by the middle of the rectangle its screen tests touches against.
    void tapTab(const CCRect& tab) { tap(CCPoint(tab.getMidX(), tab.getMidY())); }
    void tapWidget(extension::UIWidget* widget) {
        ASSERT_NE(widget, nullptr);
        tap(widget->getValidNode());
        frames(2);
    }
    template <class Module>
    static Module* topModule() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Module*>(Brivel::gModuleStack.back());
    }
    void toMainMenu() {
        Brivel::showMainMenu();
        run(1.0);
    }
    void tapMenuCharacter() {
        CCNode* role = menuHero();
        ASSERT_NE(role, nullptr);
        tap(role->getParent()->convertToWorldSpace(role->getPosition()));  // the armature's box runs off its body
        run(0.5);
    }
    Brivel::ResultLayer* showResult(int kind, bool won, int exp, int coins, int extra, double settle) {
        CCDirector::sharedDirector()->replaceScene(Brivel::ResultLayer::scene(kind, won, exp, coins, extra));
        run(settle);
        return Brivel::ResultLayer::sCurrent;
    }
    int waypointOfKind(int kind) const {
        const std::vector<int>& kinds = Brivel::LevelTable::sharedTable()->findLevel(profile().bigLevel)->kinds;
        return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    }
    Brivel::GameLoadingLayer* loadingLayer() const {
        return dynamic_cast<Brivel::GameLoadingLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<Brivel::GameLoadingLayer*>(node) != nullptr; }));
    }
    bool readyForTheTap() const { return loadingLayer() != nullptr && loadingLayer()->isAcceptingTaps(); }
    static constexpr int kNoWaypoint = -1;
    // A round of the type on its loading screen, ready for the tap; at a waypoint of the kind.
    void openRound(Brivel::RoundType type, int bigLevel, int waypointKind) {
        profile().bigLevel = bigLevel;
        if (waypointKind != kNoWaypoint) profile().levelIndex = waypointOfKind(waypointKind);
        Brivel::showRound(type);
        ASSERT_TRUE(runUntil([this] { return readyForTheTap(); }, 10.0));
    }
    // Taps through the loading screen and any talk until the round plays with no talk shown.
    void playOn() {
        ASSERT_TRUE(runUntil(
            [this] {
                Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
                if (world == nullptr || !world->isRunning()) return false;
                if (loadingLayer() != nullptr && loadingLayer()->isAcceptingTaps()) tap(loadingLayer());
                const bool talking = world->talkFrame != nullptr && isShown(world->talkFrame);
                if (talking) tap(centre());
                return world->roundState == Brivel::kRoundPlaying && !talking;
            },
            20.0));
    }
    // Finds targets, dragging the strip towards the nearest one out of sight, until the board
    // takes a new target, which flies in on the target board. A target's centre is its own:
    // the round lays objects out so, between the HUD's bars.
    void findUntilTheBoardFlies() {
        const auto flying = [this] {
            return findNode([](CCNode* node) { return dynamic_cast<Brivel::ObjBoardFlyEffect*>(node) != nullptr; });
        };
        const float middle = designSize().width / 2;
        for (int guard = 0; guard < 40 && flying() == nullptr; ++guard) {
            Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
            ASSERT_NE(world, nullptr) << "the round ended";
            ASSERT_EQ(world->roundState, Brivel::kRoundPlaying) << "the round left play after " << guard << " taps and drags";
            std::optional<CCPoint> nearest;  // of the targets' centres, to the window's middle
            for (const Brivel::GameWorld::TargetSlot& slot : world->targetSlots) {
                for (Brivel::PlacedObject* object : world->placedObjects) {
                    const bool target = slot.count > 0 && object->record->firstTags.count(slot.tag) != 0;
                    if (!target || object->sprite == nullptr) continue;
                    const CCPoint at = centreOf(object->sprite);
                    if (!nearest || std::abs(at.x - middle) < std::abs(nearest->x - middle)) nearest = at;
                }
            }
            ASSERT_TRUE(nearest.has_value()) << "no target left on the strip";
            // In sight is anywhere in the window: at either end of the strip no drag brings a
            // target nearer the middle.
            if (std::abs(nearest->x - middle) < middle) {
                tap(*nearest);
            } else {
                const float step = std::clamp(middle - nearest->x, -1.2f * middle, 1.2f * middle);
                const CCPoint from(middle - step / 2, designSize().height / 2);
                down(from);
                move(from + CCPoint(step / 2, 0));
                up(from + CCPoint(step, 0));
            }
            run(0.3);
        }
        EXPECT_NE(flying(), nullptr) << "the target board never flew";
    }

    void pauseRound(Brivel::GameFrame* hud) {
        ASSERT_NE(hud, nullptr);
        tap(static_cast<CCNode*>(hud->getPauseMenu()->getChildren()->objectAtIndex(0)));
        run(0.4);
    }
    Brivel::DoubleGameState* versus() const { return screen<Brivel::DoubleGameState>(); }
    Brivel::DoublePlayWorld* versusWorld(int player) const { return versus() ? versus()->world(player) : nullptr; }
    bool bothVersusPanels() const {
        return versusWorld(0) && versusWorld(0)->getResultLayer() && versusWorld(1)->getResultLayer();
    }
    // The intro's two seconds, then each player taps their own half.
    void versusPlayersTapIn() {
        run(2.2);
        for (int player : {0, 1}) tap(versusWorld(player) != nullptr ? versusWorld(player)->loadingLayer : nullptr);
        ASSERT_TRUE(runUntil(
            [this] {
                return versusWorld(0) && versusWorld(0)->roundState == Brivel::kRoundPlaying &&
                       versusWorld(1)->roundState == Brivel::kRoundPlaying;
            },
            8.0));
        run(1.0);
    }
    // The "continue" on the player's result panel.
    CCNode* versusContinue(int player) const {
        CCNode* panel = versusWorld(player)->getResultLayer();
        const std::string caption = localized("continue");
        return findNode([panel, &caption](CCNode* node) {
            auto* label = dynamic_cast<CCLabelProtocol*>(node);
            if (label == nullptr || !isShown(node) || caption != label->getString()) return false;
            for (CCNode* above = node; above != nullptr; above = above->getParent()) {
                if (above == panel) return true;
            }
            return false;
        });
    }
    // Player 0 asks for another round, which ends on the scores: player 0 reaching the goal, or
    // player 1's clock running out.
    void versusRematchEndingAt(int first, int second, bool goal) {
        tap(versusContinue(0));
        ASSERT_TRUE(runUntil([this] { return versusWorld(0) != nullptr && !bothVersusPanels(); }, 3.0));
        versusPlayersTapIn();
        for (int i = 0; i < first; ++i) versusWorld(0)->onObjectFound();
        for (int i = 0; i < second; ++i) versusWorld(1)->onObjectFound();
        if (goal) {
            versusWorld(0)->endRound(true);
        } else {
            versusWorld(1)->timeLeft = 0.05f;
        }
        ASSERT_TRUE(runUntil([this] { return bothVersusPanels(); }, 8.0))
            << "round states " << versusWorld(0)->roundState << " and " << versusWorld(1)->roundState;
        run(0.5);
    }
};

struct Stop {
    const char* screen;           // the gallery's name for it
    std::function<void()> reach;  // from the stop before
};

TEST_P(ScreensInsideTheWindowTest, EveryShownPieceLiesInsideTheWindowAndEveryCaptionOnItsPlate) {
    Brivel::CharacterSelectLayer* characters = nullptr;
    Brivel::BubblePlayState* bubbles = nullptr;
    // Not here: the boss attacks (effects over a boss round's playfield, whose HUD the boss
    // round shows), the tablet's story and versus rounds (this test's tablet run) and the
    // tutorial's result (the story round's won result).
    const std::vector<Stop> stops = {
        // A new player.
        {"main-menu", [&] { run(1.1); }},
        {"prompt-no-character", [&] {
             tap(findPicture("btnStore.png"));
             run(0.3);
         }},
        {"character-select", [&] {
             tap(findText(localized("Confirm")));
             run(0.3);
             characters = screen<Brivel::CharacterSelectLayer>();
             ASSERT_NE(characters, nullptr);
         }},
        {"character-select-chosen", [&] {
             tap(characters->portraits[1]);
             run(0.3);
             tap(characters->nameBox);
             typeText("Ada");
             tap(CCPoint(5, designSize().height - 5));
             run(0.3);
         }},
        {"prompt-tutorial", [&] {
             tap(findText(localized("Confirm")));
             run(0.5);
             if (select() == nullptr) openBigLevelSelect();
         }},
        {"big-level-select", [&] {
             tap(findText(localized("Cancel")));
             run(0.5);
         }},
        {"big-level-select-locked", [&] { swipe(-120); }},
        // The main menu's panels and modules.
        {"main-menu-settings", [&] {
             ASSERT_NE(select(), nullptr);
             tapWidget(select()->returnButton.get());
             run(1.0);
             tap(findPicture("btnSetting.png"));
             run(0.6);
         }},
        {"main-menu-credits", [&] {
             tap(findText(localized("Credits")));
             run(6.0);
         }},
        {"main-menu-versus", [&] {
             toMainMenu();
             tap(findText(localized("VS Game")));
             run(0.6);
         }},
        {"prompt-quit", [&] {
             toMainMenu();
             pressEscape();
         }},
        {"shop-items", [&] {
             pressEscape();
             tap(findPicture("btnStore.png"));
             run(0.4);
         }},
        {"shop-coin-packs", [&] {
             tapTab(Brivel::kShopGoldTabRect());
             run(0.3);
         }},
        {"shop-free-coins", [&] {
             tapTab(Brivel::kShopFreeGoldTabRect());
             run(0.3);
         }},
        {"player-panel-info", [&] {
             toMainMenu();
             tapMenuCharacter();
         }},
        {"player-panel-skills", [&] {
             tapTab(Brivel::kSkillTabRect());
             run(0.3);
         }},
        {"player-panel-characters", [&] {
             tapTab(Brivel::kCharacterTabRect());
             run(0.3);
         }},
        {"level-up", [&] {
             toMainMenu();
             profile().level = 10;
             Brivel::openLevelUpModule();
             run(1.0);
         }},
        {"stage-clear", [&] {
             toMainMenu();
             profile().bigLevelProgress = {2, 2, 1};
             Brivel::StageClearUI* clear = nullptr;
             Brivel::openStageClearModule(80);
             frames(2);
             clear = topModule<Brivel::StageClearUI>();
             ASSERT_NE(clear, nullptr);
             runUntil([&] { return !clear->barPhase && !clear->expPhase && clear->expLeft <= 0; }, 10.0);
         }},
        {"shop-guide", [&] {
             toMainMenu();
             profile().coins = 0;
             profile().guideStep = 0;
             Brivel::openShop(false, 0, true);
             run(0.4);
             tapTab(Brivel::kShopGoldTabRect());
             run(0.3);
         }},
        // The story road.
        {"level-map", [&] {
             profile().guideStep = 3;
             profile().bigLevel = 1;
             profile().levelIndex = 1;
             Brivel::showLevelMap();
             run(1.2);
         }},
        {"level-map-boss", [&] {
             profile().levelIndex = waypointOfKind(2) + 1;
             Brivel::showLevelMap();
             run(0.5);
         }},
        {"level-map-talk", [&] {
             const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(1);
             profile().levelIndex = static_cast<int>(level->waypoints.size()) - 1;  // the boss talks
             Brivel::showLevelMap();
             run(0.2);
             ASSERT_NE(map(), nullptr);
             ASSERT_TRUE(runUntil([this] { return map() != nullptr && !map()->walking; }, 60));
             run(1.0);
         }},
        {"mission-notice", [&] {
             CCNode* notice = Brivel::GameHooks::shared().createMissionNotice("Find 20 objects");
             ASSERT_NE(notice, nullptr);
             runningScene()->addChild(notice, 100);
             run(1.0);
         }},
        {"mission-board", [&] {
             profile().levelIndex = waypointOfKind(Brivel::kStoryMode);
             profile().level = 15;
             // A jump offers a mission by chance; without one the round starts, and the map again.
             for (int attempt = 0; attempt < 8 && (map() == nullptr || map()->missionBoard == nullptr); ++attempt) {
                 Brivel::showLevelMap();
                 run(0.2);
                 ASSERT_NE(map(), nullptr);
                 tap(map()->jumpButton->getValidNode());
                 run(1.0);
             }
             ASSERT_TRUE(map() != nullptr && map()->missionBoard != nullptr);
         }},
        {"round-loading", [&] {
             tap(findText(localized("receive")));
             ASSERT_TRUE(runUntil([this] { return readyForTheTap(); }, 10.0));
             run(1.0);
         }},
        {"round-counting", [&] {
             tap(loadingLayer());
             run(1.0);
         }},
        {"story-round", [&] {
             playOn();
             run(1.0);
         }},
        // Not in the gallery: the target board flying in with the next target.
        {"target-board-flight", [&] {
             findUntilTheBoardFlies();
             run(0.3);
         }},
        {"pause", [&] {
             ASSERT_NE(Brivel::GameWorld::currentWorld(), nullptr);
             pauseRound(Brivel::GameWorld::currentWorld()->hud);
         }},
        {"boss-round-loading", [&] {
             openRound(Brivel::RoundType::kStoryRound, 2, Brivel::kBossLevelMode);
             run(1.0);
         }},
        {"boss-round", [&] {
             playOn();
             run(1.5);
         }},
        {"coin-round", [&] {
             openRound(Brivel::RoundType::kStoryRound, 1, Brivel::kCoinLevelMode);
             playOn();
             run(1.5);
         }},
        {"endless-round", [&] {
             openRound(Brivel::RoundType::kEndlessRound, 3, kNoWaypoint);
             playOn();
             run(1.5);
         }},
        {"tutorial-round", [&] {
             profile().tutorialOfferPending = true;
             Brivel::showBigLevelSelect();
             run(0.5);
             tap(findText(localized("Confirm")));
             ASSERT_TRUE(runUntil([this] { return readyForTheTap(); }, 15.0));
             run(1.0);
             tap(centre());
             run(3.0);
         }},
        // The results.
        {"result-story-win", [&] {
             profile().level = 2;  // the rating question waits for higher levels
             profile().exp = 0;    // and the result shows without a level-up over it
             profile().bigLevel = 1;
             profile().levelIndex = 4;
             showResult(Brivel::kStoryResult, true, 40, 7, 2, 3.5);
         }},
        {"result-story-mission", [&] {
             Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
             const Brivel::MissionInfo* mission = missions->findMissionInfo(Brivel::missionIdOf(Brivel::kObstaclesMission));
             ASSERT_NE(mission, nullptr);
             missions->addActiveMission(*mission);
             missions->checkMission(Brivel::kObstaclesMission, mission->ParamFlag == 1 ? 1000000 : -1000000);
             showResult(Brivel::kStoryResult, true, 0, 5, 1, 3.5);
         }},
        {"result-coin-level", [&] { showResult(Brivel::kCoinLevelResult, true, 0, 0, 80, 0.5); }},
        {"result-endless", [&] { showResult(Brivel::kEndlessResult, true, 0, 12, 12, 3.5); }},
        {"result-story-loss", [&] {
             profile().spins = 1;
             showResult(Brivel::kStoryResult, false, 0, 5, 0, 3.0);
         }},
        {"prompt-leave-result", [&] {
             ASSERT_NE(Brivel::ResultLayer::sCurrent, nullptr);
             tapWidget(Brivel::ResultLayer::sCurrent->menuButtonWidget());
             run(0.3);
         }},
        {"slot-machine", [&] {
             Brivel::closeTopModule(false);
             run(0.3);
             CCMenu* gambling = Brivel::ResultLayer::sCurrent->gamblingButtonMenu();
             ASSERT_NE(gambling, nullptr);
             tap(static_cast<CCNode*>(gambling->getChildren()->objectAtIndex(0)));
             run(0.5);
         }},
        {"slot-machine-prize", [&] {
             auto* machine = dynamic_cast<Brivel::GamBingLayer*>(
                 findNode([](CCNode* node) { return dynamic_cast<Brivel::GamBingLayer*>(node) != nullptr; }));
             ASSERT_NE(machine, nullptr);
             for (int guard = 0; guard < 20 && machine->isTalkShown(); ++guard) {
                 tap(CCPoint(10, 10));
                 run(0.5);
             }
             setSpinCount(20);  // the table always draws: a win
             std::srand(9);
             tap(machine->getStartButton());
             ASSERT_TRUE(runUntil([machine] { return !machine->isSpinning(); }, 30.0));
             run(1.5);
         }},
        // The bubble bonus round.
        {"bubble-round-help", [&] {
             profile().bonusHelpPending = true;
             Brivel::showBonusRound();
             ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialHelpUI>() != nullptr; }, 15.0));
             run(1.0);
             bubbles = screen<Brivel::BubblePlayState>();
             ASSERT_NE(bubbles, nullptr);
         }},
        {"bubble-round", [&] {
             tap(topModule<Brivel::SpecialHelpUI>()->okButton->getRenderer());
             run(2.0);
         }},
        {"bonus-round-pause", [&] {
             tap(static_cast<CCNode*>(bubbles->pauseMenu->getChildren()->objectAtIndex(0)));
             run(0.4);
         }},
        {"result-bubble-round", [&] {
             auto* pause = dynamic_cast<Brivel::MutiPauseUI*>(Brivel::gCurrentModuleState);
             ASSERT_NE(pause, nullptr);
             tapWidget(pause->continueButton);
             bubbles->timeLeft = 0;
             run(1.0);
         }},
        // Two players.
        {"versus-intro", [&] {
             // No mission to finish on the way: its notice would hold the round's end.
             Brivel::MissionManager* missions = Brivel::MissionManager::sharedManager();
             for (const auto& [id, mission] : missions->getActiveMissions()) missions->removeActiveMission(id);
             toMainMenu();
             tap(findText(localized("VS Game")));
             run(0.6);
             tap(findText(localized("Double Play")));
             ASSERT_TRUE(runUntil([this] { return versus() != nullptr; }, 2.0));
             run(0.5);
         }},
        {"versus-round", [&] { versusPlayersTapIn(); }},
        {"versus-pause", [&] { pauseRound(versusWorld(0)->hud); }},
        {"result-versus-give-up", [&] {
             auto* pause = dynamic_cast<Brivel::MutiPauseUI*>(versusWorld(0)->getPauseLayer());
             ASSERT_NE(pause, nullptr);
             tapWidget(pause->quitButton);
             ASSERT_TRUE(runUntil([this] { return bothVersusPanels(); }, 3.0));
             run(0.5);
         }},
        {"result-versus-win", [&] { versusRematchEndingAt(25, 27, true); }},
        {"result-versus-tie", [&] { versusRematchEndingAt(12, 12, false); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.screen);
        stop.reach();
        if (HasFatalFailure()) {  // the walk cannot go on from nowhere
            writePng(std::string("inside-") + GetParam() + "-" + stop.screen + "-failed");
            return;
        }
        expectInsideTheWindow(stop.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreensInsideTheWindowTest, ::testing::Values("phone", "phone4", "tablet"),
                         [](const ::testing::TestParamInfo<const char*>& device) { return std::string(device.param); });

}  // namespace
