// The bubble round's two items as its round begins, reached as a player reaches it: the story
// waypoint before it won and Next, or a new start after a close; on the level map Jump, and the
// player's taps going on at its place, where the eye's button comes, while the round loads and
// counts, or a press made there on the count and lifted once the clock runs. The round starts
// with the profile's items: their counts, no cool-down darkening them, nothing held, through
// seconds of play without a press.

#include "engine/graphics/CCLabelAtlas.h"
#include "engine/platform/sdl/CCApplication.h"
#include "game/play/bubble/BubblePlayState.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/prompts/SpecialHelpUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/CCCoolDownProgreesTimer.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

using namespace engine2d;
using Brivel::BubblePlayState;
using Brivel::UINormalSkillButton;
using roadtest::localized;

namespace playthrough {
namespace {

class BubbleRoundItemsTest : public PlaythroughStage {
protected:
    void TearDown() override {
        PlaythroughStage::TearDown();
        BubblePlayState::bubbleRiseSpeed = BubblePlayState::kStartRiseSpeed;
        BubblePlayState::bubbleSpawnInterval = BubblePlayState::kStartSpawnInterval;
    }

    BubblePlayState* bubbleRound() const { return screen<BubblePlayState>(); }

    // On the level map: Jump, then a tap at its place every quarter second (the map's talk and
    // the round's help taken as they come) until the round's clock runs; the round, or null.
    BubblePlayState* jumpIntoTheRound() {
        if (map() == nullptr || map()->jumpButton == nullptr) return nullptr;
        const CCPoint jump = centreOf(map()->jumpButton->getValidNode());
        for (int guard = 0; guard < 200; ++guard) {
            BubblePlayState* state = bubbleRound();
            if (state != nullptr && state->running) return state;
            if (auto* help = topModule<Brivel::SpecialHelpUI>()) {
                tap(help->okButton->getRenderer());
            } else if (map() != nullptr && map()->talkFrame != nullptr && map()->talkFrame->isVisible()) {
                tap(map()->talkFrame->box);
            } else {
                tap(jump);
            }
            run(0.25);
        }
        return nullptr;
    }

    // Each item button shows the profile's count, no cool-down over it, and the round holds none.
    void expectTheProfilesItems(const BubblePlayState* state) {
        for (UINormalSkillButton* button : {state->eyeButton, state->broomButton}) {
            ASSERT_NE(button, nullptr);
            const int owned = button->getKind() == Brivel::kEyeItem ? profile().eyeItems : profile().broomItems;
            EXPECT_EQ(button->getCount(), owned);
            EXPECT_EQ(std::string(button->getCountLabel()->getString()), std::to_string(owned));
            EXPECT_LE(button->getCoolDownLeft(), 0.0f);
            EXPECT_FLOAT_EQ(button->getCoolDownTimer()->getPercentage(), 100.0f) << "no cool-down darkens it";
        }
        EXPECT_EQ(state->heldItems, (std::array<int, Brivel::kItemCount>{}));
    }

    // As the application closes (its background handler saves), then a new start on its disk.
    void closeAndStartAgain() {
        CCApplication::sharedApplication()->applicationDidEnterBackground();
        const testsupport::TempDirectory disk(std::filesystem::path(), "brivel-bubble-items");
        std::filesystem::copy(dataDirectory(), disk.path(), std::filesystem::copy_options::recursive);
        quit();
        emptyProgramDataDirectory();
        std::filesystem::copy(disk.path(), dataDirectory(), std::filesystem::copy_options::recursive);
        launch();
    }
};

}  // namespace

TEST_F(BubbleRoundItemsTest, TheRoundStartsWithTheProfilesItemsAfterTheWaypointBeforeItAndAfterAClose) {
    firstStart("Ada", false);
    profile().eyeItems = 3;
    const int waypoint = firstWaypointOfKind(Brivel::kBubbleRoundMode);
    ASSERT_GT(waypoint, 1);
    profile().levelIndex = waypoint - 1;
    enterMapFromSelect();
    ASSERT_NE(waitForRound(), nullptr);
    Brivel::ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    countToTheEnd(result);
    tapWidget(result->continueButtonWidget());
    run(0.3);
    ASSERT_NE(map(), nullptr) << "Next walks on to the bubble round's waypoint";

    BubblePlayState* state = jumpIntoTheRound();
    ASSERT_NE(state, nullptr);
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        expectTheProfilesItems(state);
        run(1.0);
    }
    picture("bubble-round-items");
    // The eye used, then the game closed before the round's end: the eye is not taken.
    tap(state->eyeButton);
    EXPECT_EQ(state->eyeButton->getCount(), 2);

    closeAndStartAgain();
    EXPECT_EQ(profile().eyeItems, 3);
    tap(findText(localized("Story Game")));
    run(0.5);
    enterMapFromSelect();
    state = jumpIntoTheRound();
    ASSERT_NE(state, nullptr) << "the round is played again";
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        expectTheProfilesItems(state);
        run(1.0);
    }
}

// The eye's button comes up under a finger pressed on the count, at the Jump's place: the
// clock starting before the finger lifts makes no tap of it. A tap made while the clock runs
// uses the eye.
TEST_F(BubbleRoundItemsTest, APressOnTheCountLiftedOnceTheClockRunsUsesNothing) {
    firstStart("Ada", false);
    profile().levelIndex = firstWaypointOfKind(Brivel::kBubbleRoundMode);
    profile().bonusHelpPending = false;
    enterMapFromSelect();
    ASSERT_NE(map(), nullptr);
    const CCPoint jump = centreOf(map()->jumpButton->getValidNode());
    tap(jump);
    ASSERT_TRUE(runUntil([this] { return bubbleRound() != nullptr && bubbleRound()->eyeButton != nullptr; }, 10));
    BubblePlayState* state = bubbleRound();
    ASSERT_FALSE(state->running);

    down(jump);
    ASSERT_TRUE(runUntil([state] { return state->running; }, 10));
    up(jump);
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        expectTheProfilesItems(state);
        run(1.0);
    }
    tap(state->eyeButton);
    EXPECT_EQ(state->heldItems[Brivel::kEyeItem], 1);
}

}  // namespace playthrough
