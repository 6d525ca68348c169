/*
 * Returns the installed services object or, while none is installed, a function-local instance
 * whose base methods do nothing.
 */
#include "game/foundation/FoundationServices.h"

namespace Brivel {
namespace {

FoundationServices* gInstalled = nullptr;

}  // namespace

FoundationServices& FoundationServices::shared() {
    static FoundationServices defaults;
    return gInstalled != nullptr ? *gInstalled : defaults;
}

void FoundationServices::install(FoundationServices* services) { gInstalled = services; }

}  // namespace Brivel
