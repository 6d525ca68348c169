#pragma once

#include "game/foundation/SoundManager.h"

#include <vector>

namespace Brivel {

struct SoundTableRow {
    SoundId id;
    const char* name;  // the file is "sounds/" + name + ".wav"
};

// The sound table: every effect id the game plays and its file "sounds/<name>.wav", registered
// into the shared sound manager in four groups at start-up (which preloads the files). Each
// group registers once per process; a second call does nothing. Group 1 also sets the music
// volume to 0.4. Id 501, the 3-2-1 count, is not here: its users register it.
void registerSoundTable1();
void registerSoundTable2();
void registerSoundTable3();
void registerSoundTable4();

// Every row of the four groups, in the order they register.
std::vector<SoundTableRow> soundTableRows();

}  // namespace Brivel
