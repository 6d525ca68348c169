#pragma once

#include "game/foundation/LevelInfo.h"

#include <map>
#include <string_view>

namespace Brivel {

// The big levels of the story by id, read from "map/levelInfo.txt": an id, the boss index,
// the theme word, then "x y kind" triples up to a pair with a negative x, repeated; a
// non-positive id ends the file. Kind 4 is a bend of the path, kind 6 is read as a story level.
// Main thread only.
class LevelTable {
public:
    static void createSharedTable();  // once; loads the file
    static void purgeSharedTable();
    static LevelTable* sharedTable();  // null while there is none

    void loadLevelInfo();  // empties the table and reads the file
    // Empties the table and reads the text. A record the text cuts short, or that holds
    // something other than numbers where they belong, is left out with a log line and ends
    // the reading; a waypoint of an unknown kind is left out with a log line.
    void loadLevelText(std::string_view text);

    const LevelInfo* findLevel(int id) const;  // null when the table has no such big level
    const std::map<int, LevelInfo>& levels() const { return levels_; }

    // The built-in title of a big-level id; empty for ids without one.
    static std::string titleFor(int id);
    // The number of a theme word; 0 for a word that names no theme.
    static int themeNumber(std::string_view word);

private:
    LevelTable() = default;

    std::map<int, LevelInfo> levels_;
};

}  // namespace Brivel
