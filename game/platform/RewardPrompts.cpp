/*
 * Paces full-screen ads and the rating and share prompts from the online values, and pays coin
 * rewards for sharing, rating, following and watching the trailer. User-default flags and a note
 * in the profile keep a reward from being paid twice. Prompts are spaced by a stored day of the
 * year. Opening the follow or trailer page sets its request flag. grantPendingRewards later pays
 * the first reward whose request flag is set and whose given flag is not, one reward per call, and
 * then clears that request flag.
 */
#include "game/platform/RewardPrompts.h"

#include "game/platform/GameCenterBridge.h"
#include "game/platform/OnlineConfigValues.h"
#include "game/platform/SdkGlue.h"
#include "game/platform/ShareBridge.h"

#include "game/foundation/GameHooks.h"
#include "game/foundation/LocaleTable.h"
#include "game/foundation/MissionKinds.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ProfileNotes.h"
#include "game/foundation/StringFormat.h"
#include "game/foundation/UserDefaultKeys.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformServices.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>

namespace Brivel {
namespace {

constexpr float kLevelSpan = 10.0f;  // levels over which the ad interval shrinks
constexpr float kMaxSpacing = 2.0e9f;  // rounds; keeps the conversion to int defined
constexpr int kLastDayOfYear = 365;  // tm_yday of a leap year's last day
constexpr int kNoticeFontSize = 30;
constexpr const char* kShareNotice = "Thanks for sharing the game，send you %d coins!";

// Returns local time's tm_yday, which is 0 through 365.
int dayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday;
}

// Only the exact string "1" counts as set.
bool isFlagSet(const char* key) { return engine2d::getUserDefaultString(key) == "1"; }

void showCoinNotice(const char* text, int coins) {
    // The notice text is localized first, then formatted with the coin count filling its %d.
    const std::string format = LocaleTable::sharedLocaleTable()->localize(text);
    GameHooks::shared().showNotice("Notice", formatString(format.c_str(), coins),
                                   kNoticeFontSize);
}

// The coins reach the disk with the profile at once.
void giveCoins(PlayerRecord& record, const char* notice, int coins) {
    showCoinNotice(notice, coins);
    record.addCoins(coins);
    record.save();
}

// A reward paid once, by the user-default flag givenKey. The profile notes it in the save that
// holds its coins, so a process ended before the flag was written pays nothing again.
void giveCoinsOnce(PlayerRecord& record, const char* givenKey, const char* notice, int coins) {
    assert(std::any_of(std::begin(kFlagsGivenInProfile), std::end(kFlagsGivenInProfile),
                       [givenKey](const char* flag) { return std::string_view(flag) == givenKey; }) &&
           "giveCoinsOnce: a flag the profile does not know; its note would go as the profile loads");
    const std::string note = profilenotes::given(givenKey);
    // The note goes into the profile before giveCoins saves it, so the note and the coins are
    // written in the same save. An existing note skips the coins.
    if (record.stringMap.count(note) == 0) {
        record.stringMap[note] = "1";
        giveCoins(record, notice, coins);
    }
    // Set in both branches, so a flag that never got written, because the process ended after the
    // profile save, is written now without paying again.
    engine2d::setUserDefaultString(givenKey, "1");
}

// Today when at least `days` have passed since the stored day or it lies ahead; stores it. A
// stored value that is no day of a year counts as no day.
bool isPromptDue(const char* lastDayKey, int days) {
    const int today = dayOfYear();
    const int stored = engine2d::getUserDefaultInteger(lastDayKey);
    // The accepted range 0 to 365 is exactly what dayOfYear returns.
    if (stored < 0 || stored > kLastDayOfYear) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "prompts", "the user default '%s' holds %d, no day of a year; taken as none",
                        lastDayKey, stored);
        engine2d::setUserDefaultInteger(lastDayKey, today);
        return true;
    }
    // Example with days 2: stored 100 and today 101 gives a difference of 1, so the prompt is not
    // due. Today 102 is due and is stored. Stored 364 and today 3 gives a negative difference,
    // which also counts as due.
    const int difference = today - stored;
    if (difference >= 0 && difference < days) return false;
    engine2d::setUserDefaultInteger(lastDayKey, today);
    return true;
}

struct PendingReward {
    const char* requestKey;  // "1" once the page the reward is for was opened
    const char* givenKey;    // "1" once the reward was given
    const char* notice;
    int coins;
};

const PendingReward kRatingReward{kHasRateKey, kRatedNotSendCoinKey,
                                  "Thanks for your rating,Send you %d coins", 100};
const PendingReward kFollowReward{kHasFollowKey, kFollowedNotSendCoinKey,
                                  "Thanks for following us,Send you %d coins", 100};
const PendingReward kTrailerReward{kHasWatchKey, kWatchedVideoNotSendCoinKey,
                                   "Thanks for watching game trailer,Send you %d coins", 50};

void openRewardedPage(const char* url, const PendingReward& reward) {
    const char* requestKey = reward.requestKey;
    // Only the key pointer is captured, so the callback does not depend on the reward object
    // staying alive.
    openURL(SdkGlue::shared(), url, [requestKey] { engine2d::setUserDefaultString(requestKey, "1"); });
}

