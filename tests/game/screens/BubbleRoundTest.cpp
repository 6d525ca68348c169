// The bubble bonus round on the whole game: reached from the level map's bonus waypoint, its
// help before the first start, bubbles that rise and leave, a found target, a wrong tap, the
// two items and the obstacles and chests tapped held until the round's end or its Save & Quit (a
// close takes and counts nothing), the items taking no tap while it is paused, the clock's end,
// the kept record and the result screen with its buttons.

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/CCApplication.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/TipsTable.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/effects/BaseTextEffect.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/items/ShitEffect.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/round/RoundScreens.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/screens/prompts/SpecialHelpUI.h"
#include "game/screens/result/SpecialResultUI.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "game/ui/UIAdjustLabelAltasHelper.h"
#include "game/ui/UISounds.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/ShownPieces.h"
#include "tests/game/screens/StoryRoadStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::BubblePlayState;
using Brivel::ObjectInfo;
using Brivel::RisingBubble;

namespace {

class BubbleRoundTest : public roadtest::StoryRoadStage {
protected:
    void TearDown() override {
        roadtest::StoryRoadStage::TearDown();
        BubblePlayState::bubbleRiseSpeed = BubblePlayState::kStartRiseSpeed;
        BubblePlayState::bubbleSpawnInterval = BubblePlayState::kStartSpawnInterval;
    }

    BubblePlayState* round() const { return screen<BubblePlayState>(); }

    // The screen point where a point of the portrait round is drawn.
    CCPoint screenPoint(const CCPoint& portrait) const { return CCPoint(designSize().width - portrait.y, portrait.x); }

    // The round opened as the level map opens it, past the turn-the-phone screen and the count.
    BubblePlayState* openRound(bool helpPending = false) {
        profile().bonusHelpPending = helpPending;
        Brivel::showBonusRound();
        run(0.1);
        if (!round()) return nullptr;
        if (!runUntil([this] { return round() && round()->pauseMenu; }, 5)) return nullptr;
        if (!helpPending && !runUntil([this] { return round()->running; }, 10)) return nullptr;
        return round();
    }

    template <class Module>
    Module* topModule() const {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Module*>(Brivel::gModuleStack.back());
    }

    // A bubble carrying the object, sent up by the main spawner and then held at the point.
    RisingBubble* sendBubble(const ObjectInfo* object, const CCPoint& at) {
        BubblePlayState* state = round();
        state->bubblePool.push_back(std::make_unique<RisingBubble>(object));
        RisingBubble* bubble = state->bubblePool.back().get();
        state->spawnBubble(0);
        bubble->sprite->setPosition(at);
        return bubble;
    }
    bool onScreen(RisingBubble* bubble) const { return round()->activeBubbles.count(bubble) != 0; }

    // A bubble of the first target tapped: four points, four coins held.
    void findTarget() {
        const CCPoint at(160, 250);
        sendBubble(round()->targets[0], at);
        tap(screenPoint(at));
    }

    // The pause button tapped; the pause screen it opens.
    Brivel::MutiPauseUI* pauseRound() {
        const CCSize portrait = round()->portraitSize;
        tap(screenPoint(CCPoint(portrait.width - 30, portrait.height - 30)));
        return dynamic_cast<Brivel::MutiPauseUI*>(round()->getChildByTag(Brivel::MutiPauseUI::kNodeTag));
    }

    // The game ended where it stands, as a kill ends it, and started again on what it left on disk.
    void startAgainOnTheDisk() {
        const testsupport::TempDirectory disk(std::filesystem::path(), "brivel-bubble-disk");
        copyFiles(dataDirectory(), disk.path());
        quit();
        emptyProgramDataDirectory();
        copyFiles(disk.path(), dataDirectory());
        launch();
    }
    // As the application closes: its background handler and the save of its end, then a new start.
    void closeAndStartAgain() {
        CCApplication::sharedApplication()->applicationDidEnterBackground();
        profile().save();
        startAgainOnTheDisk();
    }
    static void copyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
        }
    }

    // An ordinary object that is none of the targets.
    const ObjectInfo* otherObject() const {
        const Brivel::ObjectLibrary* library = Brivel::ObjectLibrary::sharedLibrary();
        for (int i = 0; i < 1000; ++i) {
            const ObjectInfo* object = library->pickObjectAtRandom(false, true, Brivel::ObjectLibrary::kNoWorld);
            if (!object || object->kind != ObjectInfo::kOrdinary) continue;
            const auto& targets = round()->targets;
            if (std::none_of(targets.begin(), targets.end(),
                             [object](const ObjectInfo* t) { return Brivel::sameObjectName(t, object); })) {
                return object;
            }
        }
        return nullptr;
    }

    // The first waypoint of big level 1 that plays the bubble round.
    int bonusWaypoint() const {
        const Brivel::LevelInfo* info = Brivel::LevelTable::sharedTable()->findLevel(1);
        if (!info) return -1;
        const auto found = std::find(info->kinds.begin(), info->kinds.end(), 3);
        return found == info->kinds.end() ? -1 : static_cast<int>(found - info->kinds.begin());
    }
};

