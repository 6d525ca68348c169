// Pictures for the screen gallery (scripts/screens.sh) of the rounds no other test shows while
// they play: the coin level, a boss level and the endless round, each started from its loading
// screen by a tap and played for a while. Only the gallery asks for them: without a screenshot
// folder in the environment the test is skipped.

#include "engine/core/CCDirector.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameWorld.h"
#include "game/play/MainGameState.h"
#include "tests/support/GameStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Brivel;
using engine2d::CCNode;

namespace {

class RoundGalleryTest : public testsupport::GameStage {
protected:
    RoundGalleryTest() { autoLaunch = false; }

    GameLoadingLayer* loadingLayer() const {
        return dynamic_cast<GameLoadingLayer*>(
            findNode([](CCNode* node) { return dynamic_cast<GameLoadingLayer*>(node) != nullptr; }));
    }

    // The first level index of the big level whose waypoint has the kind; -1 when none.
    static int levelOfKind(int bigLevel, int kind) {
        const LevelInfo* level = LevelTable::sharedTable()->findLevel(bigLevel);
        if (level == nullptr) return -1;
        for (int index = 0; index < static_cast<int>(level->kinds.size()); ++index) {
            if (level->kinds[static_cast<std::size_t>(index)] == kind) return index;
        }
        return -1;
    }
};

}  // namespace

TEST_F(RoundGalleryTest, RoundsWhilePlaying) {
    if (std::getenv("BRIVEL_SCREENSHOT_DIR") == nullptr) GTEST_SKIP() << "pictures for scripts/screens.sh";
    launch();
    struct Case {
        const char* name;
        int type;
        int bigLevel;
        int kind;  // of the waypoint; -1: no waypoint
        double seconds;
    };
    const Case cases[] = {
        {"coin", 0, 1, 1, 3.0},
        {"boss", 0, 2, 2, 12.0},
        {"endless", MainGameState::kEndlessRound, 3, -1, 3.0},
    };
    PlayerRecord& profile = *PlayerRecord::sharedPlayerRecord();
    profile.firstRun = false;
    profile.character = 9;
    profile.name = "Ada";
    profile.bigLevelProgress = {7, 7, 7, 1};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile.bigLevel = test.bigLevel;
        if (test.kind >= 0) {
            profile.levelIndex = levelOfKind(test.bigLevel, test.kind);
            ASSERT_GE(profile.levelIndex, 0);
        }
        engine2d::CCDirector::sharedDirector()->replaceScene(MainGameState::scene(test.type));
        frames(2);
        ASSERT_NE(loadingLayer(), nullptr);
        ASSERT_TRUE(runUntil([this] { return loadingLayer()->isAcceptingTaps(); }, 5.0));
        tap(engine2d::CCPoint(designSize().width / 2, designSize().height / 2));
        ASSERT_TRUE(runUntil([this] { return loadingLayer() == nullptr; }, 10.0));
        GameWorld* world = GameWorld::currentWorld();
        ASSERT_NE(world, nullptr);
        run(test.seconds);
        ASSERT_EQ(GameWorld::currentWorld(), world);
        EXPECT_EQ(world->roundState, 2);
        writePng(std::string("round-") + test.name + "-playing");
    }
}
