#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brivel::profilenotes {

// The keys of the profile's string map: each notes what is paid, owed or kept across a kill, in
// the save that pays it. Their one table is noteTable(): a profile read with a note under any
// other key loses it.

inline constexpr const char* kLevelUpsOwed = "levelups owed";          // level-up screens owed, a count
inline constexpr const char* kRebornBonusOwed = "reborn bonus owed";   // "1": the next story round's seconds
inline constexpr const char* kGuideGift = "guide gift";                // the guide step whose gift was given
inline constexpr const char* kEndlessCount = "endless results counted";  // the count the user default owes
inline constexpr const char* kNextRoundBuffs = "next round buffs";     // the buffs' counters

// The round files: "curlv" for every mode but the endless one, "edlv" for that one.
inline constexpr const char* kRoundFile = "curlv";
inline constexpr const char* kEndlessRoundFile = "edlv";
inline constexpr const char* kRoundFiles[] = {kRoundFile, kEndlessRoundFile};

// A round file's name after these: what waits for the next round of its modes, and the note of a
// record an older version's file held that moved into the profile.
inline std::string keptResult(const char* fileName) { return std::string("result ") + fileName; }
inline std::string keptRound(const char* fileName) { return std::string("round ") + fileName; }
inline std::string moved(const char* fileName) { return std::string("moved ") + fileName; }

// A user-default counter's value as of this profile (PlayerRecord::countOnSave), its key after it.
inline constexpr const char* kCountPrefix = "count ";
inline std::string count(const char* userDefaultKey) { return kCountPrefix + std::string(userDefaultKey); }

// A reward paid once by a user-default flag (kFlagsGivenInProfile), its key after it: "1".
inline std::string given(const char* flagKey) { return std::string("given ") + flagKey; }

// The form a note's writer gives it, which the profile's load brings the note to, or drops it for.
enum class NoteForm {
    kLevelUps,      // a count from 1 to the levels gained, as the game prints it
    kOne,           // "1"; a note holding anything else goes
    kGuideStep,     // the profile's own guide step; a note holding another goes
    kCount,         // a count, as the game prints it
    kBuffs,         // the buffs' counters as NextGameBuffs::format lists them, not all 0
    kGiven,         // "1"; a note holding anything else is read as "1": the reward is not paid again
    // Kept for the rounds: read by their reader (KeptNoteReader), which bounds each, and outside
    // the budget beside them (PlayerRecordFile::kMostBytesBesideKeptRounds).
    kKeptRound,
    kKeptResult,
    kMoved,
};

// A row of the notes' table: a key the game writes, in this version or one before, and its form.
struct Note {
    Note(std::string noteKey, NoteForm noteForm, const char* noteRoundFile = nullptr)
        : key(std::move(noteKey)), form(noteForm), roundFile(noteRoundFile) {}

    std::string key;
    NoteForm form;
    const char* roundFile;  // the round file a note kept for the rounds stands for; null for others

    bool keptForRounds() const {
        return form == NoteForm::kKeptRound || form == NoteForm::kKeptResult || form == NoteForm::kMoved;
    }
};

// The one table of the notes: each key the game writes with its form, in the order the load
// reads them.
const std::vector<Note>& noteTable();
// The row of the key; null for a key the game never writes.
const Note* findNote(std::string_view key);

}  // namespace Brivel::profilenotes
