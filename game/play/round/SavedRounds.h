#pragma once

#include "game/foundation/KeptNoteReader.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundRecord.h"

#include <optional>

namespace Brivel {

// What waits for the next round of a mode, and the one place that keeps, finds and drops it: a
// running round or a finished result, each kept in the profile under the name of its mode's
// round file ("curlv" for every mode but the endless one, "edlv"), so that every save of the
// profile holds it with what it paid, and a kill at any moment finds both or neither.
//
// A running round is kept from the save that writes it (every save of the profile brings the
// current round in first, GameHooks::keepRunningRound) until its end keeps its result in its
// place, its level starts again or a new story drops it; the set-up that resumes it leaves it
// kept, since the round goes on from it. A result is kept from the moment its round ends and
// grants its experience (grantRoundResult, which saves the profile) until its screen's continue
// records the win, or a new story, a retry or another endless round pays it off. The coins of a
// kept result reach the profile only from here: as its counters pay them (payResult) and, for
// what they had not paid, as it is paid off.
//
// Records an older version kept in the round files move into the profile once, at start-up and
// whenever a mode's set-up looks: the profile notes the record that moved, saved with the move,
// and the file goes only once that save is made, so a file that outlives its move is never taken
// again. Main thread only.
class SavedRounds {
public:
    // What a round's set-up finds: a running round, a result or nothing, as the profile keeps them.
    using Waiting = RoundRecord::Contents;

    // A world of the mode keeps its running round: every single-player world (not the versus
    // round, the bubble round, nor the unused modes), and none while the tutorial guide runs.
    static bool keepsRoundOf(int mode);
    // Results are kept, but none while the tutorial guide runs: the tutorial's is paid at once.
    static bool keepsResults();

    // Writes the mode's running round into the profile, in memory; false when the mode keeps
    // none, or when the round's record would not read back (said, and the mode's kept round
    // dropped: its next set-up starts afresh). The caller saves.
    static bool keepRound(int mode, const SavedRound& round);
    // The round is over (its result kept in its place) or its level starts again: the mode's
    // running round goes from the profile, in memory; a kept result stays. The caller saves.
    static void dropRound(int mode);

    // Whether something waits for the mode's next round (big-level select's continue).
    static bool isWaiting(int mode);
    // The set-up of a round of the mode: the kept result, else the running round, else nothing.
    // Both stay kept.
    static Waiting waitingFor(int mode);
    // A new story, the caller's run restarted: what waits for the mode goes. A kept result is
    // paid off, and the profile saved with what it paid and the restarted run, in one save; a
    // record an older version's file holds is paid in it too, unless it moved in before, and
    // noted as moved whichever it was, so the file, removed once that save is made, never pays
    // again.
    static void dropWaiting(int mode);
    // The records an older version left in the round files move into the profile (see above).
    static void moveOlderFiles();
    // The reader the profile's loader hands the notes kept for the rounds (KeptNoteReader): a
    // kept round or result is read as a set-up reads it, and one it would refuse goes. A moved
    // record's note is kept as its fingerprint (the version before noted the record whole), and
    // one that holds no record is cut to a short note that still counts as the file's move.
    static const KeptNoteReader& noteReader();

    // Results. A result a round can end with: one its record reads back whole (stars 1 to 3,
    // amounts within range, kept under its own kind's name ...).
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
    static void payOffResult(int kind);
};

}  // namespace Brivel
