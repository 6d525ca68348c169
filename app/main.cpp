#include "app/sdl/ApplicationMain.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"

namespace {

// The one application object, made before main runs; its destruction at exit ends the game.
Brivel::AppDelegate g_application;

}  // namespace

int main(int argc, char** argv) {
    Brivel::registerGameSettings();
    return app::applicationMain(argc, argv, Brivel::contentPackPresent);
}
