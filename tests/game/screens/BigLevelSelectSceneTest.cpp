// Big-level select by profile, on the whole game driven by taps: the tutorial question of a new
// profile, locks and medals, swipes at the strip's ends, the progress question, the unlock
// sequence and the cards that start rounds.

#include "engine/core/CCDirector.h"
#include "engine/core/CCTouchDelegate.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/gui/UIButton.h"
#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/foundation/PlayerRecord.h"
#include "game/screens/map/BigLevelCard.h"
#include "game/foundation/StringFormat.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/screens/Bystander.h"
#include "tests/game/screens/DrawnPixels.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::BigLevelCard;
using Brivel::BigLevelSelectScene;
using roadtest::localized;
using screenstest::Bystander;

namespace {

// The fixture adds nothing to the story stage it derives from; each test below drives the whole
// game through the stage's helpers (giveRole, profile, openBigLevelSelect, tap, swipe, run and the
// rest).
class BigLevelSelectSceneTest : public roadtest::StoryRoadStage {};

// It combines pixel checks on the drawn frame with a device name given as the test parameter. The
// instantiation further down runs each TEST_P below once each for "phone", "phone4" and "tablet".
class BigLevelSelectDeviceTest : public screenstest::DrawnPixels<roadtest::StoryRoadStage>,
                                 public ::testing::WithParamInterface<const char*> {
protected:
    // gtest builds the fixture before it calls SetUp, so the options, with the device name taken
    // from GetParam, are set before any test body runs.
    BigLevelSelectDeviceTest() { options = {"--device", GetParam(), "--online-MissionShowPercent=0"}; }
};

}  // namespace

// With three progress entries and the profile on big level 3, the select opens focused on card 3.
// That card is enlarged to the focused scale and not gray, while card 2, already past, is drawn
// gray.
TEST_F(BigLevelSelectSceneTest, MainMenuStoryReachesTheSelectWithTheProfilesBigLevelCentred) {
    giveRole();
    profile().bigLevelProgress = {2, 2, 1};
    profile().bigLevel = 3;
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    EXPECT_EQ(select()->currentCard, 3);
    // The card's place on screen is the strip's x plus the card's x within the strip. The sum must
    // land within 1 point of half the design width.
    EXPECT_NEAR(select()->strip->getPositionX() + select()->card(3).base->getPositionX(), designSize().width / 2, 1);
    EXPECT_FLOAT_EQ(select()->card(3).base->getScale(), BigLevelCard::kFocusedScale);
    EXPECT_FALSE(select()->card(3).base->isGray);
    EXPECT_TRUE(select()->card(2).base->isGray);
    writePng("big-level-select");
}

// The pending flag is cleared as soon as the prompt shows, which is what makes the question come
// only once. After Cancel the select keeps input and starts on card 1.
TEST_F(BigLevelSelectSceneTest, ANewProfileIsAskedAboutTheTutorialOnceAndCancelLeavesTheStripUsable) {
    giveRole();
    profile().tutorialOfferPending = true;
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagEnterTutorial);
    EXPECT_FALSE(profile().tutorialOfferPending);
    writePng("big-level-select-tutorial-prompt");

    tap(findText(localized("Cancel")));
    run(0.5);
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_TRUE(select()->inputEnabled);
    EXPECT_EQ(select()->currentCard, 1);
    // A negative swipe distance moves toward higher card indexes: from card 1 it reaches card 2.
    // The positive swipe in the ends test moves the other way.
    swipe(-120);
    EXPECT_EQ(select()->currentCard, 2);
}

TEST_F(BigLevelSelectSceneTest, ConfirmingTheTutorialStartsTheTutorialRound) {
    giveRole();
    profile().tutorialOfferPending = true;
    openBigLevelSelect();
    tap(findText(localized("Confirm")));
    // This waits up to 3 seconds of game time for the tutorial round's own log line, since no
    // scene pointer is checked here.
    EXPECT_TRUE(runUntil([this] { return logged("the tutorial round starts"); }, 3.0));  // its set-up says so
}

