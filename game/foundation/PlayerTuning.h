#pragma once

namespace Brivel {

// Gameplay values recomputed from the player's skills and character; not saved.
struct PlayerTuning {
    float scrollFactor = 1.0f;        // playfield scroll per point of finger movement
    float clockStepLimit = 10.0f;     // round clock steps before the count is cleared
    float obstacleFactor = 1.0f;      // lifetime of dropped obstacles: 30 s times this
    float roundTime = 60.0f;          // seconds of a story round
    float stageSeconds = 2.0f;        // seconds added when a board stage is cleared
    float findSeconds = 1.0f;         // seconds added per correct find
    float wrongTapPenalty = 7.0f;     // seconds taken per wrong tap
    float itemCooldown = 30.0f;       // seconds of the item buttons' cool-down
    float findCoins = 1.0f;           // coins per correct find
    float boxOdds = 0.25f;            // chance of a treasure box's first prize, 0-1
    int bonusCoins = 5;               // coins of a treasure box's coin prize
    float expPerStar = 5.0f;          // experience per star of a won story round
    float endlessCap = 100.0f;        // most seconds the endless clock holds
    int stageCoins = 2;               // coins added when a board stage is cleared
    float rebornSeconds = 0.0f;       // seconds added once after a reborn restart
    float timeObjectSeconds = 20.0f;  // seconds of a time object and of the clock item
    float missionCoinFactor = 1.0f;   // factor on mission coin rewards
    float expFactor = 1.0f;           // factor on experience gains and won-round base coins
    float doubleCooldownFactor = 1.0f;  // factor on the item cool-down in the two-player round
    bool obstacleImmune = false;      // a tap on a dropped obstacle clears it at once
    bool threeStarBonus = false;      // a three-star win adds the level index to the experience
    bool eyeTimeBonus = false;        // an eye item also adds 5 seconds
};

}  // namespace Brivel