class BubbleResultDeviceTest : public screenstest::DrawnPixels<BubbleRoundTest>,
                               public ::testing::WithParamInterface<const char*> {
protected:
    BubbleResultDeviceTest() { options = {"--device", GetParam()}; }

    // The tip of the result on show lies on the panel's light sheet, clear of the score and the
    // experience bar, lettered large enough and dark on light.
    void expectTipReadable(Brivel::SpecialResultUI* result) {
        CCLabelTTF* tip = result->tipLabel;
        const std::string text = tip->getString();
        CCNode* panel = findPicture("frame_bubble_accounts.png");
        ASSERT_NE(panel, nullptr);
        // The sheet: the panel less its rim at the sides and foot and its title ribbon on top.
        const CCSize size = panel->getContentSize();
        const CCRect sheet(size.height * 0.11f, size.height * 0.11f, size.width - size.height * 0.22f,
                           size.height * (1 - 0.11f - 0.25f));
        const CCRect box = screenstest::boxInSpaceOf(panel, boxOf(tip));
        EXPECT_TRUE(boxInside(box, sheet)) << text << ": " << screenstest::describeBox(box) << " on a sheet of "
                                           << screenstest::describeBox(sheet);
        for (CCNode* piece : {findText("12"), findPicture("exp2.png")}) {
            ASSERT_NE(piece, nullptr);
            EXPECT_FALSE(boxesOverlap(boxOf(tip), boxOf(piece))) << text;
        }
        const CCAffineTransform toScreen = tip->nodeToWorldTransform();
        EXPECT_GE(tip->getFontSize() * std::hypot(toScreen.c, toScreen.d), 11.0f - 0.01f) << text;
        EXPECT_GE(contrastBehind(tip, tip->getColor(), 1, 0.05), 4.5) << text;
    }
};

// The tips that cannot hold in a bubble round, each with what the round lacks.
struct FieldTip {
    const char* text;
    const char* why;
};
constexpr FieldTip kFieldTips[] = {
    {"Tap a target on the board to see it wobble on the field.", "no object lies on a field"},
    {"Drag the playfield sideways to search further.", "its field does not scroll"},
    {"The clock item adds precious seconds to the round.", "it has no clock button"},
    {"Treasure boxes can hold coins, time, or a surprise.", "its chests hold no time"},
    {"Tap a bomb quickly before it blows up your view.", "a bomb tapped there drops on the view"},
    {"Clear a whole board of targets to win extra time.", "its targets win no time"},
    {"Small objects hide well near big ones.", "each object rides a bubble of its own"},
    {"Objects may be turned or mirrored - keep your eyes open.", "its objects stand upright"},
};

// A touch handler of another layer that counts the touches it is given.
class CountingHandler : public CCLayer {
public:
    bool touchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return false;
    }
    int began = 0;
};

}  // namespace

TEST_F(BubbleRoundTest, TheHelpComesBeforeTheFirstStartAndItsOkStartsTheRound) {
    giveRole();
    Brivel::showBonusRound();
    run(1.0);
    ASSERT_NE(round(), nullptr);
    EXPECT_EQ(round()->pauseMenu, nullptr) << "the turn-the-phone screen first";
    writePng("bubble-turn-phone");
    BubblePlayState* state = openRound(true);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialHelpUI>() != nullptr; }, 10));
    EXPECT_FALSE(profile().bonusHelpPending);
    run(1.0);
    EXPECT_FALSE(state->running) << "the clock waits for the help";
    EXPECT_FLOAT_EQ(state->timeLeft, BubblePlayState::kRoundSeconds);
    EXPECT_TRUE(state->activeBubbles.empty());
    writePng("bubble-help");

    Brivel::SpecialHelpUI* help = topModule<Brivel::SpecialHelpUI>();
    tap(help->okButton->getRenderer());
    run(0.5);
    EXPECT_TRUE(state->running);
    EXPECT_TRUE(Brivel::gModuleStack.empty());
    EXPECT_TRUE(std::all_of(state->targets.begin(), state->targets.end(), [](auto* t) { return t != nullptr; }));

    // A later round starts right after the count.
    BubblePlayState* again = openRound(false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(topModule<Brivel::SpecialHelpUI>(), nullptr);
}

