// The round scene on the whole game: the world it builds for each round type on the phone and
// the tablet, and a story round from its loading screen through the 3-2-1 count to play.

#include "engine/audio/SimpleAudioEnginePlatform.h"
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/loading/GameReadyCountEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/entry/MainGameState.h"
#include "tests/support/RoundStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

using namespace Brivel;
using engine2d::CCNode;

namespace {

class MainGameStateTest : public testsupport::RoundStage {
protected:
    // The round of the type as the screens start it; its world, or null.
    GameWorld* enterRound(RoundType type) {
        // Two frames are run so that the new scene is in place and built before world() searches
        // it. The result is null when that scene holds no GameWorld.
        engine2d::CCDirector::sharedDirector()->replaceScene(MainGameState::scene(type));
        frames(2);
        return world();
    }

    // Walks the running scene with findNode for the first node that is a GameWorld. It casts the
    // match back to GameWorld, or returns null when nothing matches.
    GameWorld* world() const {
        return dynamic_cast<GameWorld*>(
            findNode([](CCNode* node) { return dynamic_cast<GameWorld*>(node) != nullptr; }));
    }

    // This is the shared player record. Each test writes its fields before entering a round, so
    // the round's set-up reads them.
    static PlayerRecord& profile() { return *PlayerRecord::sharedPlayerRecord(); }
};

// Runs the same round checks with the stage started as a tablet. The tablet's strip and cells
// differ from the phone's.
class MainGameStateTabletTest : public MainGameStateTest {
protected:
    MainGameStateTabletTest() {
        options = {"--device", "tablet"};
    }
};

// Runs the stage as the "phone4" device. Its test expects the same strip as the default phone.
class MainGameStateWidePhoneTest : public MainGameStateTest {
protected:
    MainGameStateWidePhoneTest() {
        options = {"--device", "phone4"};
    }
};

}  // namespace

// The endless round is entered three times in a row. Each entry must give the same 3528 by 240
// strip with 20-point cells, endless mode, touch on, and a theme from 1 to 4 inclusive.
TEST_F(MainGameStateTest, TheEndlessRoundOnAPhoneTakesAWiderStripAndAnOpenTheme) {
    profile().bigLevelProgress = {7, 7, 7, 1};
    for (int round = 0; round < 3; ++round) {
        GameWorld* endless = enterRound(RoundType::kEndlessRound);
        ASSERT_NE(endless, nullptr);
        EXPECT_FLOAT_EQ(endless->fieldSize.width, 3528.0f);
        EXPECT_FLOAT_EQ(endless->fieldSize.height, 240.0f);
        EXPECT_EQ(endless->cellSize, 20);
        EXPECT_EQ(endless->playMode, kEndlessMode);
        EXPECT_GE(endless->theme, 1);
        EXPECT_LE(endless->theme, 4);
        EXPECT_TRUE(endless->isTouchEnabled());
    }
}

// MainGameState::create alone, with no scene change or frame, is enough to stop the music that the
// stage starts with.
TEST_F(MainGameStateTest, TheMenusMusicStopsAsSoonAsTheRoundsLayerIsMade) {
    audio2d::platform::SimpleAudioEngine* audio = audio2d::platform::SimpleAudioEngine::sharedEngine();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    MainGameState* layer = MainGameState::create(RoundType::kEndlessRound);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Big level 5 and waypoint 3 are set so the test shows they are ignored: the tutorial still takes
// theme 1 and guided mode.
TEST_F(MainGameStateTest, TheTutorialIsAGuidedRoundOnTheFirstThemeWhateverTheLevel) {
    profile().bigLevel = 5;
    profile().levelIndex = 3;
    GameWorld* tutorial = enterRound(RoundType::kTutorialRound);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->playMode, kGuidedMode);
    EXPECT_EQ(tutorial->theme, 1);
    EXPECT_FLOAT_EQ(tutorial->fieldSize.width, 3528.0f);
    // The set-up names it by what it is, not by its mode.
    EXPECT_TRUE(runUntil(
        [this] { return std::count(logLines.begin(), logLines.end(), "round: the tutorial round starts") == 1; }, 3.0));
}

