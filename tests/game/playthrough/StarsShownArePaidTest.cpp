// The stars a story round shows beside its clock are the stars its win pays, whatever time the
// clock item puts back: from each star's band of the clock, raised to within the round's start
// or above it, and won in the step the clock is raised or a step later. Played by taps: the
// round's targets down to the last, the clock let run into the band, the last target tapped, and
// within its vanish the HUD's clock button.

#include "engine/base/CCRetained.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/Items.h"
#include "game/foundation/MissionInfo.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/hud/SingleGameFrame.h"
#include "game/play/hud/StarRule.h"
#include "game/play/hud/UINormalSkillButton.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/map/MissionFrame.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/CCCoolDownProgreesTimer.h"
#include "game/ui/TalkFrame.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Brivel::GameWorld;
using Brivel::ResultLayer;

namespace playthrough {
namespace {

// The mission a three-star story result finishes.
const Brivel::MissionInfo* threeStarMission() {
    return Brivel::MissionManager::sharedManager()->findMissionInfo(Brivel::missionIdOf(Brivel::kResultScreenMission));
}

class StarsShownArePaidTest : public PlaythroughStage {
protected:
    // A story round of the waypoint, on its own: the round's screens as the map starts them.
    GameWorld* startStoryRound(int levelIndex) {
        profile().bigLevel = 1;
        profile().levelIndex = levelIndex;
        engine2d::CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
        return waitForRound();
    }

    // The stars the HUD's meter draws: those not wholly lost.
    static int drawnStars(const Brivel::SingleGameFrame& hud) {
        const auto& timers = hud.getStarTimers();
        return static_cast<int>(std::count_if(timers.begin(), timers.end(), [](CCCoolDownProgreesTimer* timer) {
            return timer->getPercentage() < Brivel::kStarLost;
        }));
    }

    bool missionBoardShown() const {
        return findNode([](engine2d::CCNode* node) {
                   return dynamic_cast<Brivel::MissionFrame*>(node) != nullptr && isShown(node);
               }) != nullptr;
    }

