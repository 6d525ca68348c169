#include "app/sdl/ApplicationMain.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"

#include <optional>

int main(int argc, char** argv) {
    // The one application object. It lives in main rather than at namespace scope so that the
    // game's shutdown runs before the process's static objects (the game's singletons among
    // them) are destroyed in an order no translation unit controls; the run ends it while the
    // data directory is still locked, since the shutdown saves the profile a last time.
    std::optional<Brivel::AppDelegate> application(std::in_place);
    Brivel::registerGameSettings();
    return app::applicationMain(argc, argv, Brivel::contentPackPresent, [&application] { application.reset(); });
}
