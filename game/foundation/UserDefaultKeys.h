#pragma once

namespace Brivel {

// The one list of the user-default keys of the foundation and the round. Counters change only
// through incrementUserDefaultInt and resetUserDefaultInt, those that count what a payment pays
// for (the missions' counters, the prizes drawn and the missions finished) through the profile's
// countOnSave and resetOnSave; flags are texts, "1" meaning set.

// Counters.
inline constexpr const char* kBuyItemKey = "BuyItem";                // item purchases; mission 7
inline constexpr const char* kMultyPlayKey = "MultyPlay";            // two-player rounds; mission 9
inline constexpr const char* kTurnGamblingTimesKey = "turnGamblingTimes";  // wheel turns; mission 5
inline constexpr const char* kPlayGamblingTimesKey = "playGamblingTimes";  // prizes drawn; their odds
inline constexpr const char* kCompeleMissionKey = "compeleMission";  // missions finished
inline constexpr const char* kEyeNumberKey = "eyeNumber";            // eye items used
inline constexpr const char* kTimeNumberKey = "timeNumber";          // clock items used
inline constexpr const char* kClearNumberKey = "clearNumber";        // broom items used
inline constexpr const char* kShitNumberKey = "shitNumber";          // obstacles tapped
inline constexpr const char* kBombNumberKey = "bombNumber";  // bombs tapped, and bomb items used
                                                             // in the two-player round
inline constexpr const char* kBoxNumberKey = "boxNumber";            // treasure boxes tapped
inline constexpr const char* kTouchPlaneKey = "touchPlane";          // aircraft touches

// The counters that move with a payment: the profile notes them, and they reach the user defaults
// once the profile holding them is saved (PlayerRecord::countOnSave).
inline constexpr const char* kCountersNotedInProfile[] = {
    kBuyItemKey,    kMultyPlayKey,    kTurnGamblingTimesKey, kPlayGamblingTimesKey, kCompeleMissionKey,
    kEyeNumberKey,  kTimeNumberKey,   kClearNumberKey,       kShitNumberKey,        kBombNumberKey,
    kBoxNumberKey};

// Integers.
inline constexpr const char* kShareCountKey = "shareCount";      // successful shares
inline constexpr const char* kLastRateDayKey = "LastRateDay";    // day of the year, 0-365
inline constexpr const char* kLastShareDayKey = "LastShareDay";  // day of the year, 0-365
inline constexpr const char* kWinTimesInGameKey = "winTimesInGame";  // set to 0 on a lost round
// Best value reported to a leaderboard: formatted with the leaderboard's category.
inline constexpr const char* kGameCenterBestKeyFormat = "GameCenterID_%s";

// Flags.
inline constexpr const char* kSharedNotSendCoinKey = "kSharedNotSendCoin";
inline constexpr const char* kRatedNotSendCoinKey = "kRatedNotSendCoin";
inline constexpr const char* kFollowedNotSendCoinKey = "kFollowedNotSendCoin";
inline constexpr const char* kWatchedVideoNotSendCoinKey = "kWatchedVideoNotSendCoin";
inline constexpr const char* kHasRateKey = "hasRate";
inline constexpr const char* kHasFollowKey = "hasFollow";
inline constexpr const char* kHasWatchKey = "hasWatch";
inline constexpr const char* kIsNotFirstRebornKey = "isNotFirstReborn";        // a retry with Reborn
inline constexpr const char* kNotFirstResultKey = "notFirstResult";            // a story result
inline constexpr const char* kNotFirstGetThreeStarKey = "notFirstGetThreeStar";  // three stars

// The flags of the rewards paid once: the profile notes each in the save that pays it
// (profilenotes::given).
inline constexpr const char* kFlagsGivenInProfile[] = {kSharedNotSendCoinKey, kRatedNotSendCoinKey,
                                                       kFollowedNotSendCoinKey, kWatchedVideoNotSendCoinKey};

// Result screen counters.
inline constexpr const char* kEndlessCountKey = "endlessCount";  // endless results shown

}  // namespace Brivel