TEST_F(BubbleRoundTest, ASeededRoundRisesScoresCostsTimeUsesTheEyeAndEndsOnTheClock) {
    giveRole(9);
    profile().bonusRecord = 3;
    std::srand(44);
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getRotation(), -90.0f);
    const auto& targets = state->targets;
    ASSERT_TRUE(std::all_of(targets.begin(), targets.end(), [](auto* t) { return t && t->kind == ObjectInfo::kOrdinary; }));
    EXPECT_FALSE(Brivel::sameObjectName(targets[0], targets[1]));
    EXPECT_FALSE(Brivel::sameObjectName(targets[1], targets[2]));
    EXPECT_FALSE(Brivel::sameObjectName(targets[0], targets[2]));

    // Bubbles rise from the bottom lanes and leave at the top.
    ASSERT_TRUE(runUntil([state] { return !state->activeBubbles.empty(); }, 3));
    RisingBubble* first = *state->activeBubbles.begin();
    const float startY = first->sprite->getPositionY();
    EXPECT_NEAR(startY, 40.0f, 5.0f);
    run(1.0);
    ASSERT_TRUE(onScreen(first));
    EXPECT_NEAR(first->sprite->getPositionY() - startY, BubblePlayState::kStartRiseSpeed, 5.0f);
    run(0.5);
    writePng("bubble-round");
    ASSERT_TRUE(runUntil([&] { return !onScreen(first); }, 8));

    // A tapped target scores 4 points and wins 4 coins, held until the round's end, and is
    // replaced by another.
    const ObjectInfo* target = targets[1];
    const int held = state->heldCoins;
    RisingBubble* found = sendBubble(target, CCPoint(160, 250));
    tap(screenPoint(CCPoint(160, 250)));
    EXPECT_FALSE(onScreen(found));
    EXPECT_EQ(state->score, 4);
    EXPECT_EQ(state->heldCoins, held + 4);
    ASSERT_NE(targets[1], nullptr);
    EXPECT_FALSE(Brivel::sameObjectName(targets[1], target));

    // A wrong tap costs the penalty and leaves the bubble rising.
    const float before = state->timeLeft;
    RisingBubble* wrong = sendBubble(otherObject(), CCPoint(200, 300));
    tap(screenPoint(CCPoint(200, 300)));
    EXPECT_TRUE(onScreen(wrong));
    const float spent = before - state->timeLeft;
    EXPECT_GT(spent, profile().tuning.wrongTapPenalty);
    EXPECT_LT(spent, profile().tuning.wrongTapPenalty + 0.2f);

    // The eye halves the rise speed for 3 s and uses one eye, held until the round's end
    // (between the two speed-ups).
    state->timeLeft = 40.0f;
    frames(1);
    const float speed = BubblePlayState::bubbleRiseSpeed;
    EXPECT_FLOAT_EQ(speed, BubblePlayState::kStartRiseSpeed * 1.2f);
    const int eyes = profile().eyeItems;
    ASSERT_NE(state->eyeButton, nullptr);
    tap(state->eyeButton);
    EXPECT_EQ(state->eyeButton->getCount(), eyes - 1);
    EXPECT_EQ(profile().eyeItems, eyes);
    EXPECT_FLOAT_EQ(BubblePlayState::bubbleRiseSpeed, speed * 0.5f);
    EXPECT_NE(state->warningLights[0]->getParent(), nullptr);
    run(3.1);
    EXPECT_FLOAT_EQ(BubblePlayState::bubbleRiseSpeed, speed);
    EXPECT_EQ(state->warningLights[0]->getParent(), nullptr);

    // The pause stops the round; its continue lets it go on.
    tap(screenPoint(CCPoint(state->portraitSize.width - 30, state->portraitSize.height - 30)));
    EXPECT_FALSE(state->running);
    auto* pause = dynamic_cast<Brivel::MutiPauseUI*>(state->getChildByTag(Brivel::MutiPauseUI::kNodeTag));
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->continueButton, nullptr);
    tap(pause->continueButton->getValidNode());
    frames(2);
    EXPECT_TRUE(state->running);
    EXPECT_EQ(state->getChildByTag(Brivel::MutiPauseUI::kNodeTag), nullptr);

    // The clock ends the round: its coins are paid, its eye taken, the best score kept and the
    // waypoint passed, and the result shows it.
    const int coins = profile().coins;
    const int heldAtEnd = state->heldCoins;
    const int waypoint = profile().levelIndex;
    state->timeLeft = 0.5f;
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 2));
    EXPECT_FALSE(state->running);
    EXPECT_TRUE(state->activeBubbles.empty());
    EXPECT_EQ(profile().bonusRecord, 4);
    EXPECT_EQ(state->heldCoins, 0);
    EXPECT_EQ(profile().coins, coins + heldAtEnd);
    EXPECT_EQ(profile().eyeItems, eyes - 1);
    EXPECT_EQ(profile().levelIndex, waypoint + 1);
    EXPECT_EQ(topModule<Brivel::SpecialResultUI>()->score, 4);
}

