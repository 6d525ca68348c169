#pragma once

// What the player record's rules share: reports to Game Center, the mission check, counting
// without leaving the int range. For the rules' source files only.

#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/PlayerRecordMissions.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace Brivel::recordrules {

// An achievement, when there is one (null: none).
inline void reportAchievement(const char* identifier) {
    if (identifier != nullptr) PlayerRecordManager::reportAchievement(identifier);
}

// Feeds the mission check of the installed missions; true when it finished a mission.
inline bool checkMission(MissionKind kind, int value) {
    PlayerRecordMissions* missions = PlayerRecord::missions();
    return missions != nullptr && missions->checkMission(kind, value);
}

inline int addClamped(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// The identifier a table gives a key, or null.
template <std::size_t N>
const char* lookUp(const std::pair<int, const char*> (&table)[N], int key) {
    for (const auto& [value, identifier] : table) {
        if (value == key) return identifier;
    }
    return nullptr;
}

}  // namespace Brivel::recordrules
