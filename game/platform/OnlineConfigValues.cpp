/*
 * Fills the global gOnlineConfig from the online configuration, key by key. A default-constructed
 * OnlineConfigValues supplies the fallback for every integer and for the trailer link.
 */
#include "game/platform/OnlineConfigValues.h"

#include "game/platform/AnalyticsBridge.h"

#include <string>

namespace Brivel {

OnlineConfigValues gOnlineConfig;

void readOnlineConfigValues() {
    // A fresh default instance supplies the fallbacks, so a repeated call falls back on the
    // built-in values, not on the previous online ones.
    const OnlineConfigValues defaults;
    OnlineConfigValues& values = gOnlineConfig;
    values.SPMaxShow = getOnlineConfigInt("SPMaxShow", defaults.SPMaxShow);
    values.SPMinShow = getOnlineConfigInt("SPMinShow", defaults.SPMinShow);
    values.SPPauseLevel = getOnlineConfigInt("SPPauseLevel", defaults.SPPauseLevel);
    values.SPPauseCount = getOnlineConfigInt("SPPauseCount", defaults.SPPauseCount);
    values.RateLevel = getOnlineConfigInt("RateLevel", defaults.RateLevel);
    values.RateDeltaDay = getOnlineConfigInt("RateDeltaDay", defaults.RateDeltaDay);
    values.ShareDeltaDay = getOnlineConfigInt("ShareDeltaDay", defaults.ShareDeltaDay);
    const std::string trailer = getOnlineConfigString("YoukuVideoURL");
    // An empty online string counts as unset, and the built-in trailer link is kept.
    values.YoukuVideoURL = trailer.empty() ? defaults.YoukuVideoURL : trailer;
    values.LevelUpGetCoinK = getOnlineConfigInt("LevelUpGetCoinK", defaults.LevelUpGetCoinK);
    values.StageClearGetCoinK =
        getOnlineConfigInt("StageClearGetCoinK", defaults.StageClearGetCoinK);
    values.MissionShowPercent =
        getOnlineConfigInt("MissionShowPercent", defaults.MissionShowPercent);
    // These three take the online string as it is and have no fallback.
    values.SPShowAtLevelCard = getOnlineConfigString("SPShowAtLevelCard");
    values.SPShowAtPauseUI = getOnlineConfigString("SPShowAtPauseUI");
    values.SPShowAtEndFrame = getOnlineConfigString("SPShowAtEndFrame");
}

}  // namespace Brivel