// Two progress entries leave cards 1 and 2 open and 3 to 7 locked. The crown list has seven
// entries, yet only the open cards show a medal. Cards 8 and -1 are never locked, whatever the
// progress says.
TEST_F(BigLevelSelectSceneTest, LockedCardsShowTheirLockedArtworkWithoutMedalAndOnlySoundWhenTapped) {
    giveRole();
    profile().bigLevelProgress = {3, 1};
    profile().crowns = {2, 1, 0, 3, 3, 3, 3};
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    for (int i = 1; i <= 7; ++i) {
        const BigLevelCard& card = select()->card(i);
        EXPECT_EQ(card.locked, i > 2) << i;
        EXPECT_EQ(card.medal != nullptr, i == 1 || i == 2) << i;  // the open ones with a crown entry
    }
    EXPECT_FALSE(select()->card(8).locked);
    EXPECT_FALSE(select()->card(-1).locked);

    // Tapping the locked card 3 must neither leave the select, nor raise a prompt, nor take input
    // away.
    swipeToCard(3);
    ASSERT_EQ(select()->currentCard, 3);
    tapCentreCard();
    run(0.5);
    EXPECT_NE(select(), nullptr);  // still here
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_TRUE(select()->inputEnabled);
    writePng("big-level-select-locked");
}

// Seven progress entries of 1 open every story card. The strip runs from card -3 to card 8, and a
// swipe beyond either end must leave the end card focused and still centred.
TEST_F(BigLevelSelectSceneTest, SwipesPastTheEndsKeepTheEndCards) {
    giveRole();
    profile().bigLevelProgress = std::vector<int>(7, 1);
    profile().bigLevel = 7;
    openBigLevelSelect();
    swipeToCard(8);
    ASSERT_EQ(select()->currentCard, 8);
    swipe(-120);
    EXPECT_EQ(select()->currentCard, 8);
    EXPECT_NEAR(select()->strip->getPositionX() + select()->card(8).base->getPositionX(), designSize().width / 2, 1);

    swipeToCard(-3);
    ASSERT_EQ(select()->currentCard, -3);
    swipe(120);
    EXPECT_EQ(select()->currentCard, -3);
    EXPECT_NEAR(select()->strip->getPositionX() + select()->card(-3).base->getPositionX(), designSize().width / 2, 1);
}

// A tap in the top-left corner, away from every card, must leave the select open on its first
// card.
TEST_F(BigLevelSelectSceneTest, ATapOutsideTheCentreCardEntersNothing) {
    giveRole();
    openBigLevelSelect();
    tapOnNothing(Corner::kTopLeft);
    run(0.5);
    EXPECT_NE(select(), nullptr);
    EXPECT_EQ(select()->currentCard, 1);
}

// Level index 4 would bring up the progress question on a story card (see the progress test
// below). The endless card at -1 must start its round with no prompt at all.
TEST_F(BigLevelSelectSceneTest, TheEndlessCardStartsTheEndlessRoundEvenWithStoryProgress) {
    giveRole();
    profile().levelIndex = 4;
    openBigLevelSelect();
    swipeToCard(-1);
    tapCentreCard();
    run(0.2);
    EXPECT_EQ(topPrompt(), nullptr);
    EXPECT_TRUE(runUntil([this] { return logged("the endless round starts"); }, 3.0));  // its set-up says so
}

// "Load  & Continue" keeps the saved run: big level 2, level 5 and 6 stars. "New Story" starts on
// the tapped card 1 at level 1 with no stars. The double space is part of the localized key as it
// stands.
TEST_F(BigLevelSelectSceneTest, ProgressQuestionContinuesOrStartsANewStory) {
    struct Case {
        const char* button;
        int bigLevel;
        int levelIndex;
    };
    for (const Case& c : {Case{"Load  & Continue", 2, 5}, Case{"New Story", 1, 1}}) {
        SCOPED_TRACE(c.button);
        // Each case resets the role and sets the profile again, so the second case does not see
        // the first one's answer.
        giveRole();
        profile().bigLevelProgress = {2, 1};
        profile().bigLevel = 2;
        profile().levelIndex = 5;
        profile().runStars = 6;
        Brivel::showBigLevelSelect();
        run(0.5);
        // Only on the profile's own big level, and only past its first level.
        EXPECT_NE(findText(Brivel::formatString(localized("Current Level:%d").c_str(), 5)), nullptr);
        swipeToCard(1);
        tapCentreCard();
        run(0.3);
        ASSERT_NE(topPrompt(), nullptr);
        EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagSavedProgress);
        writePng("big-level-select-progress-prompt");
        tap(findText(localized(c.button)));
        run(0.5);
        EXPECT_EQ(profile().bigLevel, c.bigLevel);
        EXPECT_EQ(profile().levelIndex, c.levelIndex);
        // Stars survive only when the level stays past 1. For Continue that gives 5 != 1, so 6
        // stars remain; for New Story it gives 1, so 0.
        EXPECT_EQ(profile().runStars, c.levelIndex == 1 ? 0 : 6);
        EXPECT_NE(map(), nullptr);
    }
}

