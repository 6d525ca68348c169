#pragma once

namespace engine2d {

// The platform side of the display link, told the frame interval each time the director's
// animation starts. The platform's application installs itself while it exists; without one
// (tests and tools) whoever drives the main loop keeps its own pace.
class DisplayLinkHost {
public:
    static void install(DisplayLinkHost* host);  // not owned; null removes it
    static DisplayLinkHost* installed();

    virtual ~DisplayLinkHost() = default;

    virtual void setAnimationInterval(double seconds) = 0;
};

}  // namespace engine2d
