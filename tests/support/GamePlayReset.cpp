#include "game/play/versus/DoublePlayData.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/round/SavedRounds.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// No versus match yet, no HUD has published where its rewards fly, and no background wrote a
// round for the return to remove.
void resetGamePlay() {
    using namespace Brivel;
    DoublePlayData::purgeSharedDoublePlayData();
    SavedRounds::reset();
    doublePlayRematch = false;
    kHudTimePoint = engine2d::CCPoint();
    kHudCoinPoint = engine2d::CCPoint();
    kHudBandSize = engine2d::CCSize();
}

[[maybe_unused]] const bool gGamePlayResetAdded = addResetStep(&resetGamePlay, kPlayResetLayer);

}  // namespace
}  // namespace testsupport