    // Seconds of the vanish the object's picture has run, as its spin shows them (130 degrees a
    // second).
    static float vanishElapsed(const Brivel::PlacedObject& object) { return object.sprite->getRotation() / 130.0f; }
};

constexpr float kRoundSeconds = 20.0f;

TEST_F(StarsShownArePaidTest, ARaisedClockPaysTheStarsItShowsFromEveryBandWonAsItIsRaisedOrAStepLater) {
    struct Case {
        int levelIndex;
        float elapsed;      // seconds of the round gone when the last target is tapped
        float itemSeconds;  // what the clock item puts back
        int framesAfter;    // frames from the press to the win: 1, the same step
        int stars;
    };
    // A round of 20 s: levels 1-10 lose their stars at 10 and 15 s gone, levels 11-20 at 9 and
    // 16 s. From each band the clock goes back to within the start, or above it.
    const Case cases[] = {
        {1, 7.0f, 5.0f, 1, 3},   {1, 7.0f, 20.0f, 2, 3},                                // three stars
        {1, 12.0f, 6.0f, 1, 3},  {1, 12.0f, 6.0f, 2, 3},                                // two: within
        {1, 12.0f, 20.0f, 1, 3}, {1, 12.0f, 20.0f, 2, 3},                               // two: above
        {1, 16.5f, 5.0f, 1, 2},  {11, 16.5f, 5.0f, 2, 2}, {1, 16.5f, 12.0f, 2, 3},  // one: within
        {1, 16.5f, 20.0f, 1, 3}, {11, 17.0f, 20.0f, 2, 3},                              // one: above
    };
    firstStart("Ada", false);
    Brivel::MissionManager& missions = *Brivel::MissionManager::sharedManager();
    const Brivel::MissionInfo* mission = threeStarMission();
    ASSERT_NE(mission, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << ", " << c.elapsed << " s gone, +"
                                        << c.itemSeconds << " s, won " << c.framesAfter << " frame(s) after");
        for (const auto& [id, active] : missions.getActiveMissions()) missions.removeActiveMission(id);
        ASSERT_TRUE(missions.addActiveMission(*mission));
        profile().clockItems = 3;
        // Far from a level-up and the rating prompt, which would come between the result and the
        // map.
        profile().level = 1;
        profile().exp = 0;
        profile().tuning.roundTime = kRoundSeconds;
        // Held: the round's end may take it and its HUD off the screen in its step.
        const engine2d::CCRetained<GameWorld> world(startStoryRound(c.levelIndex));
        ASSERT_NE(world.get(), nullptr);
        const engine2d::CCRetained<Brivel::SingleGameFrame> hud(dynamic_cast<Brivel::SingleGameFrame*>(world->hud));
        ASSERT_NE(hud.get(), nullptr);
        ASSERT_FLOAT_EQ(world->startTime, kRoundSeconds);
        profile().tuning.timeObjectSeconds = c.itemSeconds;

        for (int guard = 0; guard < 200 && targetObjectsLeft(world.get()) != 1; ++guard) {
            if (world->roundState == Brivel::kRoundPlaying) tapTarget(world.get());
            run(0.5);
            ASSERT_EQ(GameWorld::currentWorld(), world) << "the round ended before its last target";
        }
        ASSERT_EQ(targetObjectsLeft(world.get()), 1);
        ASSERT_TRUE(runUntil([&] { return world->startTime - world->timeLeft >= c.elapsed; }, 90.0))
            << "the clock never got there";
        ASSERT_TRUE(tapTarget(world.get()));
        const auto vanishing = std::find_if(world->placedObjects.begin(), world->placedObjects.end(),
                                            [](const Brivel::PlacedObject* object) {
                                                return object->phase == Brivel::ObjectPhase::kVanishing;
                                            });
        ASSERT_NE(vanishing, world->placedObjects.end()) << "the last target was tapped";
        const Brivel::PlacedObject& last = **vanishing;
        // The finger goes down on the clock button with a frame (or two) and the release's frame
        // to go in the vanish: the release raises the clock, and the vanish ends in the frame
        // that follows it (or the next).
        const float downAt = 0.3f - static_cast<float>(kFrameSeconds) * static_cast<float>(c.framesAfter + 1);
        ASSERT_TRUE(runUntil([&] { return vanishElapsed(last) + 1e-4f >= downAt; }, 1.0));
        const engine2d::CCPoint button = centreOf(world->hud->getItemButton(Brivel::kClockItem));
        down(button);
        ASSERT_EQ(world->roundState, Brivel::kRoundPlaying);
        const float before = world->timeLeft;
        up(button);
        EXPECT_GT(world->timeLeft, before + c.itemSeconds - 1.0f) << "the clock item was taken";
        if (c.framesAfter > 1) {
            ASSERT_EQ(world->roundState, Brivel::kRoundPlaying) << "won before its step";
            frames(c.framesAfter - 1);
        }
        ASSERT_EQ(world->roundState, Brivel::kRoundEnded) << "won in its step";
        ASSERT_TRUE(world->roundWon);

        const int drawn = drawnStars(*hud);
        EXPECT_EQ(drawn, c.stars);
        ASSERT_TRUE(runUntil(
            [this] {
                const GameWorld* round = GameWorld::currentWorld();
                if (round != nullptr && round->talkFrame != nullptr && isShown(round->talkFrame) &&
                    !round->talkFrame->busy) {
                    tapAnywhere();
                }
                return ResultLayer::sCurrent != nullptr;
            },
            10.0))
            << "the win's result";
        ResultLayer* result = ResultLayer::sCurrent;
        EXPECT_EQ(ResultLayer::sExtra + 1, drawn) << "the stars the waypoint keeps";
        EXPECT_EQ(ResultLayer::sExp, static_cast<int>(drawn * profile().tuning.expPerStar) +
                                         (drawn == 3 && profile().tuning.threeStarBonus ? c.levelIndex : 0));
        countToTheEnd(result);
        EXPECT_EQ(shownStars(), drawn);
        // Three stars finish the mission, whose board the result shows with its stamp.
        EXPECT_EQ(missions.findActiveMission(mission->missionID) == nullptr, drawn == 3) << "the three-star mission";
        EXPECT_EQ(missionBoardShown(), drawn == 3);
        if (missionBoardShown()) {
            tap(findText(roadtest::localized("complete")));
            ASSERT_TRUE(runUntil([this] { return !missionBoardShown(); }, 5.0)) << "the board closes";
        }
        const int runStars = profile().runStars;
        tapWidget(result->continueButtonWidget());
        EXPECT_EQ(profile().runStars, runStars + drawn) << "the waypoint's stars";
        ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 5.0)) << "the map";
    }
}

}  // namespace
}  // namespace playthrough