// An eye used is held by the round: a close before its end takes nothing and the round is played
// again; its end takes the eye with its coins, best and waypoint, in the save a kill right after
// finds.
TEST_F(BubbleRoundTest, AnItemUsedIsTakenWithTheRoundsEndAndACloseBeforeItTakesNothing) {
    giveRole();
    const int waypoint = bonusWaypoint();
    ASSERT_GT(waypoint, 0);
    profile().levelIndex = waypoint;
    const int eyes = profile().eyeItems;
    const int eyesUsed = profile().eyeItemsUsed;
    const int coins = profile().coins;
    const int best = profile().bonusRecord;

    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    findTarget();
    tap(state->eyeButton);
    EXPECT_EQ(state->heldCoins, 4);
    EXPECT_EQ(state->eyeButton->getCount(), eyes - 1);
    EXPECT_EQ(profile().eyeItems, eyes);
    run(0.3);
    writePng("bubble-round-eye-held");

    closeAndStartAgain();
    EXPECT_EQ(profile().eyeItems, eyes);
    EXPECT_EQ(profile().eyeItemsUsed, eyesUsed);
    EXPECT_EQ(profile().coins, coins);
    EXPECT_EQ(profile().bonusRecord, best);
    EXPECT_EQ(profile().levelIndex, waypoint) << "the round is played again";

    state = openRound();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->eyeButton->getCount(), eyes);
    findTarget();
    tap(state->eyeButton);
    state->timeLeft = 0.5f;
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 2));
    startAgainOnTheDisk();
    EXPECT_EQ(profile().eyeItems, eyes - 1);
    EXPECT_EQ(profile().eyeItemsUsed, eyesUsed + 1);
    EXPECT_EQ(profile().coins, coins + 4);
    EXPECT_EQ(profile().bonusRecord, 4);
    EXPECT_EQ(profile().levelIndex, waypoint + 1);
}

// The pause shows the items the player has left, an eye bought there too; its Save & Quit pays
// the held coins, takes the items used and passes the waypoint in one save, but a round not played
// to its end keeps no best.
TEST_F(BubbleRoundTest, SaveAndQuitPaysWhatTheRoundHeldAndPassesTheWaypointButKeepsNoBest) {
    giveRole();
    const int waypoint = bonusWaypoint();
    ASSERT_GT(waypoint, 0);
    profile().levelIndex = waypoint;
    profile().bonusRecord = 2;
    const int eyes = profile().eyeItems;
    const int brooms = profile().broomItems;
    const int coins = profile().coins;
    const int price = Brivel::PlayerRecord::itemPrice(Brivel::kRecordEyeItemsChanged);
    ASSERT_GE(coins, price);

    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    findTarget();
    tap(state->eyeButton);
    Brivel::MutiPauseUI* pause = pauseRound();
    ASSERT_NE(pause, nullptr);
    run(0.3);
    const auto shown = [](UIAdjustLabelAltasHelper* label) { return std::string(label->getStringValue()); };
    EXPECT_EQ(shown(pause->eyeCountLabel), std::to_string(eyes - 1));
    EXPECT_EQ(shown(pause->broomCountLabel), std::to_string(brooms));
    writePng("bubble-round-pause-eye-held");

    tap(pause->eyeBuyButton->getValidNode());
    frames(2);
    EXPECT_EQ(profile().eyeItems, eyes + 1);
    EXPECT_EQ(shown(pause->eyeCountLabel), std::to_string(eyes));
    EXPECT_EQ(state->eyeButton->getCount(), eyes);

    tap(pause->quitButton->getValidNode());
    run(1.0);
    EXPECT_NE(select(), nullptr);
    startAgainOnTheDisk();
    EXPECT_EQ(profile().bonusRecord, 2) << "a score of 4 cut short is no best";
    EXPECT_EQ(profile().coins, coins - price + 4);
    EXPECT_EQ(profile().eyeItems, eyes);
    EXPECT_EQ(profile().levelIndex, waypoint + 1);
}

