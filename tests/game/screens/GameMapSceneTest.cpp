// The level map on the whole game driven by taps: the icon's walk along the path to the current
// waypoint, the round it starts, the return and jump buttons, and a mission offered on the board.

#include "engine/base/CCRetained.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/TalkLibrary.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/common/ScreenTransitions.h"
#include "game/ui/MyUIButton.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/screens/StoryRoadStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine2d;
using Brivel::GameMapScene;
using roadtest::localized;

namespace {

class GameMapSceneTest : public roadtest::StoryRoadStage {
protected:
    const Brivel::LevelInfo& level(int bigLevel) const { return *Brivel::LevelTable::sharedTable()->findLevel(bigLevel); }

    // Big-level select, then the centre card: the map of the profile's big level.
    void openMap() {
        openBigLevelSelect();
        tapCentreCard();
        run(0.2);
    }
    CCNode* jumpButton() const { return map()->jumpButton->getValidNode(); }
    CCNode* returnButton() const { return map()->returnButton->getValidNode(); }

    // Taps through whatever talk is open until the round's set-up says it starts; notes a mission
    // board on the way.
    bool tapUntilTheRoundStarts(const std::string& line = "the story round starts") {
        return runUntil(
            [this, &line] {
                if (map() && map()->missionBoard) sawMissionBoard = true;
                if (map() && map()->talkFrame && map()->talkFrame->isVisible()) tap(map()->talkFrame->box);
                return logged(line);
            },
            120);
    }
    // The round's scene is made, its world with it, the moment the map starts the round.
    static bool roundMade() { return Brivel::GameWorld::currentWorld() != nullptr; }
    bool sawMissionBoard = false;
};

class GameMapSceneMissionTest : public GameMapSceneTest {
protected:
    // Every draw offers a mission: each template may be offered (gambling on, level 15).
    GameMapSceneMissionTest() { options = {"--online-MissionShowPercent=101", "--online-Gambling=1"}; }
    void giveRole() {
        GameMapSceneTest::giveRole();
        profile().level = 15;
    }
};

}  // namespace

TEST_F(GameMapSceneTest, TheIconWalksPathOneToTheFirstWaypointAndTheRoundFollows) {
    giveRole(9);
    profile().levelIndex = 1;
    openMap();
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(map()->walking);
    const Brivel::LevelInfo& info = level(1);
    ASSERT_EQ(map()->path, &info.paths[0]);
    EXPECT_EQ(map()->waypointIcons.size(), info.waypoints.size());
    // It set out from waypoint 0 a few frames ago.
    const CCPoint start = GameMapScene::toMapPoint(info.waypoints[0]);
    const CCPoint moved = map()->playerIcon->getPosition() - start;
    EXPECT_LE(std::hypot(moved.x, moved.y), GameMapScene::kWalkSpeed * 0.3f);
    run(1.0);
    writePng("level-map");

    ASSERT_TRUE(runUntil([this] { return !map()->walking; }, 60));
    const CCPoint at = map()->playerIcon->getPosition();
    const CCPoint expected = GameMapScene::toMapPoint(info.waypoints[1]);
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
    // The map keeps the icon on screen.
    const CCPoint onScreen = map()->mapLayer->convertToWorldSpace(at);
    EXPECT_GE(onScreen.x, 0);
    EXPECT_LE(onScreen.x, designSize().width);
    EXPECT_GE(onScreen.y, 0);
    EXPECT_LE(onScreen.y, designSize().height);
    // The level's start talk when it has one; with neither it nor a mission the round starts 2 s later.
    const bool startTalk = Brivel::TalkLibrary::sharedLibrary()->findStartTalk(1, 1, false) != nullptr;
    EXPECT_EQ(map()->talkFrame != nullptr, startTalk);
    if (!startTalk) {
        run(1.8);
        EXPECT_FALSE(roundMade());
    }
    EXPECT_TRUE(tapUntilTheRoundStarts());
    EXPECT_FALSE(sawMissionBoard);
}

