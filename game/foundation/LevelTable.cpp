/*
 * Parses the big-level file into LevelTable's map of LevelInfo by id, and owns the one shared
 * table. createSharedTable builds and loads it once, and sharedTable hands it out until
 * purgeSharedTable. loadLevelText reads whitespace-separated fields: for each record an id, a boss
 * index and a theme word, then "x y kind" triples. Bend triples gather into the current path, and
 * each waypoint triple closes that path. titleFor and themeNumber supply a record's title and
 * theme number from built-in lists.
 */
#include "game/foundation/LevelTable.h"

#include "engine/base/CCLog.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/ResourceFiles.h"

#include <array>
#include <memory>
#include <sstream>
#include <utility>

namespace Brivel {
namespace {

using engine2d::LogLevel;

constexpr const char* kLevelLogTag = "levels";
constexpr const char* kLevelFile = "map/levelInfo.txt";
constexpr int kBendKind = 4;        // a bend of the path, no waypoint
constexpr int kOtherStoryKind = 6;  // stored as a story level

std::unique_ptr<LevelTable> gLevelTable;

// Kinds from kStoryMode to kGuidedMode inclusive are waypoints, except the bend kind, which the
// reader handles first.
bool isWaypointKind(int kind) { return kind >= kStoryMode && kind <= kGuidedMode && kind != kBendKind; }

}  // namespace

void LevelTable::createSharedTable() {
    // A second call keeps the existing table and does not read the file again.
    if (gLevelTable) return;
    gLevelTable.reset(new LevelTable());
    gLevelTable->loadLevelInfo();
}

void LevelTable::purgeSharedTable() { gLevelTable.reset(); }

LevelTable* LevelTable::sharedTable() { return gLevelTable.get(); }

void LevelTable::loadLevelInfo() { loadLevelText(readResourceText(kLevelFile)); }

void LevelTable::loadLevelText(std::string_view text) {
    levels_.clear();
    std::istringstream in{std::string(text)};
    int id = 0;
    // Reading stops at a non-positive id, at the end of the text, or at a word that is not a
    // number.
    while (in >> id && id > 0) {
        LevelInfo level;
        // Ids above 100 are kept as 100 - id, so 101 becomes -1 and 102 becomes -2.
        level.id = id > 100 ? 100 - id : id;
        std::string word;
        // When the boss index or theme word is missing, the point loop never runs and the record
        // counts as cut short.
        const bool header = static_cast<bool>(in >> level.bossIndex >> word);
        level.theme = themeNumber(word);
        // The title comes from the stored id, so record 101 gets the title of -1.
        level.title = titleFor(level.id);

        bool unknownKind = false;
        std::vector<engine2d::CCPoint> path;
        engine2d::CCPoint point;
        bool complete = false;
        while (header && in >> point.x >> point.y) {
            // A negative x closes the record; its y has been read and is dropped, and no kind
            // follows it.
            if (point.x < 0.0f) {
                complete = true;
                break;
            }
            int kind = 0;
            if (!(in >> kind)) break;
            if (kind == kOtherStoryKind) kind = kStoryMode;
            if (kind == kBendKind) {
                path.push_back(point);
            } else if (!isWaypointKind(kind)) {
                unknownKind = true;
            } else {
                // For waypoints W1, bend B, W2 this gives paths[0] = {W1, B, W2}, and the next
                // path restarts at {W2}. Bends before the first waypoint lead paths[0]; bends
                // after the last waypoint are dropped.
                path.push_back(point);
                if (!level.waypoints.empty()) {
                    level.paths.push_back(std::move(path));
                    path.assign(1, point);
                }
                level.waypoints.push_back(point);
                level.kinds.push_back(kind);
            }
        }
        if (!complete) {
            engine2d::ccLog(LogLevel::Warning, kLevelLogTag, "'%s': big level %d is cut short; left out",
                            kLevelFile, id);
            // Levels read so far stay in the table; this record and everything after it are lost.
            return;
        }
        if (unknownKind) {
            engine2d::ccLog(LogLevel::Warning, kLevelLogTag,
                            "'%s': waypoints of unknown kinds in big level %d are left out",
                            kLevelFile, id);
        }
        levels_.emplace(level.id, std::move(level));  // the first record of an id stays
    }
    // A failure before the end means the id field held a non-number. A clean end of text or a
    // non-positive id logs nothing.
    if (in.fail() && !in.eof()) {
        engine2d::ccLog(LogLevel::Warning, kLevelLogTag,
                        "'%s': no big-level id where one belongs; the rest is not read", kLevelFile);
    }
}

const LevelInfo* LevelTable::findLevel(int id) const {
    const auto found = levels_.find(id);
    return found != levels_.end() ? &found->second : nullptr;
}

std::string LevelTable::titleFor(int id) {
    static const std::array<const char*, 8> kTitles = {
        "Endless Mode",      "Fairy Tale", "Fantasy Drift",     "Space Odyssey",
        "Enthusiasm desert", "City Desire", "Enchanted Forest", "Wild West"};
    // -1 is how id 101 is stored.
    if (id == -1) return "So Young";
    // Ids 1 to 8 index the list from zero: id 3 gives "Fantasy Drift".
    if (id >= 1 && id <= static_cast<int>(kTitles.size())) {
        return kTitles[static_cast<std::size_t>(id - 1)];
    }
    return std::string();
}

int LevelTable::themeNumber(std::string_view word) {
    static const std::array<const char*, 7> kThemes = {"Egypt", "Ocean",  "Universe", "Fairy",
                                                       "City",  "Forest", "West"};
    for (std::size_t i = 0; i < kThemes.size(); ++i) {
        // Matches are exact and case-sensitive: "Ocean" gives 2, "ocean" gives 0.
        if (word == kThemes[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace Brivel
