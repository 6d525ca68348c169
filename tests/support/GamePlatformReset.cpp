#include "game/platform/GameCenterBridge.h"
#include "game/platform/local/GameCenterClient.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// Game Center as a fresh process finds it: no player logged in, no answer on its way and no
// report remembered, so that what one test reported lands in no later test's files.
void resetGamePlatform() {
    Brivel::local::GameCenterClient::shared().reset();
    Brivel::resetGameCenterReports();
}

[[maybe_unused]] const bool gGamePlatformResetAdded = addResetStep(&resetGamePlatform, kPlatformResetLayer);

}  // namespace
}  // namespace testsupport