TEST_F(BubbleRoundTest, SpeedUpsComeAtFiftyAndTwentySecondsOnce) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    state->timeLeft = 51.5f;
    run(0.1);
    EXPECT_TRUE(state->firstSpeedUpPending);
    run(0.6);
    EXPECT_FALSE(state->firstSpeedUpPending);
    EXPECT_EQ(state->laneCount, 4);
    EXPECT_FLOAT_EQ(BubblePlayState::bubbleRiseSpeed, 132.0f);
    state->timeLeft = 20.5f;
    run(0.1);
    EXPECT_EQ(state->laneCount, 3);
    EXPECT_EQ(state->poolTopUp, 3);
    EXPECT_NEAR(BubblePlayState::bubbleRiseSpeed, 198.0f, 0.01f);
    run(0.5);
    EXPECT_NEAR(BubblePlayState::bubbleRiseSpeed, 198.0f, 0.01f);
}

TEST_F(BubbleRoundTest, TheBroomSweepsDroppedObstaclesAndWithoutAnyShowsTheNotice) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    const int brooms = profile().broomItems;
    tap(state->broomButton);
    ASSERT_NE(topModule<Brivel::AlertViewUI>(), nullptr) << "nothing to sweep";
    EXPECT_EQ(profile().broomItems, brooms);
    EXPECT_FLOAT_EQ(state->broomButton->getCoolDownLeft(), 0.0f) << "nor a cool-down";
    Brivel::closeTopModule(false);
    run(0.2);

    state->dropShitObstacle(CCPoint(100, 200));
    state->dropBombObstacle(CCPoint(200, 300));
    state->dropShitObstacle(CCPoint(150, 350));
    EXPECT_EQ(state->shitObstacles.count(), 2u);
    EXPECT_EQ(state->bombObstacles.count(), 1u);
    state->broomButton->update(100);
    state->useBroomItem(state->broomButton);
    EXPECT_EQ(state->broomButton->getCount(), brooms - 1);
    EXPECT_EQ(profile().broomItems, brooms) << "held until the round's end";
    ASSERT_NE(state->sweepNode, nullptr);
    ASSERT_TRUE(runUntil([state] { return state->shitObstacles.count() == 0 && state->bombObstacles.count() == 0; }, 20));
    ASSERT_TRUE(runUntil([state] { return state->sweepNode == nullptr; }, 20)) << "the broom leaves after its loops";
}

// The "Too clean" notice of a broom with nothing to sweep closes with the button's click.
TEST_F(BubbleRoundTest, TheBroomsTooCleanNoticeClicksWhenItCloses) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    tap(state->broomButton);
    ASSERT_NE(topModule<Brivel::AlertViewUI>(), nullptr);
    ASSERT_NE(findText(screenstest::localized("Too clean to use this skill")), nullptr);
    run(0.3);
    writePng("bubble-round-too-clean");
    Brivel::SoundManager* sounds = Brivel::SoundManager::sharedSoundManager();
    sounds->stopEffect(Brivel::kSoundButton);
    tap(findText(screenstest::localized("Confirm")));
    EXPECT_EQ(sounds->playingHandles(Brivel::kSoundButton).size(), 1u);
    run(0.3);
    EXPECT_EQ(topModule<Brivel::AlertViewUI>(), nullptr);
    EXPECT_TRUE(state->running);
}

