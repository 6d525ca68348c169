#pragma once

#include "game/foundation/PlayerRecord.h"

#include <optional>
#include <string>

namespace Brivel {

// Owner of the one player profile, created at start-up and destroyed at shutdown.
class PlayerRecordManager {
public:
    // Once: publishes the manager, then makes the record, which loads the save file.
    static void createSharedManager();
    // Saves the record, destroys it and forgets the manager.
    static void purgeSharedManager();
    static PlayerRecordManager* sharedManager();  // null while there is none

    PlayerRecord& getPlayerRecord() { return *record_; }

    // Reports an achievement at 100 percent through Game Center; an empty one is ignored.
    static void reportAchievement(const std::string& identifier);

    PlayerRecordManager(const PlayerRecordManager&) = delete;
    PlayerRecordManager& operator=(const PlayerRecordManager&) = delete;
    ~PlayerRecordManager();

private:
    friend class PlayerRecord;  // sharedPlayerRecord answers null while the record is made

    PlayerRecordManager() = default;

    std::optional<PlayerRecord> record_;
};

}  // namespace Brivel
