#pragma once

#include "game/foundation/MissionKinds.h"
#include "game/foundation/SavedMissions.h"

namespace Brivel {

// What the player record asks of the missions: their section of its file, and the check of a
// goal its rules reach (a level, an item bought). The mission manager answers while it exists.
class PlayerRecordMissions {
public:
    // The most missions active at once: no more are started, and a load keeps no more.
    static constexpr int kMaxActiveMissions = 4;

    virtual ~PlayerRecordMissions() = default;
    virtual SavedMissions savedMissions() const = 0;
    // Replaces the active missions by the saved ones.
    virtual void restoreSavedMissions(const SavedMissions& saved) = 0;
    // Whether a mission of the id is one the game offers.
    virtual bool knowsMission(int id) const = 0;
    // Finishes the active mission of the kind when the value reaches its target; true then.
    virtual bool checkMission(MissionKind kind, int value) = 0;
};

}  // namespace Brivel
