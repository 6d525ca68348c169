#pragma once

#include "engine/platform/sdl/CCApplication.h"

namespace Brivel {

// The game's application: the program makes one before main runs, and the platform shell
// drives it. It sets up the director, starts the game (bootstrapGame) and its first scene, and
// follows the application into the background and back. Its destructor, at process exit, ends
// the game (shutdownGame) and then the audio engine.
class AppDelegate : private engine2d::CCApplication {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    // Always true: every start-up step either works or leaves its piece out.
    bool applicationDidFinishLaunching() override;
    // Stops drawing and the music, keeps the running round or pending result and the profile,
    // and schedules a reminder notification.
    void applicationDidEnterBackground() override;
    // The reverse: drawing and music back, the save made for the background removed, the
    // reminder cancelled, rewards earned outside the game granted.
    void applicationWillEnterForeground() override;
};

}  // namespace Brivel
