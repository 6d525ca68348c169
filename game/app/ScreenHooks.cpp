#include "game/app/ScreenHooks.h"

#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/LocaleTable.h"
#include "game/screens/AlertViewUI.h"
#include "game/screens/PromptTags.h"
#include "game/ui/ModuleStack.h"

namespace Brivel {

void ScreenHooks::showNotice(const std::string& title, const std::string& message, int fontSize) {
    // Stacked over whatever is shown, with nobody to answer: its button only closes it.
    const engine2d::CCPoint centre(gDesignSize.width / 2, gDesignSize.height / 2);
    showModule(new AlertViewUI(nullptr, nullptr, kPromptTagRewardNotice, centre, 1,
                               LocaleTable::sharedLocaleTable()->localize(title).c_str(), message.c_str(), fontSize,
                               "Confirm", "Cancel"),
               kModuleModeStacking);
}

namespace {

ScreenHooks gScreenHooks;

}  // namespace

void installScreenHooks() { GameHooks::install(&gScreenHooks); }

void removeScreenHooks() { GameHooks::install(nullptr); }

}  // namespace Brivel
