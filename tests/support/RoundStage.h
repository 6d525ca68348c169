#pragma once

// The whole game (GameStage) with what tests that enter rounds look up: the round's loading
// layer and the waypoints of a big level's map.

#include "engine/core/CCNode.h"
#include "game/foundation/LevelTable.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "tests/support/GameStage.h"

#include <cstddef>

namespace testsupport {

class RoundStage : public GameStage {
protected:
    // A case's waypoint kind when its round starts from no waypoint (the endless round).
    static constexpr int kNoWaypoint = -1;

    // The loading layer in the running scene, or null once the round plays.
    Brivel::GameLoadingLayer* loadingLayer() const {
        return dynamic_cast<Brivel::GameLoadingLayer*>(findNode(
            [](engine2d::CCNode* node) { return dynamic_cast<Brivel::GameLoadingLayer*>(node) != nullptr; }));
    }

    // The first level index of the big level whose waypoint has the kind; -1 when none.
    static int levelOfKind(int bigLevel, int kind) {
        const Brivel::LevelInfo* level = Brivel::LevelTable::sharedTable()->findLevel(bigLevel);
        if (level == nullptr) return -1;
        for (int index = 0; index < static_cast<int>(level->kinds.size()); ++index) {
            if (level->kinds[static_cast<std::size_t>(index)] == kind) return index;
        }
        return -1;
    }
};

}  // namespace testsupport
