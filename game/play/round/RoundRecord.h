#pragma once

#include "game/foundation/PlayModes.h"
#include "game/play/round/PendingResult.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brivel {

// One placed object of a saved round.
struct SavedObject {
    int cell = 0;           // index of its block's top-left cell
    int width = 0;          // block width in cells
    int height = 0;         // block height in cells
    float x = 0.0f;         // sprite position on the board, points
    float y = 0.0f;
    float drawnWidth = 0.0f;   // points
    float drawnHeight = 0.0f;  // points
    float angle = 0.0f;        // degrees
    bool mirrored = false;
    int record = 0;  // position in the object library's list
    // Found or opened, its animation still running as the round was kept: paid for, it goes as the
    // round resumes (an older version's record holds none).
    bool spent = false;
};

// A running round as it is kept: in the profile, and in "curlv" or "edlv" as an older version
// wrote it (without the fields from startTime on, which such a record reads as a round that
// starts where it stands).
struct SavedRound {
    int state = kRoundCreated;  // a RoundState a round is kept in (roundIsKept); read back only to check it
    int targetsFound = 0;
    int targetGoal = 0;
    std::vector<SavedObject> objects;
    float bossClock = 0.0f;  // seconds
    float timeLeft = 0.0f;   // seconds
    int coinsCollected = 0;
    int correctFinds = 0;
    int wrongTaps = 0;
    std::vector<std::pair<std::string, int>> slots;  // target tag and count, at most 3
    float startTime = 0.0f;       // seconds on the clock as the round started: its stars count from it
    float elapsedSeconds = 0.0f;  // played so far
    int targetsCompleting = 0;    // targets completed by finds still vanishing: they count as they go
    int stageBonusesOwed = 0;     // stage clears whose bonus comes a moment after the clear
    int bombsTapped = 0;          // the round's counts that missions check
    int boxesOpened = 0;
    int eyeCell = -1;  // the cell of the object the eye shows, or -1
};

// The records of what waits for a mode's next round, a running round or a result: packed with the
// save codec and sealed with a checksum trailer (SaveFileSeal; an older record without it still
// reads when it has exactly such a record's shape). The profile keeps them (SavedRounds); an older
// version wrote them to the two round files (OlderRoundFile). Bytes that do not hold one whole
// record, every field within what the game itself writes, are refused whole.
class RoundRecord {
public:
    struct Contents {
        enum class Kind { None, Round, Result };
        Kind kind = Kind::None;
        SavedRound round;    // when Round
        PendingResult result;  // when Result
        const char* refusal = nullptr;  // why the bytes hold no record, when they were refused
    };

    // The tag that ends a record's trailer.
    static constexpr std::string_view kTrailerTag = "SRc1";
    // The most objects a running round's record holds. The largest board, the tablet's strip of a
    // seventh big level's story round (230 x 20 cells), holds 2300 blocks of the least size (1 x 2
    // cells); at this bound a profile keeping both rounds at their longest still saves.
    static constexpr int kMostObjects = 2400;

    // "edlv" for the endless mode, else "curlv": the name a mode's records are kept under.
    static const char* fileNameForMode(int mode);
    // "edlv" for the endless result kind, else "curlv".
    static const char* fileNameForKind(int kind);

    // The sealed records, as written: every field as it is, checked only when read.
    static std::string encode(const SavedRound& round);
    static std::string encode(const PendingResult& result);
    // The record the bytes hold, or None with the refusal said when they do not hold exactly one
    // whole record the game could have written there: a running round (1 to kMostObjects objects,
    // targets found below the goal, clocks within 0 to 10^6 s, three slots ...) or a pending result
    // of a kind kept under `fileName`. Logs nothing: the reader says what a refusal means for what
    // it read.
    static Contents decode(std::string_view packed, const char* fileName);
    // The largest sealed record; larger bytes are refused unread.
    static std::size_t maxSealedBytes();
    // A short text naming the record whole (its fields' checksum and size), the same for the
    // same fields however they were packed.
    static std::string fingerprint(const Contents& contents);
};

}  // namespace Brivel
