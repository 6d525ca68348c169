#include "app/sdl/ApplicationMain.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"

int main(int argc, char** argv) {
    // The one application object. It lives in main rather than at namespace scope so that the
    // game's shutdown, when main returns, runs before the process's static objects (the game's
    // singletons among them) are destroyed in an order no translation unit controls.
    Brivel::AppDelegate application;
    Brivel::registerGameSettings();
    return app::applicationMain(argc, argv, Brivel::contentPackPresent);
}
