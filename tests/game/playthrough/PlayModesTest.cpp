// The rounds off the story road, played by taps to their results: the tutorial a new player is
// offered and then the bubble bonus round of its waypoint; the two-player versus round from the
// main menu with a pause on the way.

#include "engine/base/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/extension/gui/UILayer.h"
#include "engine/extension/gui/UIRootWidget.h"
#include "engine/graphics/CCSprite.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/bubble/RisingBubble.h"
#include "game/play/entry/DoubleGameState.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/versus/DoublePlayData.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/pause/MutiPauseUI.h"
#include "game/screens/prompts/SpecialHelpUI.h"
#include "game/screens/result/MutiResultUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/result/SpecialResultUI.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine2d;
using namespace Brivel;
using roadtest::localized;

namespace playthrough {
namespace {

class PlayModesTest : public PlaythroughStage {
protected:
    void TearDown() override {
        PlaythroughStage::TearDown();
        BubblePlayState::bubbleRiseSpeed = BubblePlayState::kStartRiseSpeed;
        BubblePlayState::bubbleSpawnInterval = BubblePlayState::kStartSpawnInterval;
    }

    GuidePlayWorld* tutorial() const {
        return dynamic_cast<GuidePlayWorld*>(
            findNode([](CCNode* node) { return dynamic_cast<GuidePlayWorld*>(node) != nullptr; }));
    }
    // The tutorial played by tapping what its hand points at, its talks tapped through.
    void playTutorial() {
        for (int guard = 0; guard < 200 && ResultLayer::sCurrent == nullptr; ++guard) {
            stepTheTutorial(tutorial());
        }
    }

    BubblePlayState* bubbleRound() const { return screen<BubblePlayState>(); }
    // A bubble on the screen whose object is (or is not) one of the round's targets.
    RisingBubble* bubble(bool target) const {
        BubblePlayState* state = bubbleRound();
        for (RisingBubble* rising : state->activeBubbles) {
            if (rising->sprite == nullptr || rising->object == nullptr) continue;
            const bool isTarget = std::any_of(state->targets.begin(), state->targets.end(), [rising](auto* t) {
                return sameObjectName(t, rising->object);
            });
            const CCPoint at = centreOf(rising->sprite.get());
            if (isTarget == target && onScreen(at) && at.x > 80) return rising;
        }
        return nullptr;
    }

    // The player's half of the screen.
    CCPoint half(int player) const {
        return CCPoint(designSize().width * (player == 0 ? 0.25f : 0.75f), designSize().height / 2);
    }
    bool inHalf(const CCPoint& at, int player) const {
        const float w = designSize().width;
        return onScreen(at) && (player == 0 ? at.x < w * 0.42f : at.x > w * 0.58f);
    }
    // The player's next target tapped, their board dragged first when it lies out of view.
    void tapVersusTarget(DoublePlayWorld* world, int player) {
        PlacedObject* target = world->findTargetObject();
        if (target == nullptr || target->sprite == nullptr) {
            run(0.3);
            return;
        }
        for (int guard = 0; guard < 4 && !inHalf(centreOf(target->sprite), player); ++guard) {
            CCPoint by = half(player) - centreOf(target->sprite);
            by = by * std::min(1.0f, 200.0f / std::max(1.0f, std::hypot(by.x, by.y)));
            drag(half(player), half(player) + by);
            run(0.3);
        }
        tap(centreOf(target->sprite));
        run(0.3);
    }
};

// A story win kept while its player, back at the main menu, plays the tutorial from big-level
// select: the tutorial's result is its own, and the win waits for the story, which records it
// once (the waypoint passed, its experience and coins paid once).
TEST_F(PlayModesTest, TheTutorialLeavesAStoryWinKeptForTheStory) {
    firstStart("Ivy", false);
    enterMapFromSelect();
    ASSERT_NE(waitForRound(), nullptr);
    ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon);
    ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
    tapWidget(result->menuButtonWidget());
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    const auto kept = Brivel::SavedRounds::keptResult(kStoryResult);
    ASSERT_TRUE(kept);
    const Holdings afterWin = Holdings::of(profile());
    ASSERT_EQ(profile().levelIndex, 1);

