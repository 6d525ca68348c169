/*
 * Routes an open module's back key to closing the top module.
 */
#include "game/ui/ModuleUI.h"

#include "game/ui/ModuleStack.h"

namespace Brivel {

void ModuleUI::keyBackClicked() {
    if (gModuleBackKeyEnabled != 0 && !gModuleStack.empty()) closeTopModule(true);
}

}  // namespace Brivel
