#include "game/foundation/MissionInfo.h"

#include "game/foundation/NumberConversion.h"

namespace Brivel {

int MissionInfo::targetForLevel(int playerLevel) const {
    return truncateToInt(paramBase + paramDt * static_cast<float>(playerLevel / 10));
}

float MissionInfo::coinReward(int playerLevel) const {
    return rewardCoinBase +
           static_cast<float>(truncateToInt(rewardCoinDt * static_cast<float>(playerLevel / 10)));
}

float MissionInfo::expReward(int playerLevel) const {
    return rewardExpBase +
           static_cast<float>(truncateToInt(rewardExpDt * static_cast<float>(playerLevel / 10)));
}

}  // namespace Brivel
