#include "game/foundation/PlayModes.h"
#include "game/screens/result/ResultLayer.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// The result screen's statics as a fresh process has them: a test that showed a result leaves
// no kind, outcome or counts for the next.
void resetGameScreens() {
    using namespace Brivel;
    ResultLayer::sKind = kStoryResult;
    ResultLayer::sWon = true;
    ResultLayer::sExp = ResultLayer::sCoins = ResultLayer::sExtra = 0;
    ResultLayer::sKept = false;
}

[[maybe_unused]] const bool gGameScreensResetAdded = addResetStep(&resetGameScreens, kScreensResetLayer);

}  // namespace
}  // namespace testsupport
