/*
 * Keeps one installed RoundScreens pointer; shared() returns it, else a static do-nothing
 * instance.
 */
#include "game/play/round/RoundScreens.h"

namespace Brivel {
namespace {

RoundScreens* gInstalledRoundScreens = nullptr;

}  // namespace

RoundScreens& RoundScreens::shared() {
    static RoundScreens defaults;
    // Read on each call, so install(nullptr) restores the defaults at once.
    return gInstalledRoundScreens != nullptr ? *gInstalledRoundScreens : defaults;
}

void RoundScreens::install(RoundScreens* screens) { gInstalledRoundScreens = screens; }

}  // namespace Brivel
