#pragma once

namespace Brivel {

// The numbers a round is told apart by. Play modes, round states and result kinds are plain
// ints wherever they travel (the world's fields, the hooks, the saved-round files, the level
// table), so each is an unscoped enum that reads as the int it stands for. A round type only
// picks the round a scene starts, so it is scoped: no play mode or int passes for one.

// A round's play mode: the world's `playMode`, its HUD's and loading layer's, the pause screen's,
// and the kind of the level-map waypoint that starts the round.
enum PlayMode : int {
    kStoryMode = 0,
    kCoinLevelMode = 1,
    kBossLevelMode = 2,
    kBubbleRoundMode = 3,  // the bubble bonus round: a state of its own, no world
    kReservedMode = 4,     // defined, never created
    kGuidedMode = 5,       // a guided story level; the tutorial world plays in it too
    kEndlessMode = 6,
    kVersusMode = 7,   // each of the two linked worlds of the two-player round
    kHudOnlyMode = 8,  // a face-to-face HUD; no round creates it
};

// A world's `roundState`: where its round stands. Every action of the round asks the questions
// below rather than the numbers; the world names the few moves between them.
enum RoundState : int {
    kRoundCreated = 0,    // before the set-up timer fires
    kRoundSettingUp = 1,  // while setting up and while the loading layer is shown
    kRoundPlaying = 2,
    kRoundPaused = 3,  // the pause screen or a mission frame is up
    kRoundEnded = 4,   // from the round's end on, or since set-up found a finished result
    kRoundRunOut = 5,  // its clock reached zero: lost a second later, taking and paying nothing
    kRoundLeft = 6,    // the player left it (Save & Quit, restart): it keeps and pays nothing more
};

// The player's taps, items and pause are taken.
constexpr bool roundTakesPlay(int state) { return state == kRoundPlaying; }
// What play earns counts and pays: finds completing targets, stage bonuses, missions, seconds.
constexpr bool roundCountsPlay(int state) { return state == kRoundPlaying || state == kRoundPaused; }
// Set up and neither over nor left: a save keeps the round as it stands.
constexpr bool roundIsKept(int state) {
    return state == kRoundSettingUp || state == kRoundPlaying || state == kRoundPaused || state == kRoundRunOut;
}

// What the result screen shows: the first value of a round's result.
enum ResultKind : int {
    kStoryResult = 0,  // story, boss and guided levels
    kEndlessResult = 1,
    kCoinLevelResult = 2,
};

// The result kind a round of the play mode ends with.
constexpr ResultKind resultKindOfMode(int mode) {
    return mode == kEndlessMode ? kEndlessResult : mode == kCoinLevelMode ? kCoinLevelResult : kStoryResult;
}

// The play mode as the log names it: "story", "coin level", "boss level", "guided", "endless",
// "versus" ...; "unknown" for a number that is none.
constexpr const char* playModeName(int mode) {
    switch (mode) {
        case kStoryMode: return "story";
        case kCoinLevelMode: return "coin level";
        case kBossLevelMode: return "boss level";
        case kBubbleRoundMode: return "bubble";
        case kReservedMode: return "reserved";
        case kGuidedMode: return "guided";
        case kEndlessMode: return "endless";
        case kVersusMode: return "versus";
        case kHudOnlyMode: return "HUD-only";
    }
    return "unknown";
}

// "story", "endless" or "coin level"; "unknown" for a number that is none.
constexpr const char* resultKindName(int kind) {
    switch (kind) {
        case kStoryResult: return "story";
        case kEndlessResult: return "endless";
        case kCoinLevelResult: return "coin level";
    }
    return "unknown";
}

// The round a round scene starts: a story round plays the profile's current waypoint in its
// play mode. The world's set-up logs the round by its play mode.
enum class RoundType : int {
    kStoryRound = 0,
    kEndlessRound = 6,
    kTutorialRound = 9,
};

// The round type that starts a round of the play mode again: an endless round anew, any other
// the story round of the profile's current waypoint.
constexpr RoundType roundTypeOfMode(int mode) {
    return mode == kEndlessMode ? RoundType::kEndlessRound : RoundType::kStoryRound;
}

}  // namespace Brivel
