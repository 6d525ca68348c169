/*
 * Clears the module stack's host when the current host is destroyed and passes the per-frame timer
 * on to releasePendingModules.
 */
#include "game/ui/StateEnableModuleUI.h"

#include "game/ui/ModuleStack.h"

namespace Brivel {

StateEnableModuleUI::~StateEnableModuleUI() {
    if (gCurrentModuleState == this) setCurrentState(nullptr);
}

void StateEnableModuleUI::releasePendingModulesEachFrame(float dt) {
    (void)dt;
    releasePendingModules();
}

}  // namespace Brivel
