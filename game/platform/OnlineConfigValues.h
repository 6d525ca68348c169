#pragma once

#include <string>

namespace Brivel {

// The online values the game reads once at the end of its start-up, named after their keys and
// holding the built-in defaults until then. "FastBuyK" and "BV2StoreURL" belong to the layout
// constants; the keys read at their time of use are read where they are used.
struct OnlineConfigValues {
    int SPMaxShow = 10;           // interstitial spacing at player level 0, in rounds
    int SPMinShow = 2;            // smallest interstitial spacing, in rounds
    int SPPauseLevel = 10;        // player level from which pausing may show an interstitial
    int SPPauseCount = 2;         // every how many pauses of a round the pause one is tried
    int RateLevel = 3;            // player level from which the rating prompt is offered
    int RateDeltaDay = 2;         // days between rating prompts
    int ShareDeltaDay = 1;        // days between share prompts
    std::string YoukuVideoURL = "https://www.example.com/brivel/trailer";  // the shop's trailer link
    int LevelUpGetCoinK = 20;     // coin factor of the level-up reward
    int StageClearGetCoinK = 200; // coin factor of the stage-clear reward
    int MissionShowPercent = 10;  // chance in percent that a new mission is offered
    // Read, and steering nothing: interstitials are paced by the values above.
    std::string SPShowAtLevelCard;
    std::string SPShowAtPauseUI;
    std::string SPShowAtEndFrame;
};

// Written once by readOnlineConfigValues; read afterwards on the main thread.
extern OnlineConfigValues gOnlineConfig;

// Reads every start-up value from the online configuration (the defaults where it has none).
void readOnlineConfigValues();

}  // namespace Brivel
