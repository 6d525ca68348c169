#pragma once

namespace Brivel {

// When the game asks for a rating or a share, when it shows a full-screen ad, and the coins it
// gives for sharing, rating, following and watching the trailer. Online values come from
// gOnlineConfig; the bookkeeping is in the user defaults. None of these saves the profile.
// Main thread only.

// Counts one round (the result screen calls it once per round) and shows a full-screen ad
// every k-th round, k shrinking with the player's level from SPMaxShow to SPMinShow. Online
// values of 0 or below switch this off.
void countRoundForInterstitial();
// A full-screen ad when the player's level is at least SPPauseLevel (0 or below: never).
void showPauseInterstitial();

// True, storing today, when the rating is pending and RateDeltaDay days have passed since the
// last rating prompt (or that day lies ahead, as in a new year).
bool shouldPromptRate();
// True, storing today, when ShareDeltaDay days have passed since the last share prompt (or
// that day lies ahead).
bool shouldPromptShare();
// True when the player has no reborn item and fewer than 500 coins.
bool shouldOfferFreeCoins();

// Rewards one successful share of the kind: 2 coins for kind 2, 50 coins once ever for kind 1,
// a thank-you for kind 0; every share counts towards the share achievements and missions.
void grantShareReward(int kind);
void showShareFailed();
// The shop's follow page and trailer: each opens its address, and its coins wait for the next
// return to the game only once the browser has it open; an address refused, an opener that
// cannot start or one that fails pays nothing.
void openFollowPage(const char* url);
void openTrailer(const char* url);
// Grants the first pending reward of rating, following and watching the trailer, if any.
void grantPendingRewards();

}  // namespace Brivel
