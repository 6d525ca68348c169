// A story round saved and quit in its winning find's vanish, played by taps: the boss waypoint
// of the first big level to its last object, that object tapped, then within its vanish the
// pause and its Save & Quit. Entered again (from the main menu, or after a new start of the
// game), the round shows no target board and no count: its win's talk, then its result, paid
// once.

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCNode.h"
#include "engine/platform/sdl/UserDefaults.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/loading/GameReadyCountEffect.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Brivel::GameWorld;
using Brivel::ResultLayer;
using Brivel::SavedRounds;

namespace playthrough {
namespace {

// What the round paid before it was kept, and the tallies its end counts into.
struct Kept {
    Holdings holdings;
    int roundsWon = 0;
    int correctFinds = 0;
};

class ResumedWinTest : public PlaythroughStage {
protected:
    void TearDown() override {
        afterEachFrame = nullptr;
        PlaythroughStage::TearDown();
    }

    // The boss waypoint's round played to its last object, each find waited for until its
    // object has gone; that object tapped, and within its vanish the HUD's pause and the pause's
    // Save & Quit.
    void saveAndQuitInTheWinningFind() {
        firstStart("Ada", false);
        profile().levelIndex = waypointCount() - 1;
        enterMapFromSelect();
        GameWorld* world = waitForRound();
        ASSERT_NE(world, nullptr);
        for (int guard = 0; guard < 200 && targetObjectsLeft(world) != 1; ++guard) {
            if (world->talkFrame != nullptr && isShown(world->talkFrame)) {
                tapAnywhere();
            } else if (world->roundState == Brivel::kRoundPlaying) {
                tapTarget(world);
            }
            run(0.5);
            ASSERT_EQ(GameWorld::currentWorld(), world) << "the round went on to its end";
        }
        ASSERT_EQ(targetObjectsLeft(world), 1);
        run(2.0);  // the board shows its last target
        const int finds = world->correctFinds;
        ASSERT_TRUE(tapTarget(world));
        ASSERT_EQ(world->correctFinds, finds + 1) << "the winning find was tapped";
        tap(static_cast<engine2d::CCNode*>(world->hud->getPauseMenu()->getChildren()->objectAtIndex(0)));
        auto* pause = topModule<Brivel::PauseUI>();
        ASSERT_NE(pause, nullptr);
        keptStars = world->hud->stars;
        tap(static_cast<engine2d::CCNode*>(pause->menu->getChildren()->objectAtIndex(2)));  // Save & Quit
        ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
        const SavedRounds::Waiting waiting = SavedRounds::waitingFor(Brivel::kBossLevelMode);
        ASSERT_EQ(waiting.kind, SavedRounds::Waiting::Kind::Round) << "the round was left before its win";
        ASSERT_EQ(waiting.round.targetsCompleting, 1) << "kept in the winning find's vanish";
    }
    int keptStars = 0;  // the HUD's, under the pause

    // A new start of the game on the data directory the folder holds.
    void startAgainOn(const std::filesystem::path& folder) {
        quit();
        emptyProgramDataDirectory();
        std::filesystem::copy(folder, dataDirectory(), std::filesystem::copy_options::recursive);
        auto& defaults = engine2d::platform::UserDefaults::standardUserDefaults();
        defaults = engine2d::platform::UserDefaults(defaults.path());
        launch();
    }

    // The nodes the loading layer makes for a round's start: the layer, and its target board
    // with the 3-2-1 count.
    bool loadingShown() const {
        return findNode([](engine2d::CCNode* node) {
                   return dynamic_cast<Brivel::GameLoadingLayer*>(node) != nullptr ||
                          dynamic_cast<Brivel::GameReadyCountEffect*>(node) != nullptr;
               }) != nullptr;
    }
};

TEST_F(ResumedWinTest, ARoundSavedAndQuitInItsWinningFindsVanishResumesStraightToItsWin) {
    ASSERT_NO_FATAL_FAILURE(saveAndQuitInTheWinningFind());
    const Kept kept{Holdings::of(profile()), profile().roundsWon, profile().correctFinds};
    const testsupport::TempDirectory disk(std::filesystem::path(), "brivel-resumed-win");
    std::filesystem::copy(dataDirectory(), disk.path(), std::filesystem::copy_options::recursive);

    for (const bool newStart : {false, true}) {
        const std::string way = newStart ? "after-a-new-start" : "entered-again";
        SCOPED_TRACE(way);
        if (newStart) {
            ASSERT_NO_FATAL_FAILURE(startAgainOn(disk.path()));
        }
        ASSERT_TRUE(onMainMenu());
        openBigLevelSelect();
        enterMapFromSelect();  // "Load  & Continue": the kept round at once
        const engine2d::CCRetained<GameWorld> world(GameWorld::currentWorld());
        ASSERT_NE(world.get(), nullptr);
        ASSERT_TRUE(runUntil([&world] { return world->roundState != Brivel::kRoundCreated; }, 3.0)) << "set up";

        // From the set-up on, every frame until the result: no board, no count.
        int framesWithTheLoading = 0;
        afterEachFrame = [this, &framesWithTheLoading] { framesWithTheLoading += loadingShown(); };
        EXPECT_FALSE(loadingShown()) << "the target board waits for a tap";
        EXPECT_EQ(world->roundState, Brivel::kRoundEnded) << "won as it resumes";
        EXPECT_TRUE(world->roundWon);
        Brivel::TalkFrame* talk = world->talkFrame;
        ASSERT_TRUE(talk != nullptr && isShown(talk)) << "the win's talk";
        ASSERT_TRUE(runUntil([talk] { return !talk->busy; }, 2.0)) << "its first line shows";
        picture("resumed-win-" + way);
        // Each line taken by a tap once it shows, until the result comes.
        ASSERT_TRUE(runUntil(
            [this, &world] {
                if (world->talkFrame != nullptr && isShown(world->talkFrame) && !world->talkFrame->busy) tapAnywhere();
                return ResultLayer::sCurrent != nullptr;
            },
            10.0))
            << "the win's result";
        ResultLayer* result = ResultLayer::sCurrent;
        afterEachFrame = nullptr;
        EXPECT_EQ(framesWithTheLoading, 0);
        EXPECT_TRUE(ResultLayer::sWon);
        EXPECT_EQ(SavedRounds::waitingFor(Brivel::kBossLevelMode).kind, SavedRounds::Waiting::Kind::Result)
            << "the kept round gave way to its result";

        // Paid once: the find as it was tapped, the win as its result says (its coins as its
        // counter counts them down).
        const int resultCoins = ResultLayer::sCoins;
        EXPECT_EQ(profile().exp, kept.holdings.exp + ResultLayer::sExp);
        EXPECT_EQ(profile().roundsWon, kept.roundsWon + 1);
        EXPECT_EQ(profile().correctFinds, kept.correctFinds) << "the find is not made again";
        countToTheEnd(result);
        EXPECT_EQ(profile().coins, kept.holdings.coins + resultCoins);
        EXPECT_EQ(shownCoins(result), profile().coins);
        EXPECT_EQ(shownStars(), keptStars) << "the stars of the clock it was kept with";
        EXPECT_EQ(ResultLayer::sExtra, keptStars - 1);
        EXPECT_EQ(Holdings::of(profile()).items, kept.holdings.items);
        tapWidget(result->continueButtonWidget());
        EXPECT_FALSE(SavedRounds::isWaiting(Brivel::kBossLevelMode)) << "the result recorded";
    }
}

}  // namespace
}  // namespace playthrough
