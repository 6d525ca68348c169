#pragma once

#include <cstdint>

union SDL_Event;

namespace engine2d::platform {

class EAGLView;

// The phone's keys on a keyboard: Escape and the Android back key (AC Back) press the back
// key, the Menu key the menu key, through the director's keypad dispatcher. Held keys
// repeating press nothing more.
class SDLKeypadInput {
public:
    explicit SDLKeypadInput(const EAGLView& view) : view_(view) {}

    // True when the event was one of those keys pressed in the view's window.
    bool handleEvent(const SDL_Event& event) const;

private:
    const EAGLView& view_;
};

}  // namespace engine2d::platform