// For each big level and waypoint kind, the story round must be a plain GameWorld in that mode.
// Its theme must equal the big level, and its strip width must follow the big level: 3360 at level
// 1, 3528 at 2, 3696 at 4 and 4032 at 6.
TEST_F(MainGameStateTest, AStoryRoundTakesItsWaypointsModeAndItsBigLevelsTheme) {
    struct Case {
        int bigLevel;
        int kind;
        float width;
    };
    const Case cases[] = {{1, kStoryMode, 3360.0f},
                          {1, kCoinLevelMode, 3360.0f},
                          {2, kBossLevelMode, 3528.0f},
                          {4, kGuidedMode, 3696.0f},
                          {6, kStoryMode, 4032.0f}};
    for (const Case& test : cases) {
        // A failure is tagged with the big level times ten plus the kind's value. For example, big
        // level 4 gives 40 plus the guided kind.
        SCOPED_TRACE(test.bigLevel * 10 + test.kind);
        // levelOfKind gives a negative index when the big level has no waypoint of that kind. That
        // case is skipped rather than failed.
        const int index = levelOfKind(test.bigLevel, test.kind);
        if (index < 0) continue;  // the table has no such waypoint there
        profile().bigLevel = test.bigLevel;
        profile().levelIndex = index;
        GameWorld* story = enterRound(RoundType::kStoryRound);
        ASSERT_NE(story, nullptr);
        // typeid on the dereferenced pointer checks the dynamic type, so a subclass of GameWorld
        // would fail here.
        EXPECT_EQ(typeid(*story), typeid(GameWorld));
        EXPECT_EQ(story->playMode, test.kind);
        EXPECT_EQ(story->theme, test.bigLevel);
        EXPECT_NEAR(story->fieldSize.width, test.width, 0.01f);
        EXPECT_FLOAT_EQ(story->fieldSize.height, 240.0f);
        EXPECT_EQ(story->cellSize, 20);
    }
}

// With a waypoint index far beyond the table, the round still builds in story mode. The set-up
// must log the big level and index exactly once.
TEST_F(MainGameStateTest, AWaypointWithoutARoundOfItsOwnPlaysAsAStoryRoundWithOneLogLine) {
    profile().bigLevel = 1;
    profile().levelIndex = 10000;  // past the big level's waypoints
    GameWorld* story = enterRound(RoundType::kStoryRound);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->playMode, kStoryMode);
    // rfind starting at position 0 can only match at the start of the string, so this is a
    // starts-with test.
    const auto saidOnce = [](const std::string& line) { return line.rfind("round: big level 1, level 10000", 0) == 0; };
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(), saidOnce), 1);
}

// With big level 0 there is no story round. The scene is still made but has no children (a null
// array or a count of 0), create returns null, and entering it finds no world.
TEST_F(MainGameStateTest, AStoryRoundWithoutABigLevelBuildsNoRound) {
    profile().bigLevel = 0;
    engine2d::CCScene* scene = MainGameState::scene(RoundType::kStoryRound);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren() == nullptr || scene->getChildren()->count() == 0);
    EXPECT_EQ(MainGameState::create(RoundType::kStoryRound), nullptr);
    EXPECT_EQ(enterRound(RoundType::kStoryRound), nullptr);
}

// On the tablet the strip is 260 high with 13-point cells. The story round of big level 7 is 3000
// wide and the endless round 2520 wide.
TEST_F(MainGameStateTabletTest, AStoryRoundOfTheLastBigLevelOnTheTablet) {
    profile().bigLevel = 7;
    profile().levelIndex = 1;
    GameWorld* story = enterRound(RoundType::kStoryRound);
    ASSERT_NE(story, nullptr);
    EXPECT_NEAR(story->fieldSize.width, 3000.0f, 0.01f);
    EXPECT_FLOAT_EQ(story->fieldSize.height, 260.0f);
    EXPECT_EQ(story->cellSize, 13);
    EXPECT_EQ(story->theme, 7);
    GameWorld* endless = enterRound(RoundType::kEndlessRound);
    ASSERT_NE(endless, nullptr);
    EXPECT_NEAR(endless->fieldSize.width, 2520.0f, 0.01f);
    EXPECT_EQ(endless->cellSize, 13);
}

TEST_F(MainGameStateWidePhoneTest, TheFourInchPhoneTakesThePhonesStrip) {
    profile().bigLevel = 3;
    profile().levelIndex = levelOfKind(3, kStoryMode);
    GameWorld* story = enterRound(RoundType::kStoryRound);
    ASSERT_NE(story, nullptr);
    EXPECT_NEAR(story->fieldSize.width, 3528.0f, 0.01f);
    EXPECT_FLOAT_EQ(story->fieldSize.height, 240.0f);
    EXPECT_EQ(story->cellSize, 20);
    EXPECT_EQ(story->theme, 3);
}