TEST_F(GameMapSceneTest, AStartTalkHidesTheButtonsAndATapAnywhereAdvancesIt) {
    giveRole();
    // The boss of the last waypoint announces itself.
    const int levelWithTalk = static_cast<int>(level(1).waypoints.size()) - 1;
    ASSERT_NE(Brivel::TalkLibrary::sharedLibrary()->findStartTalk(1, levelWithTalk, false), nullptr);
    profile().levelIndex = levelWithTalk;
    Brivel::showLevelMap();
    run(0.2);
    ASSERT_NE(map(), nullptr);
    ASSERT_TRUE(runUntil([this] { return !map()->walking; }, 60));
    ASSERT_NE(map()->talkFrame, nullptr);
    EXPECT_FALSE(map()->returnButton->isVisible());
    EXPECT_FALSE(map()->jumpButton->isVisible());
    run(1.0);
    writePng("level-map-talk");
    const int line = map()->talkFrame->lineIndex;
    tap(map()->talkFrame->box);
    run(1.0);
    EXPECT_NE(map()->talkFrame->lineIndex, line);
    EXPECT_TRUE(tapUntilTheRoundStarts("the boss level round starts"));
}

TEST_F(GameMapSceneTest, ALevelIndexBeyondThePathsWalksTheLastPath) {
    giveRole();
    const Brivel::LevelInfo& info = level(1);
    profile().levelIndex = static_cast<int>(info.paths.size()) + 2;
    Brivel::showLevelMap();
    run(0.2);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->path, &info.paths.back());
}

// The level table numbers its themes 1 Egypt, 2 ocean, 3 space, 4 magic, 5 city, 6 forest,
// 7 west; big levels run 1 magic ... 4 egypt. Each map shows the ambience of its own theme.
TEST_F(GameMapSceneTest, EveryBigLevelsMapShowsItsThemesAmbienceAndWaypoints) {
    giveRole();
    struct Case {
        int bigLevel;
        int levelTheme;
        int armatures;  // on the map layer itself
    };
    const Case cases[] = {{1, 4, 5}, {2, 2, 2}, {3, 3, 3}, {4, 1, 2}, {5, 5, 3}, {6, 6, 2}, {7, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bigLevel);
        profile().bigLevel = c.bigLevel;
        profile().levelIndex = 2;
        Brivel::showLevelMap();
        run(0.5);
        ASSERT_NE(map(), nullptr);
        EXPECT_EQ(map()->levelInfo->theme, c.levelTheme);
        int armatures = 0;
        CCArray* children = map()->mapLayer->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (dynamic_cast<extension::CCArmature*>(children->objectAtIndex(i))) ++armatures;
        }
        EXPECT_EQ(armatures, c.armatures);
        EXPECT_EQ(map()->waypointIcons.size(), level(c.bigLevel).waypoints.size());
        EXPECT_GT(map()->mapPicture->getContentSize().width, 0);
        // Each waypoint stands on the map apart from every other, out of the corners that the
        // buttons and the star counter cover once the map has scrolled to them.
        const CCRect mapArea(20, 20, GameMapScene::kMapWidth - 40, GameMapScene::kMapHeight - 40);
        const CCRect corners[] = {CCRect(0, 0, 50, 50), CCRect(GameMapScene::kMapWidth - 50, 0, 50, 50),
                                  CCRect(GameMapScene::kMapWidth - 110, GameMapScene::kMapHeight - 40, 110, 40)};
        const std::vector<CCSprite*>& icons = map()->waypointIcons;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const CCRect box = icons[i]->boundingBox();
            EXPECT_TRUE(boxInside(box, mapArea, 0)) << "waypoint " << i;
            for (const CCRect& corner : corners) EXPECT_FALSE(boxesOverlap(corner, box)) << "waypoint " << i;
            for (std::size_t j = i + 1; j < icons.size(); ++j) {
                EXPECT_FALSE(boxesOverlap(box, icons[j]->boundingBox())) << "waypoints " << i << " and " << j;
            }
        }
        writePng("level-map-" + std::to_string(c.bigLevel));
    }
}

TEST_F(GameMapSceneTest, ReturnGoesBackToBigLevelSelectAndClearsThePendingUnlock) {
    giveRole();
    openMap();
    ASSERT_NE(map(), nullptr);
    Brivel::BigLevelSelectScene::playUnlockNext(Brivel::BigLevelSelectScene::UnlockedCard::kOpenBefore);
    tap(returnButton());
    run(0.3);
    EXPECT_FALSE(Brivel::BigLevelSelectScene::isUnlockPending());
    EXPECT_NE(select(), nullptr);
}

