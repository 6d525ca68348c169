#pragma once

#include "engine/core/CCLayer.h"

namespace Brivel {

// A modal screen shown over the current state through the module stack (ModuleStack.h).
// Modules are built with their constructors; showModule takes over the reference.
class ModuleUI : public engine2d::CCLayer {
public:
    // Closes the top module, animated, while gModuleBackKeyEnabled is set. The platform
    // delivers no key events, so only code calls it.
    void keyBackClicked() override;

    // Switches the touch handling of the module's own widgets (off while a module stacked above
    // it covers them).
    virtual void setWidgetsEnabled(bool enabled) = 0;
    // Called each time the module has been put on the screen.
    virtual void onShown() {}

    // The container layer holding the module while it is open; set each time the module is
    // shown. Not owned.
    engine2d::CCLayer* moduleContainer = nullptr;
};

}  // namespace Brivel
