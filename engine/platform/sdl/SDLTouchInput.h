#pragma once

#include "engine/platform/sdl/EAGLView.h"

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace engine2d::platform {

// Turns SDL input into the view's touches: the left mouse button is one touch with a fresh id
// for each press; each finger of a touch screen is a touch of its own. Positions become surface
// pixels. With multi-touch off (on the view, or not allowed at all) a touch that starts while
// another is down is ignored until it ends.
class SDLTouchInput {
public:
    // Stops SDL from turning touches into mouse events and back, so nothing arrives twice.
    // Before SDL's video starts.
    static void switchOffSyntheticEvents();

    SDLTouchInput(EAGLView& view, bool multiTouchAllowed);

    // True when the event was a touch of the view's window. Losing the keyboard focus cancels
    // every touch down (the event is still left to the caller: false).
    bool handleEvent(const SDL_Event& event);
    void cancelAllTouches();

private:
    using Source = std::pair<std::int64_t, std::int64_t>;  // SDL touch device and finger

    void begin(const Source& source, float x, float y);
    void move(const Source& source, float x, float y);
    void end(const Source& source, float x, float y);
    bool isOwnWindow(std::uint32_t windowId) const;
    std::pair<float, float> windowToSurface(int x, int y) const;  // window coordinates
    std::pair<float, float> normalizedToSurface(float x, float y) const;

    EAGLView& view_;
    bool multiTouchAllowed_;
    std::map<Source, EAGLTouch> touches_;  // touches down, with their last position
    int lastTouchId_ = 0;
};

}  // namespace engine2d::platform
