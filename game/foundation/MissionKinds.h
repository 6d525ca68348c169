#pragma once

namespace Brivel {

// What a mission counts: the play reports a value under the kind, and the mission of the kind is
// the one of id kind + 1 in the mission file. The mission checks take the kind by its type, so no
// bare int passes for one.
enum MissionKind : int {
    kObstaclesMission = 0,      // obstacles dropped in the round
    kBombsTappedMission = 1,    // bombs tapped in the round
    kCoinLevelMission = 2,      // 4 x the coins collected in a coin level
    kEndlessFindsMission = 3,   // objects found in an endless round
    kGamblingSpinsMission = 4,  // spins of the slot machine, counted in "turnGamblingTimes"
    kQuickWinMission = 5,       // the seconds a won round took
    kItemsBoughtMission = 6,    // item purchases, counted in "BuyItem"
    kBoxesOpenedMission = 7,    // treasure boxes opened in the round
    kVersusRoundsMission = 8,   // two-player rounds, counted in "MultyPlay"
    kPlayerLevelMission = 9,    // the player's new level
    kSkillUpgradeMission = 10,  // a skill raised on the player panel
    kShareMission = 11,         // the game shared
    kResultScreenMission = 12,  // three stars on the story result
    kPlayerPanelMission = 13,   // a hero bought on the player panel
    kStageClearMission = 14,    // a big level cleared
};
inline constexpr int kMissionKindCount = 15;

// The id of the mission of the kind in the mission file.
constexpr int missionIdOf(MissionKind kind) { return kind + 1; }

}  // namespace Brivel