    openBigLevelSelect();
    swipeToCard(0);
    tapCentreCard();
    playTutorial();
    result = ResultLayer::sCurrent;
    ASSERT_NE(result, nullptr) << "the tutorial reaches its result";
    countToTheEnd(result);
    tapWidget(result->continueButtonWidget());
    ASSERT_TRUE(runUntil([this] { return select() != nullptr; }, 3.0));
    const auto stillKept = Brivel::SavedRounds::keptResult(kStoryResult);
    ASSERT_TRUE(stillKept) << "the tutorial's Next leaves the story's win";
    EXPECT_EQ(stillKept->coins, kept->coins);
    EXPECT_EQ(profile().coins, afterWin.coins);
    EXPECT_EQ(profile().levelIndex, 1);

    enterMapFromSelect();
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 10.0)) << "the kept win reopens";
    result = ResultLayer::sCurrent;
    countToTheEnd(result);
    tapWidget(result->continueButtonWidget());
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 5.0));
    EXPECT_EQ(profile().levelIndex, 2);
    EXPECT_EQ(profile().exp, afterWin.exp);
    EXPECT_EQ(profile().coins, afterWin.coins + kept->coins);
    EXPECT_FALSE(Brivel::SavedRounds::keptResult(kStoryResult));
}

TEST_F(PlayModesTest, TheTutorialThenTheBubbleRoundEachToTheirResults) {
    // The tutorial, taken at big-level select's question.
    firstStart("Dee", true);
    playTutorial();
    ResultLayer* result = ResultLayer::sCurrent;
    ASSERT_NE(result, nullptr) << "the tutorial reaches its result";
    EXPECT_TRUE(ResultLayer::sWon);
    const Holdings start = Holdings::of(profile());
    EXPECT_EQ(start.items, (std::array<int, kItemCount>{5, 5, 5, 5, 3})) << "the tutorial takes no items";
    countToTheEnd(result);
    EXPECT_EQ(shownStars(), 3);
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(shownLevel(), profile().level);
    const Holdings tutored = Holdings::of(profile());
    picture("tutorial-result");
    tapWidget(result->continueButtonWidget());
    ASSERT_TRUE(runUntil([this] { return select() != nullptr; }, 3.0)) << "the tutorial's Next leads to the select";
    EXPECT_EQ(profile().levelIndex, 1);

    // The bubble round of the sixth waypoint (the road to it was played in StoryRoadTest): the
    // map sends the player there, the help comes first.
    profile().levelIndex = 6;
    enterMapFromSelect();
    tap(map()->jumpButton->getValidNode());
    ASSERT_TRUE(runUntil(
        [this] {
            if (map() != nullptr && map()->talkFrame != nullptr && map()->talkFrame->isVisible()) tap(map()->talkFrame->box);
            return topModule<SpecialHelpUI>() != nullptr;
        },
        60.0))
        << "the bubble round's help";
    tap(topModule<SpecialHelpUI>()->okButton->getRenderer());
    BubblePlayState* state = bubbleRound();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(runUntil([state] { return state->running; }, 5.0));
    const int coinsBefore = profile().coins;
    for (int guard = 0; guard < 400 && topModule<SpecialResultUI>() == nullptr; ++guard) {
        // Three targets found (four points each), then wrong bubbles tapped: each costs seconds.
        if (RisingBubble* next = bubble(state->score < 12)) tap(centreOf(next->sprite.get()));
        run(0.25);
    }
    auto* bonusResult = topModule<SpecialResultUI>();
    ASSERT_NE(bonusResult, nullptr) << "the bubble round reaches its result";
    EXPECT_EQ(bonusResult->score, state->score);
    EXPECT_GE(bonusResult->score, 12);
    EXPECT_EQ(profile().bonusRecord, bonusResult->score);
    EXPECT_EQ(profile().coins, coinsBefore + bonusResult->score) << "a coin per point";
    run(1.0);
    picture("bubble-result");
    tapWidget(bonusResult->continueButton);
    ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 3.0));
    EXPECT_EQ(profile().levelIndex, 7);
    EXPECT_EQ(profile().exp, tutored.exp);
    EXPECT_EQ(Holdings::of(profile()).items, tutored.items);

    tap(map()->returnButton->getValidNode());
    run(0.5);
    ASSERT_NE(select(), nullptr);
    tap(findText(localized("Menu")));
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    EXPECT_EQ(profile().levelIndex, 7);
}