void grant(PlayerRecord& record, const PendingReward& reward) {
    giveCoinsOnce(record, reward.givenKey, reward.notice, reward.coins);
    // Clearing the request flag means that opening the page again makes a new request; the given
    // flag and the profile note still stop a second payment.
    engine2d::setUserDefaultString(reward.requestKey, "0");
}

}  // namespace

void countRoundForInterstitial() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return;
    const int rounds = record->countPacedRound();
    const int maxShow = gOnlineConfig.SPMaxShow;
    const int minShow = gOnlineConfig.SPMinShow;
    if (maxShow <= 0 || minShow <= 0) return;
    // Example with maxShow 10 and minShow 2: step is 8/9, about 0.889. At level 3 the spacing is
    // 7.33, so every is 7. At level 9 the spacing is 2.0, which is not above minShow, so every is
    // 2, and any higher level also uses minShow. When maxShow is below minShow, step is negative
    // and the spacing grows with level, up to kMaxSpacing.
    const float step = static_cast<float>(maxShow - minShow) / (kLevelSpan - 1.0f);
    const float spacing = std::min(
        static_cast<float>(maxShow) - step * static_cast<float>(record->level), kMaxSpacing);
    // At least minShow, so at least 1: the count below never divides by zero.
    const int every = spacing > static_cast<float>(minShow) ? static_cast<int>(spacing) : minShow;
    // An ad is shown on each round count that is a multiple of every.
    if (rounds % every == 0) showFullScreenAd(SdkGlue::shared());
}

void showPauseInterstitial() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int fromLevel = gOnlineConfig.SPPauseLevel;
    // A non-positive SPPauseLevel turns the pause ad off for every level.
    if (record == nullptr || fromLevel <= 0 || record->level < fromLevel) return;
    showFullScreenAd(SdkGlue::shared());
}

bool shouldPromptRate() {
    // isPromptDue runs only while a rating is pending, so the stored day changes only then.
    if (!isRatingPending()) return false;
    return isPromptDue(kLastRateDayKey, gOnlineConfig.RateDeltaDay);
}

// A true answer has already stored today, so with ShareDeltaDay of 1 or more a second call on the
// same day returns false.
bool shouldPromptShare() { return isPromptDue(kLastShareDayKey, gOnlineConfig.ShareDeltaDay); }

bool shouldOfferFreeCoins() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Free coins are offered only to a player with no reborn items and fewer than 500 coins.
    return record != nullptr && record->rebornItems <= 0 && record->coins < 500;
}

void grantShareReward(int kind) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // Kind 2 pays 2 coins on every share, kind 1 pays 50 once by kSharedNotSendCoinKey, and kind 0
    // only shows an alert. Without a record no coins are paid, but the counting, achievement and
    // mission below still run.
    if (kind == 2 && record != nullptr) {
        giveCoins(*record, kShareNotice, 2);
    } else if (kind == 1 && record != nullptr && !isFlagSet(kSharedNotSendCoinKey)) {
        giveCoinsOnce(*record, kSharedNotSendCoinKey, kShareNotice, 50);
    } else if (kind == 0) {
        engine2d::showAlertMessage("恭喜你分享成功");
    }

    const int shares = engine2d::getUserDefaultInteger(kShareCountKey);
    // The count stops at INT_MAX. The achievements compare the count from before this share: 0
    // gives the first share, 49 the fiftieth and 99 the hundredth.
    engine2d::setUserDefaultInteger(kShareCountKey, shares < INT_MAX ? shares + 1 : shares);
    const char* achievement = shares == 0    ? "grp.shareGame1"
                              : shares == 49 ? "grp.shareGame50"
                              : shares == 99 ? "grp.shareGame100"
                                             : nullptr;
    if (achievement != nullptr) reportAchievement(SdkGlue::shared(), achievement, true);

    if (MissionManager* missions = MissionManager::sharedManager()) {
        // The mission check runs only when a mission manager exists.
        missions->checkMission(kShareMission, 0);
    }
}

void showShareFailed() { engine2d::showAlertMessage("分享失败"); }

void openFollowPage(const char* url) { openRewardedPage(url, kFollowReward); }

void openTrailer(const char* url) { openRewardedPage(url, kTrailerReward); }

void grantPendingRewards() {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    // At most one reward is paid per call; any other pending reward waits for a later call.
    if (record == nullptr) return;
    // The conditions in this order: asking the rating helper makes it remember a new version.
    if (!isFlagSet(kRatedNotSendCoinKey) && isRatingPending() && isFlagSet(kHasRateKey)) {
        grant(*record, kRatingReward);
    } else if (!isFlagSet(kFollowedNotSendCoinKey) && isFlagSet(kHasFollowKey)) {
        grant(*record, kFollowReward);
    } else if (!isFlagSet(kWatchedVideoNotSendCoinKey) && isFlagSet(kHasWatchKey)) {
        grant(*record, kTrailerReward);
    }
}

}  // namespace Brivel
