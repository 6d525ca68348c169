#pragma once

#include <string>

namespace Brivel {

// The words of a round's theme (big level) 1 magic, 2 ocean, 3 space, 4 Egypt, 5 city, 6 forest,
// 7 west. Another number answers an empty text.

// "Magic" ... "West": the capitalised word of frame names ("Magic/stage.png").
std::string getThemeName(int theme);
// "magic" ... "west": the lower-case word of folders and files ("magic.png").
std::string getThemeFolder(int theme);
// "Background/Level/<folder>.jpg": the theme's level background.
std::string getThemeBackgroundPath(int theme);

}  // namespace Brivel
