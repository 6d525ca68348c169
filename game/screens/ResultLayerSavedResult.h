#pragma once

namespace Brivel {

// The result screen's share of the round files: the pending result ("edlv" for the endless
// kind, "curlv" for the others) and the saved running rounds a new round replaces.
void saveResultRecord(int kind, bool won, int exp, int coins, int extra);
bool savedResultRecordExists(int kind);
void removeSavedResultRecord(int kind);
// Deletes the saved running round of the play mode, if there is one.
void removeSavedRoundOfMode(int mode);

}  // namespace Brivel
