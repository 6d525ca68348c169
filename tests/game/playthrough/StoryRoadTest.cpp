// A new player's road from an empty data directory: the first start to the level map, a story
// waypoint won and the next one lost, each result paying exactly what it shows, once; a win left
// for the main menu before its counters ended comes back with the next story round.

#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/menu/CharacterSelectLayer.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Brivel::GameWorld;
using Brivel::kStoryMode;
using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough {
namespace {

class StoryRoadTest : public PlaythroughStage {};

// The experience a won story round of the stars grants at the waypoint.
int winExperience(const Brivel::PlayerRecord& record, int stars) {
    int exp = static_cast<int>(static_cast<float>(stars) * record.tuning.expPerStar);
    if (stars == 3 && record.tuning.threeStarBonus) exp += record.levelIndex;
    return static_cast<int>(static_cast<float>(exp) * record.tuning.expFactor);
}

TEST_F(StoryRoadTest, FirstStartToTheMapThenAWaypointWonAndTheNextLost) {
    firstStart("Ada", false);
    EXPECT_EQ(profile().name, "Ada");
    EXPECT_EQ(profile().character, Brivel::CharacterSelectLayer::kPortraitCharacters[1]);
    EXPECT_FALSE(profile().firstRun);
    enterMapFromSelect();
    ASSERT_NE(map(), nullptr);
    const Holdings start = Holdings::of(profile());
    EXPECT_EQ(start.coins, 500);
    EXPECT_EQ(start.items, (std::array<int, Brivel::kItemCount>{5, 5, 5, 5, 3}));
    EXPECT_EQ(start.crowns, std::vector<int>(7, ResultLayer::kNoCrown));
    EXPECT_EQ(profile().levelIndex, 1);
    picture("first-start-map");

    // Waypoint 1, won by tapping what the board asks for.
    GameWorld* world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->playMode, kStoryMode);
    ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon);
    const int coinsAtOpen = shownCoins(result);
    const int reward = ResultLayer::sCoins;
    countToTheEnd(result);
    const int stars = shownStars();
    ASSERT_GE(stars, 1);
    EXPECT_EQ(ResultLayer::sExtra, stars - 1);
    EXPECT_EQ(reward, static_cast<int>(100 * profile().tuning.expFactor));
    EXPECT_EQ(profile().coins, coinsAtOpen + reward);
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(profile().exp, winExperience(profile(), stars));
    EXPECT_EQ(shownLevel(), profile().level);
    EXPECT_EQ(Holdings::of(profile()).items, start.items) << "no item was used or given";
    picture("story-win");
    const int expAfterWin = profile().exp;
    tapWidget(result->continueButtonWidget());
    run(0.3);
    ASSERT_NE(map(), nullptr) << "Next walks on to the next waypoint";
    EXPECT_EQ(profile().levelIndex, 2);
    EXPECT_EQ(profile().runStars, stars);

    // Waypoint 2, lost: every tap on what the board does not ask for costs seconds.
    ASSERT_NE(waitForRound(), nullptr);
    result = playToResult(0);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(ResultLayer::sWon);
    const int coinsAtLoss = shownCoins(result);
    countToTheEnd(result);
    EXPECT_EQ(profile().coins, coinsAtLoss + 5);
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(profile().exp, expAfterWin) << "a loss grants no experience, the win's is not granted again";
    EXPECT_EQ(shownLevel(), profile().level);
    EXPECT_EQ(shownStars(), 0);

    // The menu after a loss asks first; confirmed, the adventure starts over.
    const int coins = profile().coins;
    tapWidget(result->menuButtonWidget());
    ASSERT_NE(topPrompt(), nullptr);
    EXPECT_EQ(topPrompt()->tag, Brivel::kPromptTagReturnToMenu);
    tap(findText(localized("Confirm")));
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0)) << "Confirm leads to the main menu";
    run(0.5);
    EXPECT_EQ(profile().levelIndex, 1);
    EXPECT_EQ(profile().runStars, 0);
    EXPECT_EQ(profile().coins, coins);
    EXPECT_EQ(profile().exp, expAfterWin);
    EXPECT_EQ(Holdings::of(profile()).items, start.items);
    EXPECT_EQ(profile().crowns, start.crowns);
    picture("story-loss-menu");
}

TEST_F(StoryRoadTest, AWinLeftForTheMenuReopensWithTheNextStoryRoundAndPassesItsWaypointOnce) {
    firstStart("Bea", false);
    enterMapFromSelect();
    ASSERT_NE(waitForRound(), nullptr);
    ResultLayer* result = playToResult();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(ResultLayer::sWon);
    const int coinsBefore = shownCoins(result);
    const int reward = ResultLayer::sCoins;
    const int stars = ResultLayer::sExtra + 1;
    ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
    // Home while the counters still pay: part of the coins is in, the rest waits with the result.
    ASSERT_TRUE(runUntil([&] { return profile().coins > coinsBefore; }, 5.0));
    ASSERT_GT(ResultLayer::sCoins, 0);
    const int exp = profile().exp;
    tapWidget(result->menuButtonWidget());
    ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
    EXPECT_TRUE(Brivel::SavedRounds::isWaiting(kStoryMode));
    EXPECT_LT(profile().coins, coinsBefore + reward);
    EXPECT_EQ(profile().levelIndex, 1);
    EXPECT_EQ(profile().runStars, 0);

    // Story, the big level, "Load  & Continue": the round's set-up finds the result and shows it.
    logLines.clear();
    openBigLevelSelect();
    enterMapFromSelect();
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 10.0)) << "the result reopens";
    const auto said = [this](const char* part) {
        return std::count_if(logLines.begin(), logLines.end(),
                             [part](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(said("the kept story result reopens"), 1);
    EXPECT_EQ(said(" round starts"), 0) << "the log says the result reopens, not that a round starts";
    result = ResultLayer::sCurrent;
    EXPECT_TRUE(ResultLayer::sWon);
    countToTheEnd(result);
    EXPECT_EQ(shownStars(), stars);
    EXPECT_EQ(profile().coins, coinsBefore + reward) << "the round's coins are paid once in all";
    EXPECT_EQ(shownCoins(result), profile().coins);
    EXPECT_EQ(profile().exp, exp) << "the experience was granted when the result was first shown";
    picture("story-win-reopened");
    tapWidget(result->continueButtonWidget());
    run(0.3);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(profile().levelIndex, 2);
    EXPECT_EQ(profile().runStars, stars);
    EXPECT_EQ(profile().coins, coinsBefore + reward);
    EXPECT_FALSE(Brivel::SavedRounds::isWaiting(kStoryMode)) << "recorded once";
}

}  // namespace
}  // namespace playthrough
