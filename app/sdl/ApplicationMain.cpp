#include "app/sdl/ApplicationMain.h"

#include "app/sdl/AppController.h"
#include "app/sdl/MainLoop.h"
#include "app/sdl/SignalHandling.h"
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/DirectoryLock.h"
#include "engine/platform/sdl/HugePageHeap.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <cstdio>
#include <string>

namespace app {
namespace {

// Launches the shared application in its window and runs the main loop to its end; the window
// and the loop are gone when it returns.
int runApplication(const engine2d::platform::PlatformSettings& settings) {
    AppController controller;
    if (!controller.didFinishLaunching()) return 1;
    MainLoop loop(controller, {settings.getInt("frames"), settings.getString("screenshot")});
    return loop.run();
}

}  // namespace

int applicationMain(int argc, char** argv, bool (*resourcesReady)(), const std::function<void()>& endApplication) {
    engine2d::platform::useHugePagesForTheHeap();
    const SignalHandling signals;
    auto& settings = engine2d::platform::PlatformSettings::shared();
    if (!settings.parseCommandLine(argc, argv)) {
        std::fprintf(stderr, "Try '%s --help'.\n", argc > 0 ? argv[0] : "brivel");
        return 2;
    }
    if (settings.helpRequested()) {
        std::fputs(settings.helpText().c_str(), stdout);
        return 0;
    }

    if (resourcesReady != nullptr && !resourcesReady()) return 1;

    // Two instances on one data directory would write over each other's saves.
    const std::string dataDirectory = engine2d::platform::dataDirectory();
    const engine2d::platform::DirectoryLock dataLock(dataDirectory);
    if (dataLock.heldElsewhere()) {
        engine2d::ccLog(engine2d::LogLevel::Error, "app",
                        "another instance is running on the data directory '%s'",
                        dataDirectory.c_str());
        return 1;
    }
    // Saves cut short by a kill leave their temporary files behind.
    engine2d::platform::removeStaleTemporaries(dataDirectory);

    const int status = runApplication(settings);
    // The application's end saves the profile a last time: the directory is still locked.
    if (endApplication) endApplication();
    return status;
}

}  // namespace app
