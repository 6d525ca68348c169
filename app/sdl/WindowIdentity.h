#pragma once

struct SDL_Window;

namespace app {

// What the desktop shows of the program's window: the name in its title bar and task bar, and
// its icon, a picture of the content pack.
constexpr const char* kWindowTitle = "Brivel";
constexpr const char* kWindowIconFile = "Icon.png";

// Names the window and gives it the pack's icon. The title is set in any case; false, with one
// log line, when the icon cannot be read or decoded (the window keeps the desktop's own icon).
bool presentWindowIdentity(SDL_Window* window);
// Whether the window was given the pack's icon (SDL keeps no query of a window's icon).
bool showsPackIcon(SDL_Window* window);

}  // namespace app
