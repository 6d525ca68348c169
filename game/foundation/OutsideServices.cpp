/*
 * Keeps one installed services pointer; shared() answers it, or a static do-nothing instance while
 * none is installed.
 */
#include "game/foundation/OutsideServices.h"

namespace Brivel {
namespace {

OutsideServices* gInstalledServices = nullptr;

}  // namespace

OutsideServices& OutsideServices::shared() {
    static OutsideServices defaults;
    // install(nullptr) clears the pointer, so the defaults answer again.
    return gInstalledServices != nullptr ? *gInstalledServices : defaults;
}

void OutsideServices::install(OutsideServices* services) { gInstalledServices = services; }

}  // namespace Brivel
