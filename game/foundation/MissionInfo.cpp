/*
 * Works out a mission's target and rewards for a player level. Each grows in steps of ten levels,
 * because level / 10 is an integer division done before the float multiply.
 */
#include "game/foundation/MissionInfo.h"

#include "engine/base/NumberConversion.h"

namespace Brivel {

int MissionInfo::targetForLevel(int playerLevel) const {
    // With paramBase 5, paramDt 2 and level 27: 27 / 10 = 2, so the target is 5 + 4 = 9.
    return engine2d::ccTruncateToInt(paramBase + paramDt * static_cast<float>(playerLevel / 10));
}

float MissionInfo::coinReward(int playerLevel) const {
    // Only the growth term goes through ccTruncateToInt, so a fractional base stays in the float.
    return rewardCoinBase +
           static_cast<float>(engine2d::ccTruncateToInt(rewardCoinDt * static_cast<float>(playerLevel / 10)));
}

float MissionInfo::expReward(int playerLevel) const {
    return rewardExpBase +
           static_cast<float>(engine2d::ccTruncateToInt(rewardExpDt * static_cast<float>(playerLevel / 10)));
}

int MissionInfo::shownCoins(int playerLevel) const { return engine2d::ccTruncateToInt(coinReward(playerLevel)); }

int MissionInfo::shownExp(int playerLevel) const { return engine2d::ccTruncateToInt(expReward(playerLevel)); }

int MissionInfo::paidCoins(int playerLevel, float missionCoinFactor) const {
    // The factor applies to the whole shown coins, not to the float reward.
    return engine2d::ccTruncateToInt(static_cast<double>(shownCoins(playerLevel)) * static_cast<double>(missionCoinFactor));
}

}  // namespace Brivel