// The obstacle and the chest tapped are counted in the profile's tallies with the round's end,
// as its coins are paid: a round a close cuts short, played again, counts them once.
TEST_F(BubbleRoundTest, SpecialBubblesDropTheirEffectsAndAChestGivesAPrize) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    const Brivel::ObjectLibrary* library = Brivel::ObjectLibrary::sharedLibrary();
    const int tapped = profile().obstaclesTapped;
    sendBubble(library->getObjectInfo(ObjectInfo::kObstacle - 1), CCPoint(160, 250));
    tap(screenPoint(CCPoint(160, 250)));
    EXPECT_EQ(state->shitObstacles.count(), 1u);
    EXPECT_EQ(profile().obstaclesTapped, tapped) << "held until the round's end";

    const int held = state->heldCoins;
    sendBubble(library->getObjectInfo(ObjectInfo::kCoin - 1), CCPoint(160, 150));
    tap(screenPoint(CCPoint(160, 150)));
    EXPECT_EQ(state->heldCoins, held) << "the coins count when they arrive";
    run(1.0);
    EXPECT_EQ(state->heldCoins, held + profile().tuning.bonusCoins);

    const int boxes = profile().boxesOpened;
    sendBubble(library->getObjectInfo(ObjectInfo::kBox - 1), CCPoint(200, 300));
    tap(screenPoint(CCPoint(200, 300)));
    EXPECT_EQ(profile().boxesOpened, boxes) << "held until the round's end";
    ASSERT_NE(state->chestArmature, nullptr);
    const unsigned int drops = state->shitObstacles.count() + state->bombObstacles.count();
    const int heldBefore = state->heldCoins;
    ASSERT_TRUE(runUntil([state] { return state->chestArmature == nullptr; }, 10));
    run(1.0);
    EXPECT_TRUE(state->shitObstacles.count() + state->bombObstacles.count() == drops + 1 ||
                state->heldCoins == heldBefore + profile().tuning.bonusCoins);

    state->timeLeft = 0.5f;
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 2));
    startAgainOnTheDisk();
    EXPECT_EQ(profile().obstaclesTapped, tapped + 1);
    EXPECT_EQ(profile().boxesOpened, boxes + 1);
}

// A tapped bubble's text, the coins a target wins or the seconds a wrong one costs, flies on the
// screen and clear of the round's pieces (the targets, the coins, the pause button, the bottom
// frame) from a bubble at each corner of the play area. Read at every frame of the movements.
TEST_F(BubbleRoundTest, ATappedBubblesTextFliesClearOfTheRoundsPieces) {
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    // Bubbles just risen from where they spawn, between the item buttons, and just below the
    // targets' row, in the outer lanes.
    const CCSize portrait = state->portraitSize;
    for (const CCPoint& at : {CCPoint(60, 45), CCPoint(portrait.width - 60, 45), CCPoint(60, portrait.height - 70),
                              CCPoint(portrait.width - 60, portrait.height - 70)}) {
        sendBubble(state->targets[0], at);
        tap(screenPoint(at));
        sendBubble(otherObject(), at);
        tap(screenPoint(at));
    }
    std::vector<Brivel::BaseTextEffect*> texts;
    for (CCObject* child : *state->getChildren()) {
        if (auto* text = dynamic_cast<Brivel::BaseTextEffect*>(child)) texts.push_back(text);
    }
    ASSERT_EQ(texts.size(), 8u);
    std::vector<std::pair<std::string, CCRect>> pieces = {{"the coins", boxOf(state->coinPlate)},
                                                          {"the bottom frame", boxOf(state->bottomFrame)}};
    for (CCSprite* frame : state->targetFrames) pieces.emplace_back("a target", boxOf(frame));
    pieces.emplace_back("the pause button",
                        boxOf(static_cast<CCNode*>(state->pauseMenu->getChildren()->objectAtIndex(0))));
    const CCRect window(0, 0, designSize().width, designSize().height);
    for (Brivel::BaseTextEffect* text : texts) text->retain();
    drawnFrameEvery = 1000;  // boxes only
    bool flying = true;
    for (int frame = 0; flying; ++frame) {
        flying = false;
        for (Brivel::BaseTextEffect* text : texts) {
            if (text->armature == nullptr) continue;
            flying = true;
            const CCRect icons =
                CCRectApplyAffineTransform(text->armature->boundingBox(), text->armature->nodeToWorldTransform());
            std::vector<std::pair<std::string, CCRect>> drawn = {{"icons", icons}};
            for (CCObject* child : *text->armature->getChildren()) {
                auto* label = dynamic_cast<CCLabelBMFont*>(child);
                if (label != nullptr && isShown(label)) drawn.emplace_back(label->getString(), boxOf(label));
            }
            for (const auto& [what, box] : drawn) {
                const std::string when = "frame " + std::to_string(frame) + ", " + what;
                EXPECT_TRUE(boxInside(box, window)) << when;
                for (const auto& [piece, pieceBox] : pieces) {
                    EXPECT_FALSE(boxesOverlap(box, pieceBox)) << when << " over " << piece;
                }
            }
        }
        if (frame == 20) writePng("bubble-round-texts");
        ASSERT_LT(frame, 120) << "the texts go by themselves";
        frames(1);
    }
    for (Brivel::BaseTextEffect* text : texts) text->release();
}