// A new player's first game is a versus round from the main menu: the players tap their own
// targets, one pauses and plays on, the other gives up.
TEST_F(PlayModesTest, AVersusRoundFromTheMenuWithAPauseAndAGiveUp) {
    firstStart("Hal", false);
    tap(findText(localized("Menu")));
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    const Holdings beforeVersus = Holdings::of(profile());
    const int doubleRounds = profile().doubleRounds;
    tap(findText(localized("VS Game")));
    run(0.6);
    tap(findText(localized("Double Play")));
    ASSERT_TRUE(runUntil([this] { return versusWorld(0) != nullptr && versusWorld(1) != nullptr; }, 3.0));
    run(2.2);
    for (int player : {0, 1}) {
        tap(versusWorld(player) != nullptr ? versusWorld(player)->loadingLayer : nullptr);
    }
    ASSERT_TRUE(runUntil([this] { return versusWorld(0)->roundState == kRoundPlaying && versusWorld(1)->roundState == kRoundPlaying; }, 8.0));
    // Player 0 pauses and plays on; the opponent's round goes on meanwhile.
    pauseVersus(versusWorld(0));
    auto* pause = dynamic_cast<MutiPauseUI*>(versusWorld(0)->getPauseLayer());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(versusWorld(1)->roundState, kRoundPlaying);
    tapWidget(pause->continueButton);
    run(0.2);
    EXPECT_EQ(versusWorld(0)->getPauseLayer(), nullptr);
    // Each finds two of their targets, dragging their board to bring them into view.
    for (int player = 0; player < 2; ++player) {
        DoublePlayWorld* world = versusWorld(player);
        for (int guard = 0; guard < 12 && world->correctFinds < 2; ++guard) tapVersusTarget(world, player);
        EXPECT_EQ(world->correctFinds, 2) << "player " << player;
    }
    // Player 1 gives up from the pause: the other player takes the tally point.
    pauseVersus(versusWorld(1));
    pause = dynamic_cast<MutiPauseUI*>(versusWorld(1)->getPauseLayer());
    ASSERT_NE(pause, nullptr);
    tapWidget(pause->quitButton);
    ASSERT_NE(versusResult(versusWorld(0)), nullptr) << "the versus round reaches its result";
    ASSERT_TRUE(runUntil([this] { return versusResult(versusWorld(1)) != nullptr; }, 3.0));
    const DoublePlayData& match = *DoublePlayData::sharedDoublePlayData();
    EXPECT_EQ(match.foundCounts[0], 1);
    EXPECT_EQ(match.foundCounts[1], 0);
    EXPECT_EQ(profile().doubleRounds, doubleRounds + 1);
    run(0.5);
    picture("versus-result");
    tapWidget(panelButton(versusResult(versusWorld(1)), true));
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0)) << "Quit leads to the main menu";
    const Holdings after = Holdings::of(profile());
    EXPECT_EQ(after.coins, beforeVersus.coins) << "the versus round pays no coins";
    EXPECT_EQ(after.exp, beforeVersus.exp);
    EXPECT_EQ(after.crowns, beforeVersus.crowns);
}

}  // namespace
}  // namespace playthrough