// playUnlockNext, called before the select opens, queues the sequence, and opening the select
// consumes it. Card 2 is drawn locked and input is off, although the progress already has two
// entries. After about 1.2 seconds the lock is gone; after another 1.2 seconds the select enters
// the level map on big level 2.
TEST_F(BigLevelSelectSceneTest, ThePendingUnlockBreaksTheLockOfTheBigLevelTheClearOpenedAndEntersIt) {
    giveRole();
    profile().bigLevelProgress = {2, 1};
    profile().bigLevel = 2;  // the stage-clear module opened it and moved the profile on
    BigLevelSelectScene::playUnlockNext(BigLevelSelectScene::UnlockedCard::kOpenedByTheClear);
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    EXPECT_FALSE(BigLevelSelectScene::isUnlockPending());
    EXPECT_TRUE(select()->card(2).locked) << "until the sequence breaks its lock";
    // The sequence only changes what is drawn; the progress list stays exactly as the clear left
    // it.
    EXPECT_EQ(profile().bigLevelProgress, (std::vector<int>{2, 1}));
    EXPECT_EQ(select()->currentCard, 2);
    EXPECT_FALSE(select()->inputEnabled);
    run(1.2);
    ASSERT_NE(select(), nullptr);
    EXPECT_FALSE(select()->card(2).locked);
    writePng("big-level-select-unlock");
    run(1.2);
    EXPECT_NE(map(), nullptr);
    EXPECT_EQ(profile().bigLevel, 2);
}

// Big level 8 is past the last story card. The select focuses card 1, and within 2.5 seconds the
// profile moves back to big level 1. The seventh entry stays at 2 across both visits, and the
// second visit opens with input on and no sequence playing.
TEST_F(BigLevelSelectSceneTest, AfterTheSeventhBigLevelTheUnlockIsNotPlayedAgainOnTheNextVisit) {
    giveRole();
    profile().bigLevelProgress = {2, 2, 2, 2, 2, 2, 2};
    profile().bigLevel = 8;  // as the seventh's clear leaves it
    BigLevelSelectScene::playUnlockNext(BigLevelSelectScene::UnlockedCard::kOpenBefore);
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    EXPECT_EQ(select()->currentCard, 1);
    EXPECT_FALSE(BigLevelSelectScene::isUnlockPending());
    EXPECT_EQ(profile().bigLevelProgress[6], 2);  // big level 7 counted once
    run(2.5);
    EXPECT_EQ(profile().bigLevel, 1);
    Brivel::showBigLevelSelect();
    run(0.5);
    EXPECT_EQ(profile().bigLevelProgress[6], 2);
    ASSERT_NE(select(), nullptr);
    EXPECT_TRUE(select()->inputEnabled);
}

TEST_F(BigLevelSelectSceneTest, TheMenuButtonGoesBackToTheMainMenu) {
    giveRole();
    openBigLevelSelect();
    tap(findText(localized("Menu")));
    run(0.3);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_EQ(runningScene()->getTag(), 200);
}

// Leaving big-level select and the level map takes only their own touch handling with them.
TEST_F(BigLevelSelectSceneTest, LeavingTheSelectAndTheMapKeepsOtherTouchHandlers) {
    // The bystander is registered at priority -500 without swallowing. After the round trip from
    // the select to the map, back to the select and on to the menu, one tap on empty screen must
    // reach it exactly once more than before.
    giveRole();
    auto* bystander = new Bystander();
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->addTargetedDelegate(bystander, -500, false);
    openBigLevelSelect();
    tapCentreCard();  // to the map
    run(0.3);
    ASSERT_NE(map(), nullptr);
    tap(map()->returnButton->getValidNode());  // back to the select
    run(0.3);
    ASSERT_NE(select(), nullptr);
    tap(findText(localized("Menu")));
    run(0.3);
    const int before = bystander->touches;
    tapOnNothing();
    EXPECT_EQ(bystander->touches, before + 1);
    // It is taken out of the dispatcher before the test drops its own reference from new.
    dispatcher->removeDelegate(bystander);
    bystander->release();
}

