/*
 * Maps a theme number from 1 to 7 to its display word, its folder word and its level background
 * path, all from one table. wordsOf turns the number into a table entry or null, and each getter
 * answers an empty string for null.
 */
#include "game/play/round/ThemeNames.h"

#include "game/foundation/BigLevels.h"

#include <array>
#include <cstddef>

namespace Brivel {

namespace {

struct ThemeWords {
    const char* name;
    const char* folder;
};

constexpr std::array<ThemeWords, kBigLevelCount> kThemeWords = {{
    {"Magic", "magic"},
    {"Ocean", "ocean"},
    {"Space", "space"},
    {"Egypt", "egypt"},
    {"City", "city"},
    {"Forest", "forest"},
    {"West", "west"},
}};

// Theme numbers count from 1, so theme 3 reads entry 2; 0, 8 and negatives give null.
const ThemeWords* wordsOf(int theme) {
    if (theme < 1 || theme > static_cast<int>(kThemeWords.size())) return nullptr;
    return &kThemeWords[static_cast<std::size_t>(theme - 1)];
}

}  // namespace

std::string getThemeName(int theme) {
    const ThemeWords* words = wordsOf(theme);
    return words ? words->name : "";
}

std::string getThemeFolder(int theme) {
    const ThemeWords* words = wordsOf(theme);
    return words ? words->folder : "";
}

std::string getThemeBackgroundPath(int theme) {
    const ThemeWords* words = wordsOf(theme);
    return words ? std::string("Background/Level/") + words->folder + ".jpg" : "";
}

}  // namespace Brivel