TEST_F(BubbleRoundTest, AFoundTargetWithNothingLeftToReplaceItLeavesItsFrameEmpty) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    Brivel::ObjectLibrary* library = Brivel::ObjectLibrary::sharedLibrary();
    const std::vector<int> packs = library->activePacks();
    // The pool holds only the found target, and the library has no ordinary object to add.
    const ObjectInfo* target = state->targets[0];
    state->bubblePool.clear();
    for (int i = 0; i < BubblePlayState::kPoolSize; ++i) state->bubblePool.push_back(std::make_unique<RisingBubble>(target));
    library->setActivePacks({});
    sendBubble(target, CCPoint(160, 250));
    tap(screenPoint(CCPoint(160, 250)));
    library->setActivePacks(packs);
    EXPECT_EQ(state->score, 4);
    EXPECT_EQ(state->targets[0], nullptr);
    CCArray* pictures = state->targetFrames[0]->getChildren();
    EXPECT_TRUE(pictures == nullptr || pictures->count() == 0);
    EXPECT_NE(state->targets[1], nullptr);

    // The round goes on: the other targets still score.
    sendBubble(state->targets[1], CCPoint(160, 350));
    tap(screenPoint(CCPoint(160, 350)));
    EXPECT_EQ(state->score, 8);
}

TEST_F(BubbleRoundTest, TheResultWithLevelZeroAndEachCharacterShowsItsPortrait) {
    giveRole();
    struct Case {
        int character;
        bool armature;
        bool portrait;
    };
    for (const Case& c : {Case{0, false, false}, Case{3, false, true}, Case{4, true, false}, Case{6, true, false}}) {
        profile().character = c.character;
        profile().level = 0;
        profile().exp = 50;
        BubblePlayState* state = openRound();
        ASSERT_NE(state, nullptr);
        state->score = 12;
        state->timeLeft = 0;
        ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 2));
        Brivel::SpecialResultUI* result = topModule<Brivel::SpecialResultUI>();
        EXPECT_EQ(result->expBar != nullptr, true);
        EXPECT_EQ(dynamic_cast<extension::CCArmature*>(result->character) != nullptr, c.armature) << c.character;
        EXPECT_EQ(dynamic_cast<CCSprite*>(result->character) != nullptr, c.portrait) << c.character;
        if (c.character == 6) {
            run(0.5);
            writePng("bubble-result");
        }
    }
    EXPECT_EQ(Brivel::SpecialResultUI::expPercent(50, 0), 41);
    EXPECT_EQ(Brivel::SpecialResultUI::expPercent(60, 1), 50);
}

TEST_F(BubbleRoundTest, LeavingTheRoundKeepsOtherLayersTouchHandlers) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    CountingHandler other;
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->addTargetedDelegate(&other, -1000, false);
    Brivel::showBigLevelSelect();
    run(0.5);
    ASSERT_EQ(round(), nullptr);
    tapOnNothing();
    EXPECT_EQ(other.began, 1);
    dispatcher->removeDelegate(&other);
}

TEST_F(BubbleRoundTest, TheLevelMapsBonusWaypointOpensTheRoundPlayedToItsResultAndContinueReturns) {
    giveRole();
    const int waypoint = bonusWaypoint();
    ASSERT_GT(waypoint, 0) << "big level 1 has a bubble waypoint";
    profile().levelIndex = waypoint;
    profile().bonusHelpPending = false;
    Brivel::showLevelMap();
    run(0.2);
    ASSERT_NE(map(), nullptr);
    ASSERT_TRUE(runUntil(
        [this] {
            if (map() && map()->talkFrame && map()->talkFrame->isVisible()) tap(map()->talkFrame->box);
            return round() != nullptr;
        },
        120))
        << [this] {
               std::string lines;
               for (const std::string& line : logLines) lines += line + "\n";
               return lines;
           }();
    ASSERT_TRUE(runUntil([this] { return round() && round()->running; }, 10));
    BubblePlayState* state = round();
    sendBubble(state->targets[0], CCPoint(160, 250));
    tap(screenPoint(CCPoint(160, 250)));
    EXPECT_EQ(state->score, 4);
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 70));
    EXPECT_EQ(profile().bonusRecord, 4);
    EXPECT_EQ(profile().levelIndex, waypoint + 1) << "the round's end passed the waypoint";
    run(0.5);
    Brivel::SpecialResultUI* result = topModule<Brivel::SpecialResultUI>();
    tap(result->continueButton->getRenderer());
    run(0.5);
    EXPECT_EQ(profile().levelIndex, waypoint + 1) << "and its continue passes none";
    EXPECT_NE(map(), nullptr);
    EXPECT_EQ(round(), nullptr);
}

