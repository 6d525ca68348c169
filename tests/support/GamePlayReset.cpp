#include "game/play/versus/DoublePlayData.h"
#include "game/play/hud/GameFrame.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// No versus match yet, and no HUD has published where its rewards fly.
void resetGamePlay() {
    using namespace Brivel;
    DoublePlayData::purgeSharedDoublePlayData();
    doublePlayRematch = false;
    kHudTimePoint = engine2d::CCPoint();
    kHudCoinPoint = engine2d::CCPoint();
    kHudBandSize = engine2d::CCSize();
}

[[maybe_unused]] const bool gGamePlayResetAdded = addResetStep(&resetGamePlay, kPlayResetLayer);

}  // namespace
}  // namespace testsupport
