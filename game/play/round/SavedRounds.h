#pragma once

#include "game/play/round/PendingResult.h"
#include "game/play/round/SavedRoundFile.h"

#include <optional>

namespace Brivel {

// What waits for the next round of a mode, and the one place that keeps, takes and drops it:
// a running round, kept in "curlv" (every mode but the endless one) or "edlv" (the endless
// mode), or a finished result, kept in the profile under the same name until it is settled.
//
// A result is kept from the moment its round ends and grants its experience (grantRoundResult,
// which saves the profile) until its screen's continue records the win, or a new story, a retry
// or another endless round settles it. The kept record and what paying it changes live in the one profile file, so whatever
// moment the process is killed at, the profile on disk holds the result with the coins it still
// owes or what settling it recorded, never both and never neither. The coins of a kept result
// reach the profile only from here: as its counters pay them (payResult) and, for what they
// had not paid, as it is settled. Results that an older version kept in the round files move
// into the profile when they are first found; the profile notes each record that moved, so a
// file that outlives its move is never paid again, and the file goes only once the profile
// holding the note is saved. Main thread only.
class SavedRounds {
public:
    // What a round's set-up finds: a running round, a result or nothing, as a file holds them.
    using Waiting = SavedRoundFile::Contents;

    // A world of the mode keeps its running round: every single-player world (not the versus
    // round, nor the unused modes), and none while the tutorial guide runs.
    static bool keepsRoundOf(int mode);
    // Results are kept, but none while the tutorial guide runs: the tutorial's is paid at once.
    static bool keepsResults();

    // Running rounds: the pause's save and quit and the background keep one until the mode's
    // next set-up takes it, the round goes on, its end keeps its result in its place, or the
    // level starts again. keepRound is false when nothing was written.
    static bool keepRound(int mode, const SavedRound& round);
    // The round is over (its result kept, and saved) or a level started again (the pause's
    // restart, the result's retry and again): the mode's running round goes; a kept result stays.
    static void dropRound(int mode);

    // Whether the mode's running round lies on disk (the background's, while the round goes on).
    static bool holdsRunningRound(int mode);
    // Whether something waits for the mode's next round (big-level select's continue).
    static bool isWaiting(int mode);
    // The set-up of a round of the mode: the kept result of its file (which stays kept until it
    // is settled), else the running round (which goes as it is read).
    static Waiting take(int mode);
    // A new story, the caller's run restarted: what waits for the mode goes. A kept result (or
    // one an older version left in the file) is settled, and the profile saved with what it
    // paid and the restarted run, in one save; a file holding such a result goes after it.
    static void dropWaiting(int mode);

    // Results. A result a round can end with: one its file would read back whole (stars 1 to 3,
    // amounts within range, the kind's own file ...).
    static bool isPossible(const PendingResult& result);
    // keepResult keeps a finished round's result, its experience granted, for the next round of
    // its mode: false when results are not kept or it is no possible one. The caller saves.
    static bool keepResult(const PendingResult& result);
    static std::optional<PendingResult> keptResult(int kind);
    // Coins the result's counters pay into the profile, never more than the kept result still
    // owes (all of them when none is kept any longer).
    static void payResult(int kind, int coins);
    // The result is recorded: what it still owed is paid and it is kept no longer. The caller
    // records what it recorded (the stars, the waypoint) and saves, in one save.
    static void settleResult(int kind);

};

}  // namespace Brivel
