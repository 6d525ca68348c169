#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "tests/support/EngineReset.h"
#include "tests/support/GameReset.h"

namespace testsupport {
namespace {

// The module stack empty with no host, no dim sprite and its switches at their start, as a
// fresh process has it: a test that ends with a prompt open, or a result screen that turned the
// back key off, leaves nothing for the next.
void resetGameUi() {
    using namespace Brivel;
    setCurrentState(nullptr);
    releasePendingModules();
    releaseModuleDimLayer();
    gTopModuleMode = kModuleModeReplacing;
    gModuleBackKeyEnabled = 1;
    gMyUIButtonReleaseOnly = 0;
}

[[maybe_unused]] const bool gGameUiResetAdded = addResetStep(&resetGameUi, kUiResetLayer);

}  // namespace
}  // namespace testsupport
