#include "game/foundation/PlayModes.h"
#include "game/play/world/GameWorld.h"
#include "tests/game/play/RoundWorldStage.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

using RoundMovesTest = playtest::RoundWorldStage;

// A move the table has no row for, one added past its count, is taken from no state: the table is
// never read past its end.
TEST_F(RoundMovesTest, AMovePastTheTableIsTakenFromNoState) {
    constexpr int kCount = static_cast<int>(RoundMove::kCount);
    const struct {
        RoundState state;
        RoundMove next;  // a move of the table taken from it
    } states[] = {
        {kRoundCreated, RoundMove::kSetUp},
        {kRoundSettingUp, RoundMove::kStartPlaying},
        {kRoundPlaying, RoundMove::kPause},
    };
    for (const auto& [state, next] : states) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        makeWorld(kStoryMode, state);
        for (const int past : {kCount, kCount + 1, kCount + 1000, -1}) {
            EXPECT_FALSE(world->allows(static_cast<RoundMove>(past))) << "move " << past;
        }
        EXPECT_TRUE(world->allows(next)) << "a move of the table still reads its row";
    }
}

}  // namespace
