#pragma once

#include <string>

namespace Brivel {

// One mission template of "talk/mission_Info.txt", or an active copy of one. Field names are
// the file's keywords.
struct MissionInfo {
    int missionID = -1;  // 1-15; -1 no mission
    int talkId = 0;      // talk kind of the mission
    float possible = 0.0f;
    int maxLevel = 0;    // player level at which the shown target stops growing
    float paramBase = 0.0f;
    float paramDt = 0.0f;  // target = paramBase + paramDt x (level div 10)
    int ParamFlag = 0;     // 1: reached at or above the target; 0: at or below; else never
    float rewardCoinBase = 0.0f;
    float rewardCoinDt = 0.0f;
    float rewardExpBase = 0.0f;
    float rewardExpDt = 0.0f;
    std::string title;
    std::string description;  // format with one integer: the target

    std::string getTitle() const { return title; }
    // The target the check compares with at a player level.
    int targetForLevel(int playerLevel) const;
    // Coins and experience the mission's table gives at a player level.
    float coinReward(int playerLevel) const;
    float expReward(int playerLevel) const;
    // The whole coins and experience its board shows at a player level, and the coins it pays
    // with the profile's mission coin factor.
    int shownCoins(int playerLevel) const;
    int shownExp(int playerLevel) const;
    int paidCoins(int playerLevel, float missionCoinFactor) const;
};

}  // namespace Brivel
