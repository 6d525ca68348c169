// Pictures for the screen gallery (scripts/screens.sh) that no other test takes: the coin level,
// a boss level's attack and the endless round while they play, the credits rolling and the
// quit prompt that Escape raises on the main menu. Only the gallery asks for the first ones:
// without a screenshot folder in the environment they are skipped.

#include "engine/core/CCDirector.h"
#include "engine/platform/sdl/EAGLView.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/prompts/AlertViewUI.h"
#include "game/ui/ModuleStack.h"
#include "tests/support/RoundStage.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Brivel;

namespace {

class ScreenGalleryTest : public testsupport::RoundStage {
protected:
    ScreenGalleryTest() { autoLaunch = false; }

    // Launches the game unless no picture is wanted.
    bool picturesWanted() {
        if (std::getenv("BRIVEL_SCREENSHOT_DIR") == nullptr) return false;
        launch();
        return true;
    }
};

}  // namespace

TEST_F(ScreenGalleryTest, RoundsWhilePlaying) {
    if (!picturesWanted()) GTEST_SKIP() << "pictures for scripts/screens.sh";
    struct Case {
        const char* name;
        RoundType type;
        int bigLevel;
        int kind;  // of the waypoint, or kNoWaypoint
    };
    const Case cases[] = {
        {"coin", RoundType::kStoryRound, 1, kCoinLevelMode},
        {"boss", RoundType::kStoryRound, 2, kBossLevelMode},
        {"endless", RoundType::kEndlessRound, 3, kNoWaypoint},
    };
    PlayerRecord& profile = *PlayerRecord::sharedPlayerRecord();
    profile.firstRun = false;
    profile.character = 9;
    profile.name = "Ada";
    profile.bigLevelProgress = {7, 7, 7, 1};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        profile.bigLevel = test.bigLevel;
        if (test.kind != kNoWaypoint) {
            profile.levelIndex = levelOfKind(test.bigLevel, test.kind);
            ASSERT_GE(profile.levelIndex, 0);
        }
        engine2d::CCDirector::sharedDirector()->replaceScene(MainGameState::scene(test.type));
        frames(2);
        ASSERT_NE(loadingLayer(), nullptr);
        ASSERT_TRUE(runUntil([this] { return loadingLayer()->isAcceptingTaps(); }, 5.0));
        tap(loadingLayer());
        ASSERT_TRUE(runUntil([this] { return loadingLayer() == nullptr; }, 10.0));
        GameWorld* world = GameWorld::currentWorld();
        ASSERT_NE(world, nullptr);
        if (test.kind == kBossLevelMode) {
            // The boss's first attack, well under way.
            EXPECT_TRUE(runUntil([world] { return world->themeBoss != nullptr && !world->themeBoss->attackIdle; }, 40.0));
            run(1.5);
        } else {
            run(3.0);
        }
        ASSERT_EQ(GameWorld::currentWorld(), world);
        EXPECT_EQ(world->roundState, kRoundPlaying);
        writePng(std::string("round-") + test.name + "-playing");
    }
}

// Escape on the keyboard, as the platform's view takes it: the start panel asks to quit, and
// Escape again closes the prompt.
TEST_F(ScreenGalleryTest, EscapeOnTheMainMenuAsksToQuitAndEscapeAgainCloses) {
    launch();
    run(1.0);
    auto* view = engine2d::platform::EAGLView::sharedEGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
    run(0.5);
    ASSERT_FALSE(gModuleStack.empty());
    EXPECT_NE(dynamic_cast<AlertViewUI*>(gModuleStack.back()), nullptr);
    EXPECT_NE(findText(LocaleTable::sharedLocaleTable()->localize("Quit Game?")), nullptr);
    writePng("main-menu-quit-prompt");
    EXPECT_TRUE(view->handleEvent(testsupport::keyDown(0, SDLK_ESCAPE)));
    run(0.5);
    EXPECT_TRUE(gModuleStack.empty());
}

TEST_F(ScreenGalleryTest, CreditsRolling) {
    if (!picturesWanted()) GTEST_SKIP() << "pictures for scripts/screens.sh";
    run(1.0);
    tap(findPicture("btnSetting.png"));
    run(0.6);
    tap(findText(LocaleTable::sharedLocaleTable()->localize("Credits")));
    run(6.0);
    writePng("main-menu-credits-rolling");
}