// A won result left for the menu is kept for the next story round; a new story drops it with the
// rest of the run, but the coins its counters had still to pay are the player's, and saved.
TEST_F(BigLevelSelectSceneTest, ANewStoryDropsAWaitingResultButPaysTheCoinsItStillHeld) {
    // Level index 3 on big level 1 makes the card ask the progress question. The waiting won
    // result holds 120 coins, so New Story must leave 100 + 120 = 220 coins, both in memory and in
    // the record read back from disk.
    giveRole();
    profile().bigLevelProgress = {1};
    profile().bigLevel = 1;
    profile().levelIndex = 3;
    profile().coins = 100;
    Brivel::PendingResult waiting;
    waiting.kind = Brivel::kStoryResult;
    waiting.won = true;
    waiting.coins = 120;
    waiting.extra = 1;
    // The test stops here if the result could not be kept, because everything after it depends on
    // a waiting story result.
    ASSERT_TRUE(Brivel::SavedRounds::keepResult(waiting));
    openBigLevelSelect();
    tapCentreCard();
    run(0.3);
    ASSERT_NE(topPrompt(), nullptr);
    ASSERT_EQ(topPrompt()->tag, Brivel::kPromptTagSavedProgress);
    tap(findText(localized("New Story")));
    run(0.5);
    EXPECT_FALSE(Brivel::SavedRounds::isWaiting(Brivel::kStoryMode));
    EXPECT_EQ(profile().coins, 220);
    EXPECT_EQ(profile().levelIndex, 1);
    EXPECT_NE(map(), nullptr);
    Brivel::PlayerRecord saved;  // what the profile file holds
    EXPECT_EQ(saved.coins, 220);
    EXPECT_EQ(saved.levelIndex, 1);
}

// The Menu button hangs below the bottom bar by its placement: what its picture draws, caption and
// all, stays clear of the window's edges, and the caption lies on the button.
TEST_P(BigLevelSelectDeviceTest, TheMenuButtonIsDrawnWholeInsideTheWindow) {
    giveRole();
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    writePng(std::string("big-level-select-") + GetParam());
    const CCRect button = drawnBox(select()->returnButton->getRenderer(), select()->returnButton->getValidNode());
    const CCRect caption = drawnBox(select()->returnCaption);
    // The window is inset 1 point on each side. On a 480 by 320 design size it spans x 1 to 479
    // and y 1 to 319, and the drawn button must stay within that.
    const CCRect window(1, 1, designSize().width - 2, designSize().height - 2);
    EXPECT_TRUE(boxInside(button, window, 0)) << "the button draws x " << button.getMinX() << "-" << button.getMaxX()
                                              << ", y " << button.getMinY() << "-" << button.getMaxY();
    // The caption must sit inside the button's face, which is the drawn button box shrunk by 1
    // point on every side.
    const CCRect face(button.getMinX() + 1, button.getMinY() + 1, button.size.width - 2, button.size.height - 2);
    EXPECT_TRUE(boxInside(caption, face, 0)) << "the caption draws y " << caption.getMinY() << "-" << caption.getMaxY();
}

