#pragma once

namespace Brivel {

class SdkGlue;

// Game Center: the local player's login, leaderboard scores and achievements, the leaderboard
// screen. The best value delivered for each leaderboard or achievement is kept in the user
// defaults ("GameCenterID_" + identifier; achievements as whole percents), so only improvements
// are sent. A value is stored as the best once the service confirmed it; a report that failed
// is sent again when the player logs in and before the next report, so none is silently lost.
// Main thread only.

// Logs the local player in unless that is done; reports that failed before are sent again once
// the player is in.
void authenticateLocalPlayer();
// Presents the leaderboard; on a phone the director pauses until the player is done with it.
void showLeaderboard(SdkGlue* glue);

// Stores value under the identifier's key when it is higher than the one stored; true when
// stored.
bool updateBestValue(const char* identifier, int value);
bool updateBestAchievementValue(const char* identifier, int value);

// Reports a leaderboard score when it beats the best delivered (and any on its way).
void reportScore(SdkGlue* glue, int value, const char* category);
// Reports an achievement when its whole percent beats the best delivered (and any on its way).
void reportAchievementProgress(SdkGlue* glue, const char* identifier, float percent,
                               bool showsBanner);
void reportAchievement(SdkGlue* glue, const char* identifier, bool showsBanner);

// Forgets reports on their way and reports waiting to be sent again (tests start from none).
void resetGameCenterReports();

}  // namespace Brivel
