#include "game/foundation/OutsideServices.h"

namespace Brivel {
namespace {

OutsideServices* gInstalled = nullptr;

}  // namespace

OutsideServices& OutsideServices::shared() {
    static OutsideServices defaults;
    return gInstalled != nullptr ? *gInstalled : defaults;
}

void OutsideServices::install(OutsideServices* services) { gInstalled = services; }

}  // namespace Brivel
