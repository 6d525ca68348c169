#pragma once

#include "engine/platform/sdl/CCApplication.h"

namespace app {

// A bare application for the shell tests: it starts the
// director on an empty scene and follows the life cycle.
class BootApplication : public engine2d::CCApplication {
public:
    // Gives the director the GL view, the device's design resolution (show all), no statistics,
    // 60 frames a second and an empty scene; multi-touch off; no pending notifications.
    bool applicationDidFinishLaunching() override;
    // The director draws nothing until the return.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace app
