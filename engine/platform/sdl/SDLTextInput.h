#pragma once

#include <cstdint>

union SDL_Event;

namespace engine2d::platform {

class EAGLView;

// Turns SDL keyboard input of the view's window into the view's text input while the view is
// first responder: committed text is inserted, the IME's composition becomes the marked text
// (never inserted from here), Backspace deletes backwards and Return or the keypad's Enter
// inserts a line feed.
class SDLTextInput {
public:
    explicit SDLTextInput(EAGLView& view) : view_(view) {}

    // True when the event was text input taken by the view.
    bool handleEvent(const SDL_Event& event);

private:
    bool isOwnWindow(std::uint32_t windowId) const;

    EAGLView& view_;
};

}  // namespace engine2d::platform