// The bubble round's result writes its tip where it reads, whichever tip it draws; over as many
// results as it takes, it draws every tip that holds in a bubble round and none of the others.
TEST_P(BubbleResultDeviceTest, TheTipReadsOnThePanelAndHoldsInABubbleRound) {
    giveRole();
    profile().bonusRecord = 50;  // the best stays apart from this round's score
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    state->score = 12;
    state->timeLeft = 0;
    ASSERT_TRUE(runUntil([this] { return topModule<Brivel::SpecialResultUI>() != nullptr; }, 2));
    run(0.5);
    writePng(std::string("bubble-result-") + GetParam());

    const std::vector<std::string>& every = Brivel::TipsTable::sharedTable()->tips();
    std::set<std::string> drawn;
    for (int result = 0; result < 300; ++result) {
        Brivel::SpecialResultUI* shown = topModule<Brivel::SpecialResultUI>();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->tipLabel, nullptr);
        if (drawn.insert(shown->tipLabel->getString()).second) {
            run(0.2);  // scaled in
            expectTipReadable(shown);
        }
        Brivel::closeTopModule(false);
        frames(1);
        Brivel::RoundScreens::shared().showBonusResult(12);
    }
    for (const FieldTip& tip : kFieldTips) {
        EXPECT_NE(std::find(every.begin(), every.end(), tip.text), every.end()) << tip.text;
        EXPECT_EQ(drawn.count(tip.text), 0u) << tip.text << ": " << tip.why;
    }
    for (const std::string& tip : every) {
        const bool field = std::any_of(std::begin(kFieldTips), std::end(kFieldTips),
                                       [&tip](const FieldTip& other) { return tip == other.text; });
        if (!field) {
            EXPECT_EQ(drawn.count(tip), 1u) << tip << " never drawn";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, BubbleResultDeviceTest, ::testing::Values("phone", "phone4", "tablet"));

// The endless result shows the player's character as the round's bosses do: character 6 is the
// space boss with its laser, character 4 the magic boss, the others their portraits.
TEST_F(BubbleRoundTest, TheEndlessResultShowsTheLaserForCharacterSix) {
    giveRole();
    const auto armatureNamed = [this](const char* name) {
        return findNode([name](CCNode* node) {
            auto* armature = dynamic_cast<extension::CCArmature*>(node);
            return armature && armature->getName() == name;
        });
    };
    for (int character : {6, 3}) {
        profile().character = character;
        CCDirector::sharedDirector()->replaceScene(Brivel::ResultLayer::scene(Brivel::kEndlessResult, true, 0, 30, 9));
        run(1.0);
        EXPECT_EQ(armatureNamed("Ani_space_laser") != nullptr, character == 6) << character;
    }
}

// Paused, the round's items take no tap: the clock and their cool-downs stand still, so an eye
// used then would stay darkened; after Continue they work again.
TEST_F(BubbleRoundTest, APausedRoundsItemsTakeNoTapUntilItGoesOn) {
    giveRole();
    BubblePlayState* state = openRound();
    ASSERT_NE(state, nullptr);
    const int eyes = profile().eyeItems;
    Brivel::MutiPauseUI* pause = pauseRound();
    ASSERT_NE(pause, nullptr);
    run(0.3);
    for (Brivel::UINormalSkillButton* button : {state->eyeButton, state->broomButton}) {
        tap(button);
        EXPECT_EQ(button->getCount(), button == state->eyeButton ? eyes : profile().broomItems);
        EXPECT_LE(button->getCoolDownLeft(), 0.0f);
    }
    EXPECT_EQ(Brivel::gModuleStack.size(), 0u) << "no broom notice either";
    tap(pause->continueButton->getValidNode());
    frames(2);
    tap(state->eyeButton);
    EXPECT_EQ(state->eyeButton->getCount(), eyes - 1);
}
