#pragma once

#include <string>

namespace Brivel {

// What the profile's loader asks of the reader of the notes it keeps for the rounds: a round
// file's kept round, kept result and moved record (ProfileNotes.h), which only the rounds' layer
// above the foundation can read. The start-up installs it before the profile's first load
// (PlayerRecord::setKeptNoteReader). Main thread only.
class KeptNoteReader {
public:
    enum class Note { kRound, kResult, kMoved };
    // What becomes of a note as the profile loads.
    enum class Reading {
        kWhole,    // kept, in the form this version writes (one a version before wrote rewritten)
        kBounded,  // rewritten to what such a note may hold, named in the load's line
        kRefused,  // dropped, named in the load's line
    };

    virtual ~KeptNoteReader() = default;
    // Reads the note kept for the round file ("curlv", "edlv"), rewriting it in place when the
    // reading keeps it in another form.
    virtual Reading read(Note note, const char* fileName, std::string& text) const = 0;
};

}  // namespace Brivel
