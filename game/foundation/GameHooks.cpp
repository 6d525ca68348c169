/*
 * Returns the installed hooks or, while none is installed, a function-local instance of the
 * do-nothing base class.
 */
#include "game/foundation/GameHooks.h"

namespace Brivel {
namespace {

GameHooks* gInstalledHooks = nullptr;

}  // namespace

GameHooks& GameHooks::shared() {
    static GameHooks defaults;
    return gInstalledHooks != nullptr ? *gInstalledHooks : defaults;
}

void GameHooks::install(GameHooks* hooks) { gInstalledHooks = hooks; }

}  // namespace Brivel