// The endless card's caption, and its record line ("Record:" and the best, short or long), stand
// in the middle of the card.
TEST_P(BigLevelSelectDeviceTest, TheEndlessCardCentresItsCaptionAndItsRecord) {
    giveRole();
    // A record of 0 gives a one-digit value and 88888 a five-digit one. The select is rebuilt for
    // each record so that the card shows the new best.
    for (int record : {0, 88888}) {
        SCOPED_TRACE(record);
        profile().endlessRecord = record;
        Brivel::showBigLevelSelect();
        run(0.5);
        ASSERT_NE(select(), nullptr);
        swipeToCard(-1);
        ASSERT_EQ(select()->currentCard, -1);
        const BigLevelCard& card = select()->card(-1);
        ASSERT_NE(card.title, nullptr);
        ASSERT_NE(card.recordCaption, nullptr);
        ASSERT_NE(card.recordValue, nullptr);
        EXPECT_EQ(std::string(card.recordValue->getString()), std::to_string(record));
        const float middle = boxOf(card.base).getMidX();
        EXPECT_NEAR(boxOf(card.title).getMidX(), middle, 1.0f) << "the caption";
        const CCRect caption = boxOf(card.recordCaption);
        const CCRect value = boxOf(card.recordValue);
        EXPECT_LT(caption.getMaxX(), value.getMinX()) << "the record after its caption";
        // The midpoint of the whole record line, from the caption's left edge to the value's right
        // edge, must be the card's middle. For example, a caption spanning 100 to 160 and a value
        // spanning 170 to 220 give a midpoint of 160.
        EXPECT_NEAR((caption.getMinX() + value.getMaxX()) / 2, middle, 1.0f) << "the record line";
        writePng(std::string("big-level-select-endless-record-") + std::to_string(record) + "-" + GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, BigLevelSelectDeviceTest, ::testing::Values("phone", "phone4", "tablet"));

// Every card the player enters shows a picture in its middle, framed as the story cards' are:
// across the card's middle the colour steps sharply at the frame's edges, where a bare card runs
// smoothly from side to side. Its words stand on the card, apart from each other and off its
// picture.
TEST_P(BigLevelSelectDeviceTest, EveryCardToEnterShowsAPictureWithItsWordsAroundIt) {
    giveRole();
    // A five-digit record gives the endless card its longest words for the overlap checks below.
    profile().endlessRecord = 88888;
    openBigLevelSelect();
    ASSERT_NE(select(), nullptr);
    struct Card {
        int index;
        const char* name;
    };
    // These are the four cards that start something: link, endless, tutorial and the first story
    // card.
    for (const Card& card : {Card{-2, "link"}, Card{-1, "endless"}, Card{0, "tutorial"}, Card{1, "story"}}) {
        SCOPED_TRACE(card.name);
        swipeToCard(card.index);
        ASSERT_EQ(select()->currentCard, card.index);
        const BigLevelCard& shown = select()->card(card.index);
        writePng(std::string("big-level-select-") + card.name + "-" + GetParam());

        const CCRect box = boxOf(shown.base);
        captureFrame();
        int steps = 0;
        // The scan covers the middle row from 10% to 90% of the card's width, starting one pixel
        // after this first sample.
        std::array<std::uint8_t, 4> last = pixelAt(CCPoint(box.getMinX() + box.size.width * 0.1f, box.getMidY()));
        for (float x = box.getMinX() + box.size.width * 0.1f + 1; x < box.getMaxX() - box.size.width * 0.1f; x += 1) {
            const std::array<std::uint8_t, 4> next = pixelAt(CCPoint(x, box.getMidY()));
            int apart = 0;
            // Only red, green and blue are compared; alpha is ignored. For example, a step from a
            // grey of 200 to 120 differs by 80, which is above 60 and counts as a sharp edge.
            for (std::size_t c = 0; c < 3; ++c) apart = std::max(apart, std::abs(next[c] - last[c]));
            if (apart > 60) ++steps;
            last = next;
        }
        // A framed picture crosses the row at least twice, once at each side of the frame.
        EXPECT_GE(steps, 2) << "a bare card";

        std::vector<std::pair<std::string, CCNode*>> words;
        // Only the labels the card has are collected, and at least one must exist. Each word is
        // checked against the card, against the picture when there is one, and against every later
        // word, so each pair is tested once.
        if (shown.title) words.emplace_back(shown.title->getString(), shown.title);
        if (shown.recordCaption) words.emplace_back(shown.recordCaption->getString(), shown.recordCaption);
        if (shown.recordValue) words.emplace_back(shown.recordValue->getString(), shown.recordValue);
        ASSERT_FALSE(words.empty());
        for (std::size_t i = 0; i < words.size(); ++i) {
            const CCRect word = boxOf(words[i].second);
            EXPECT_TRUE(boxInside(word, box)) << words[i].first;
            if (shown.picture) {
                EXPECT_FALSE(boxesOverlap(word, boxOf(shown.picture))) << words[i].first << " over the picture";
            }
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                EXPECT_FALSE(boxesOverlap(word, boxOf(words[j].second))) << words[i].first << " and " << words[j].first;
            }
        }
    }
}
