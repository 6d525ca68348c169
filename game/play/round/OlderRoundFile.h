#pragma once

#include "game/play/round/RoundRecord.h"

#include <cstddef>
#include <string>

namespace Brivel {

// The round files an older version wrote, "curlv" and "edlv", each holding one record: read whole,
// once, to move what they hold into the profile (SavedRounds), and removed once that is saved.
class OlderRoundFile {
public:
    // The file's path in the Documents directory (empty when it cannot be made).
    static std::string pathOf(const char* fileName);

    // What reading a file found.
    struct Found {
        RoundRecord::Contents contents;  // None when there was no file or it was refused
        // Read, whatever it held, or a plain file too large to hold a record: nothing to keep.
        // One that could not be read, or is no plain file, is not spent.
        bool spent = false;
    };

    // Reads the file whole and decodes it, leaving it where it is: its reader removes it once it
    // is spent (SavedRounds).
    static Found read(const char* fileName);
    static bool exists(const char* fileName);
    // False when the file is still there; a missing file is no error.
    static bool remove(const char* fileName);
};

}  // namespace Brivel
