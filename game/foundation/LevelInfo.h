#pragma once

#include "engine/base/CCGeometry.h"

#include <string>
#include <vector>

namespace Brivel {

// One big level of the story: its theme, title and the waypoints of its level map with the
// paths drawn between them and the round each waypoint starts.
struct LevelInfo {
    int id = 0;          // as stored: 101 is kept as -1
    int bossIndex = 0;   // the boss whose portrait the map shows at boss waypoints
    int theme = 0;       // 1 Egypt, 2 Ocean, 3 Universe, 4 Fairy, 5 City, 6 Forest, 7 West, 0 other
    std::string title;
    std::vector<engine2d::CCPoint> waypoints;  // map points, file order
    // Path i leads from waypoint i to waypoint i + 1 through its bend points.
    std::vector<std::vector<engine2d::CCPoint>> paths;
    // Play mode of each waypoint's round: story, coin level, boss level, bubble round or guided level.
    std::vector<int> kinds;

    // The kind of the waypoint at a level index, or -1 past the waypoints.
    int kindAt(int levelIndex) const {
        return levelIndex >= 0 && levelIndex < static_cast<int>(kinds.size())
                   ? kinds[static_cast<std::size_t>(levelIndex)]
                   : -1;
    }
};

}  // namespace Brivel
