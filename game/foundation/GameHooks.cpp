#include "game/foundation/GameHooks.h"

namespace Brivel {
namespace {

GameHooks* gInstalled = nullptr;

}  // namespace

GameHooks& GameHooks::shared() {
    static GameHooks defaults;
    return gInstalled != nullptr ? *gInstalled : defaults;
}

void GameHooks::install(GameHooks* hooks) { gInstalled = hooks; }

}  // namespace Brivel