// The story round is walked through its stages, with a picture taken at each. First the loading
// screen, then the wait until it accepts taps. One tap starts the count, and the test waits until
// the loading layer is gone and the world is playing with its loadingLayer cleared.
TEST_F(MainGameStateTest, AStoryRoundOpensOnItsLoadingScreenCountsDownAndPlays) {
    profile().character = 2;
    profile().bigLevel = 1;
    profile().levelIndex = levelOfKind(1, kStoryMode);
    GameWorld* story = enterRound(RoundType::kStoryRound);
    ASSERT_NE(story, nullptr);
    ASSERT_NE(loadingLayer(), nullptr);
    run(0.5);
    writePng("round-loading");

    ASSERT_TRUE(runUntil([this] { return loadingLayer()->isAcceptingTaps(); }, 5.0));
    // The board has come in; the prompt blinks: the picture is taken while it shows.
    run(1.0);
    const std::string prompt = LocaleTable::sharedLocaleTable()->localize("Touch any where to be continued");
    int shownFrames = 0;
    // shownFrames counts consecutive polls on which the prompt is found and drops to 0 when it
    // blinks off. The wait ends once it passes 2, for example present, present, present gives 3.
    ASSERT_TRUE(runUntil([&] { return (shownFrames = findText(prompt) != nullptr ? shownFrames + 1 : 0) > 2; }, 1.0));
    writePng("round-ready-board");
    tap(loadingLayer());
    EXPECT_EQ(loadingLayer()->getTapCount(), 1);
    run(1.0);
    writePng("round-counting");
    ASSERT_TRUE(runUntil([this] { return loadingLayer() == nullptr; }, 10.0));
    EXPECT_EQ(story->roundState, kRoundPlaying);
    EXPECT_EQ(story->loadingLayer, nullptr);
    run(0.5);
    writePng("round-playing");
}

// For each round kind, the test checks the loading screen, the tap and the count to play. It also
// checks that the set-up logs the kind's start line exactly once. logLines is cleared per case, so
// each count covers only that round.
TEST_F(MainGameStateTest, EveryKindOfRoundCountsDownFromItsLoadingScreenAndPlays) {
    struct Case {
        const char* name;
        RoundType type;
        int bigLevel;
        int kind;
        const char* started;  // the set-up's line
    };
    const Case cases[] = {
        {"boss", RoundType::kStoryRound, 2, kBossLevelMode, "round: the boss level round starts"},
        {"coin", RoundType::kStoryRound, 1, kCoinLevelMode, "round: the coin level round starts"},
        {"guided", RoundType::kStoryRound, 1, kGuidedMode, "round: the guided round starts"},
        {"endless", RoundType::kEndlessRound, 1, kNoWaypoint, "round: the endless round starts"},
    };
    profile().character = 9;
    profile().name = "Ada";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile().bigLevel = test.bigLevel;
        // The endless case has no waypoint, so the level index is left as it stands and only the
        // big level is set.
        if (test.kind != kNoWaypoint) {
            profile().levelIndex = levelOfKind(test.bigLevel, test.kind);
            if (profile().levelIndex < 0) continue;  // the table has no such waypoint there
        }
        logLines.clear();
        GameWorld* round = enterRound(test.type);
        ASSERT_NE(round, nullptr);
        run(1.2);
        writePng(std::string("round-") + test.name + "-loading");
        if (test.kind == kBossLevelMode) {
            // The versus intro: the player by name against the big level's boss (character 3).
            EXPECT_NE(findText("Ada"), nullptr);
            // The boss intro must show the profile name set above and character 3's display name.
            EXPECT_NE(findText(characterInfoTable[3].displayName()), nullptr);
        }
        ASSERT_TRUE(runUntil([this] { return loadingLayer()->isAcceptingTaps(); }, 5.0));
        run(1.2);
        writePng(std::string("round-") + test.name + "-board");
        tap(loadingLayer());
        ASSERT_TRUE(runUntil([this] { return loadingLayer() == nullptr; }, 10.0));
        EXPECT_EQ(round->roundState, kRoundPlaying);
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), test.started), 1);
    }
}
