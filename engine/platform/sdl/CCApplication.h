#pragma once

#include "engine/core/DisplayLinkHost.h"
#include "engine/platform/sdl/CCApplicationProtocol.h"

namespace engine2d {

// The engine's application object. Exactly one exists, made by the program before its entry
// runs; constructing it makes it the shared application and the director's display-link host,
// and connects the engine to the platform.
class CCApplication : public CCApplicationProtocol, public DisplayLinkHost {
public:
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    ~CCApplication() override;

    // The application being constructed last, or null once it is destroyed.
    static CCApplication* sharedApplication();

    // Runs the start-up; only when it succeeds the display link starts. Always 0.
    int run();

    // Hands the frame interval to the display link.
    void setAnimationInterval(double seconds) override;
    // The "language" setting, else LANG, mapped by its language code; English when unknown.
    ccLanguageType getCurrentLanguage() override;
    // kTargetIpad on the tablet profile, else kTargetIphone.
    TargetPlatform getTargetPlatform() override;
};

}  // namespace engine2d
