#pragma once

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"
#include "game/foundation/MissionInfo.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/PlayerRecordMissions.h"
#include "game/foundation/SavedMissions.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine2d {
class CCNode;
}

namespace Brivel {

// Side goals: the templates of "talk/mission_Info.txt", the active missions (saved in the
// profile file), and the finished ones waiting for their notice. The play reports values under
// a mission kind (MissionKinds.h). While it exists it is the missions the player record saves
// and checks. Main thread only.
class MissionManager : public PlayerRecordMissions {
public:
    static constexpr const char* kMissionFileName = "talk/mission_Info.txt";

    static void createSharedManager();  // once; loads the file
    static void purgeSharedManager();
    static MissionManager* sharedManager();  // null while there is none

    ~MissionManager() override;
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    // Reads the mission file; false when it has no bytes.
    bool loadMissionInfo();
    // Replaces the templates by those of a mission text (what loadMissionInfo reads).
    void loadMissionText(std::string_view text);

    const MissionInfo* findMissionInfo(int id) const;    // template or null
    const MissionInfo* findActiveMission(int id) const;  // active copy or null
    std::map<int, MissionInfo> getActiveMissions() const { return active_; }
    const std::vector<MissionInfo>& templates() const { return templates_; }

    MissionInfo pickRandomTemplate() const;  // id -1 when there are no templates
    // Maybe starts a random new mission; the mission, or one with id -1 when none started.
    MissionInfo pickNewMission();
    // Starts a copy of the mission; false for id -1 or a mission already active.
    bool addActiveMission(const MissionInfo& mission);
    // Restarts the user-default counter of a counted kind (the slot machine's spins, items
    // bought, two-player rounds) when the mission is of that kind.
    void resetMissionCounter(const MissionInfo& mission, MissionKind kind);
    // Finishes the active mission of the kind when the value reaches its target, and pays its
    // coins and experience in the same step; true then. Its board only shows what was paid.
    bool checkMission(MissionKind kind, int value) override;
    void removeActiveMission(int id);
    int popFinishedMission();  // the last finished id, -1 when none (its board not shown yet)
    // How a finished mission was paid: the player level its rewards were counted at, and the
    // levels its experience gained (its board opens the level-up they owe).
    struct Payment {
        int level = 1;
        int levelsGained = 0;
    };
    // The last payment of the mission, or null when it has not finished in this run.
    const Payment* paymentOf(int id) const;
    bool isTargetReached(const MissionInfo& mission, int value) const;
    // The description with the target shown at the player's level (at most maxLevel).
    std::string formatDescription(const MissionInfo& mission) const;

    int savedValue = 0;  // kept in the profile file after the active ids, read by nothing else

    void writeToBuffer(Protocol::ByteBuffer& buffer) const;
    void readFromBuffer(Protocol::ByteReader& reader);  // throws Protocol::Exception when short
    SavedMissions savedMissions() const override;
    // Replaces the active missions by the saved ids (an id without a template is skipped);
    // no notification, no analytics.
    void restoreSavedMissions(const SavedMissions& saved) override;
    bool knowsMission(int id) const override { return findMissionInfo(id) != nullptr; }

private:
    MissionManager();

    std::vector<MissionInfo> templates_;
    std::map<int, MissionInfo> templateById_;  // the first template of an id
    std::map<int, MissionInfo> active_;
    void payReward(const MissionInfo& mission);

    std::vector<int> finished_;  // a stack: last finished on top
    std::map<int, Payment> payments_;
};

// Feeds the mission check and, when it finished the mission of that kind, a new sliding notice
// with the mission's title (autoreleased) for the caller to add; null otherwise.
engine2d::CCNode* progressMissionWithNotice(MissionKind kind, int value);
// The sliding notice of the mission of that kind (autoreleased), for one a rule just finished;
// null without the mission manager or the mission.
engine2d::CCNode* createFinishedMissionNotice(MissionKind kind);

}  // namespace Brivel