TEST_F(GameMapSceneTest, JumpWithoutAMissionStartsTheRoundAtOnce) {
    giveRole();
    openMap();
    ASSERT_NE(map(), nullptr);
    tap(jumpButton());
    EXPECT_FALSE(map() && map()->walking);
    EXPECT_TRUE(roundMade());
}

TEST_F(GameMapSceneMissionTest, JumpOffersAMissionOnTheBoardThatSlidesAwayAndTheRoundStarts) {
    giveRole();
    openMap();
    ASSERT_NE(map(), nullptr);
    tap(jumpButton());
    Brivel::MissionFrame* board = map()->missionBoard;
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->finished);
    EXPECT_EQ(Brivel::MissionManager::sharedManager()->getActiveMissions().count(map()->pendingMission.missionID), 1u);
    run(1.0);
    EXPECT_FLOAT_EQ(board->boardPos.x, designSize().width / 2);
    EXPECT_EQ(board->dimOpacity, Brivel::MissionFrame::kDimOpacity);
    writePng("mission-board");

    tap(findText(localized("receive")));
    EXPECT_TRUE(board->closing);
    EXPECT_FALSE(roundMade());
    EXPECT_TRUE(runUntil(roundMade, 3));
}

TEST_F(GameMapSceneMissionTest, ArrivalWithoutAStartTalkOffersAMissionThroughItsTalkThenTheBoard) {
    giveRole();
    profile().levelIndex = 2;
    ASSERT_EQ(Brivel::TalkLibrary::sharedLibrary()->findStartTalk(1, 2, false), nullptr);
    Brivel::showLevelMap();
    run(0.2);
    ASSERT_NE(map(), nullptr);
    ASSERT_TRUE(runUntil([this] { return !map()->walking; }, 60));
    const int offered = map()->pendingMission.missionID;
    ASSERT_NE(offered, -1);
    ASSERT_TRUE(runUntil(
        [this] {
            if (map()->talkFrame && map()->talkFrame->isVisible()) tap(map()->talkFrame->box);
            return map()->missionBoard != nullptr;
        },
        60));
    run(1.0);
    tap(findText(localized("receive")));
    EXPECT_TRUE(runUntil(roundMade, 3));
    EXPECT_EQ(Brivel::MissionManager::sharedManager()->getActiveMissions().count(offered), 1u);
}

TEST_F(GameMapSceneTest, JumpWhileTheRoundIsAboutToStartStartsItOnce) {
    giveRole();
    profile().levelIndex = 2;
    Brivel::showLevelMap();
    run(0.2);
    ASSERT_NE(map(), nullptr);
    ASSERT_TRUE(runUntil([this] { return !map()->walking; }, 60));
    ASSERT_EQ(map()->talkFrame, nullptr);
    tap(jumpButton());
    // Held, so that a second round's world can never take its address.
    const CCRetained<Brivel::GameWorld> round(Brivel::GameWorld::currentWorld());
    ASSERT_NE(round.get(), nullptr);
    run(3.0);
    EXPECT_EQ(Brivel::GameWorld::currentWorld(), round.get()) << "no second round replaced it";
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find(" round starts") != std::string::npos; }),
              1);
}

TEST_F(GameMapSceneTest, ABossWaypointShowsItsBossAlsoWhenDone) {
    giveRole();
    const Brivel::LevelInfo& info = level(1);
    const auto boss = std::find(info.kinds.begin(), info.kinds.end(), 2);
    ASSERT_NE(boss, info.kinds.end());
    const auto bossIndex = static_cast<std::size_t>(boss - info.kinds.begin());
    profile().levelIndex = static_cast<int>(bossIndex) + 1;
    Brivel::showLevelMap();
    run(0.5);
    ASSERT_NE(map(), nullptr);
    CCSprite* icon = map()->waypointIcons[bossIndex];
    // The light, the boss's portrait and the star.
    ASSERT_NE(icon->getChildren(), nullptr);
    EXPECT_EQ(icon->getChildren()->count(), 3u);
    writePng("level-map-boss");
}
