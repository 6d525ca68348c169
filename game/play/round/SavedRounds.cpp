#include "game/play/round/SavedRounds.h"

#include "engine/base/CCLog.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ProfileNotes.h"
#include "game/play/round/OlderRoundFile.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace Brivel {

namespace {

using Kind = RoundRecord::Contents::Kind;

constexpr const char* kSavedRoundLogTag = "saved round";

PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }

bool guideRuns() { return GuideStepManager::sharedGuideStepManager()->isGuideActive(); }

// The round file of a mode; null for the rounds that keep nothing (the versus round and the
// modes no round is made in).
const char* fileOfMode(int mode) {
    if (mode == kVersusMode || mode == kHudOnlyMode || mode == kReservedMode) return nullptr;
    return RoundRecord::fileNameForMode(mode);
}

// The record the profile keeps under the key, decoded for the file it stands for: one that is no
// record of that kind is said, and goes with the next save.
RoundRecord::Contents readNote(const std::string& key, const char* fileName, Kind kind, const char* what) {
    PlayerRecord* record = profile();
    if (record == nullptr) return {};
    const auto entry = record->stringMap.find(key);
    if (entry == record->stringMap.end()) return {};
    RoundRecord::Contents contents = RoundRecord::decode(entry->second, fileName);
    if (contents.kind == kind) return contents;
    const char* why = contents.kind != Kind::None ? "it holds another kind of record" : contents.refusal;
    engine2d::ccLog(engine2d::LogLevel::Warning, kSavedRoundLogTag, "the profile's kept %s of '%s' is refused: %s; it is dropped",
                    what, fileName, why);
    record->stringMap.erase(entry);
    return {};
}

std::optional<PendingResult> readKept(const char* fileName) {
    const RoundRecord::Contents kept = readNote(profilenotes::keptResult(fileName), fileName, Kind::Result, "result");
    if (kept.kind != Kind::Result) return std::nullopt;
    return kept.result;
}

std::optional<SavedRound> readKeptRound(const char* fileName) {
    RoundRecord::Contents kept = readNote(profilenotes::keptRound(fileName), fileName, Kind::Round, "round");
    if (kept.kind != Kind::Round) return std::nullopt;
    return std::move(kept.round);
}

void writeKept(const char* fileName, const PendingResult& result) {
    profile()->stringMap[profilenotes::keptResult(fileName)] = RoundRecord::encode(result);
}

// Pays what the kept result still owed and forgets it; true when one was kept.
bool payOff(const char* fileName) {
    const std::optional<PendingResult> kept = readKept(fileName);
    if (!kept) return false;
    PlayerRecord* record = profile();
    record->stringMap.erase(profilenotes::keptResult(fileName));
    if (kept->coins > 0) record->addCoins(kept->coins);
    return true;
}

bool sameResult(const PendingResult& a, const PendingResult& b) {
    return std::tie(a.kind, a.won, a.coins, a.exp, a.extra) == std::tie(b.kind, b.won, b.coins, b.exp, b.extra);
}

bool sameRound(const SavedRound& a, const SavedRound& b) {
    const auto fields = [](const SavedRound& r) {
        return std::tie(r.targetsFound, r.targetGoal, r.bossClock, r.timeLeft, r.coinsCollected, r.correctFinds,
                        r.wrongTaps, r.slots, r.startTime, r.elapsedSeconds, r.targetsCompleting, r.stageBonusesOwed,
                        r.bombsTapped, r.boxesOpened, r.eyeCell);
    };
    const auto object = [](const SavedObject& o) {
        return std::tie(o.cell, o.width, o.height, o.x, o.y, o.drawnWidth, o.drawnHeight, o.angle, o.mirrored, o.record,
                        o.spent);
    };
    return fields(a) == fields(b) &&
           std::equal(a.objects.begin(), a.objects.end(), b.objects.begin(), b.objects.end(),
                      [&](const SavedObject& x, const SavedObject& y) { return object(x) == object(y); });
}

bool sameRecord(const RoundRecord::Contents& a, const RoundRecord::Contents& b) {
    if (a.kind != b.kind) return false;
    return a.kind == Kind::Result ? sameResult(a.result, b.result) : sameRound(a.round, b.round);
}

// The sealed bytes of what a file held, as the profile keeps and notes them.
std::string encoded(const RoundRecord::Contents& contents) {
    return contents.kind == Kind::Result ? RoundRecord::encode(contents.result)
                                         : RoundRecord::encode(contents.round);
}

// The note names the record moved by its fingerprint: a few bytes, however large the round.
void noteMoved(const char* fileName, const RoundRecord::Contents& older) {
    profile()->stringMap[profilenotes::moved(fileName)] = RoundRecord::fingerprint(older);
}

// The file goes once the profile on disk notes what moved out of it; the note goes with it.
void removeMoved(const char* fileName, bool noteSaved) {
    if (noteSaved && OlderRoundFile::remove(fileName)) profile()->stringMap.erase(profilenotes::moved(fileName));
}

// A moved record's note that held no record: the file's record counts as moved all the same.
constexpr const char* kUnreadMove = "unread";

// Whether a note holds a fingerprint (eight hex digits, a slash and a size of at most 20 digits,
// as any size_t).
bool isFingerprint(const std::string& note) {
    constexpr std::size_t kChecksumDigits = 8;
    constexpr std::size_t kMostSizeDigits = 20;
    if (note.size() <= kChecksumDigits + 1 || note.size() > kChecksumDigits + 1 + kMostSizeDigits ||
        note[kChecksumDigits] != '/') {
        return false;
    }
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return std::all_of(note.begin(), note.begin() + kChecksumDigits, isHex) &&
           std::all_of(note.begin() + kChecksumDigits + 1, note.end(), isDigit);
}

// Whether the record an older version left in the file moved into the profile before: the
// profile notes that very record, by its fingerprint or, as the version before wrote it, whole
// (a note it cannot read was its move: only one record moves out of a file at a time), or, with
// no such note, keeps a record of that kind already, which is the newer one.
bool movedBefore(const char* fileName, const RoundRecord::Contents& older) {
    const auto& entries = profile()->stringMap;
    const auto noted = entries.find(profilenotes::moved(fileName));
    if (noted != entries.end()) {
        if (noted->second == RoundRecord::fingerprint(older)) return true;
        const RoundRecord::Contents moved = RoundRecord::decode(noted->second, fileName);
        if (moved.kind == Kind::None && !isFingerprint(noted->second)) {
            const char* why = noted->second == kUnreadMove ? "it held no record as the profile loaded" : moved.refusal;
            engine2d::ccLog(engine2d::LogLevel::Warning, kSavedRoundLogTag,
                            "the profile's note of the record moved out of '%s' is refused: %s; the file's record "
                            "counts as moved",
                            fileName, why);
            return true;
        }
        if (moved.kind != Kind::None && sameRecord(moved, older)) return true;
    }
    const bool kept = older.kind == Kind::Result ? readKept(fileName).has_value() : readKeptRound(fileName).has_value();
    if (!kept) return false;
    engine2d::ccLog(engine2d::LogLevel::Info, kSavedRoundLogTag, "'%s' holds an older %s while the profile keeps one: it moved before",
                    fileName, older.kind == Kind::Result ? "result" : "round");
    return true;
}

// Reads the notes kept for the rounds as the profile loads: each as the set-up reads it.
class KeptNotes final : public KeptNoteReader {
public:
    Reading read(Note note, const char* fileName, std::string& text) const override {
        if (note == Note::kMoved) return readMoved(fileName, text);
        const Kind kind = note == Note::kRound ? Kind::Round : Kind::Result;
        return RoundRecord::decode(text, fileName).kind == kind ? Reading::kWhole : Reading::kRefused;
    }

private:
    // A note that cannot be read stands for the file's move (movedBefore): it is cut short, never
    // dropped, so the file's record never moves and pays twice.
    static Reading readMoved(const char* fileName, std::string& text) {
        if (isFingerprint(text) || text == kUnreadMove) return Reading::kWhole;
        const RoundRecord::Contents whole = RoundRecord::decode(text, fileName);
        if (whole.kind == Kind::None) {
            text = kUnreadMove;
            return Reading::kBounded;
        }
        text = RoundRecord::fingerprint(whole);  // the same record, named in a few bytes
        return Reading::kWhole;
    }
};

// Moves what the file holds into the profile, once; the file goes once the profile on disk notes
// the move, and the note goes with it. A file that holds no record (refused, said) goes too.
void moveOlderFile(const char* fileName) {
    OlderRoundFile::Found found = OlderRoundFile::read(fileName);
    if (found.contents.kind == Kind::None) {
        if (found.spent) OlderRoundFile::remove(fileName);
        // A note of a move outlives its file when the process ended before the save after its
        // removal: with the file gone, it goes too.
        if (!OlderRoundFile::exists(fileName) && profile() != nullptr) {
            profile()->stringMap.erase(profilenotes::moved(fileName));
        }
        return;
    }
    PlayerRecord* record = profile();
    if (record == nullptr) return;
    bool noteSaved = true;
    if (!movedBefore(fileName, found.contents)) {
        const std::string key = found.contents.kind == Kind::Result ? profilenotes::keptResult(fileName)
                                                                    : profilenotes::keptRound(fileName);
        record->stringMap[key] = encoded(found.contents);
        noteMoved(fileName, found.contents);
        noteSaved = record->save();
    }
    removeMoved(fileName, noteSaved);
}

}  // namespace

bool SavedRounds::keepsRoundOf(int mode) {
    return mode != kBubbleRoundMode && fileOfMode(mode) != nullptr && !guideRuns();
}

bool SavedRounds::keepsResults() { return !guideRuns(); }

bool SavedRounds::keepRound(int mode, const SavedRound& round) {
    if (!keepsRoundOf(mode) || profile() == nullptr) return false;
    const char* fileName = fileOfMode(mode);
    std::string record = RoundRecord::encode(round);
    // Checked by the one reader, with its bounds: what it would refuse at the next set-up is not
    // kept, nor is an earlier round that would resume in its place.
    const RoundRecord::Contents readBack = RoundRecord::decode(record, fileName);
    if (readBack.kind != Kind::Round) {
        engine2d::ccLog(engine2d::LogLevel::Warning, kSavedRoundLogTag,
                        "the running round of '%s' is not kept: %s; its next set-up starts afresh", fileName,
                        readBack.refusal != nullptr ? readBack.refusal : "it reads back as no round");
        dropRound(mode);
        return false;
    }
    profile()->stringMap[profilenotes::keptRound(fileName)] = std::move(record);
    return true;
}

void SavedRounds::dropRound(int mode) {
    const char* fileName = fileOfMode(mode);
    if (fileName != nullptr && profile() != nullptr) profile()->stringMap.erase(profilenotes::keptRound(fileName));
}

bool SavedRounds::isWaiting(int mode) {
    const char* fileName = fileOfMode(mode);
    return fileName != nullptr &&
           (readKept(fileName) || readKeptRound(fileName) || OlderRoundFile::exists(fileName));
}

SavedRounds::Waiting SavedRounds::waitingFor(int mode) {
    const char* fileName = fileOfMode(mode);
    if (fileName == nullptr) return {};
    moveOlderFile(fileName);
    Waiting waiting;
    if (const std::optional<PendingResult> kept = readKept(fileName)) {
        waiting.kind = Waiting::Kind::Result;
        waiting.result = *kept;
        // A round an older version kept beside a result was over: the result reopens in its place.
        dropRound(mode);
    } else if (std::optional<SavedRound> round = readKeptRound(fileName)) {
        waiting.kind = Waiting::Kind::Round;
        waiting.round = std::move(*round);
    }
    return waiting;
}

void SavedRounds::dropWaiting(int mode) {
    const char* fileName = fileOfMode(mode);
    if (fileName == nullptr || profile() == nullptr) return;
    // What an older version left goes too, a result paid as a kept one is, all in the one save.
    const OlderRoundFile::Found found = OlderRoundFile::read(fileName);
    const bool held = found.contents.kind != Kind::None;
    const bool older = held && !movedBefore(fileName, found.contents);
    bool changed = payOff(fileName);
    changed = profile()->stringMap.erase(profilenotes::keptRound(fileName)) != 0 || changed;
    if (older && found.contents.kind == Kind::Result && found.contents.result.coins > 0) {
        profile()->addCoins(found.contents.result.coins);
    }
    // Whatever made the file's record count as moved (a kept record of its kind, paid off just
    // now) may be gone from this save: the save notes the move itself, so a file that outlives
    // it is never paid again.
    if (held) {
        noteMoved(fileName, found.contents);
        changed = true;
    }
    const bool saved = changed && profile()->save();
    if (held) {
        removeMoved(fileName, saved);
    } else if (found.spent) {
        OlderRoundFile::remove(fileName);
    }
}

void SavedRounds::moveOlderFiles() {
    if (profile() == nullptr) return;
    for (const char* fileName : profilenotes::kRoundFiles) moveOlderFile(fileName);
}

const KeptNoteReader& SavedRounds::noteReader() {
    static const KeptNotes reader;
    return reader;
}

bool SavedRounds::isPossible(const PendingResult& result) {
    const char* fileName = RoundRecord::fileNameForKind(result.kind);
    return RoundRecord::decode(RoundRecord::encode(result), fileName).kind == Kind::Result;
}

bool SavedRounds::keepResult(const PendingResult& result) {
    if (!keepsResults() || profile() == nullptr || !isPossible(result)) return false;
    const char* fileName = RoundRecord::fileNameForKind(result.kind);
    // Every set-up of the file reopens what it keeps before a new result can come: one still
    // there is paid rather than lost.
    payOff(fileName);
    writeKept(fileName, result);
    return true;
}

std::optional<PendingResult> SavedRounds::keptResult(int kind) {
    return readKept(RoundRecord::fileNameForKind(kind));
}

void SavedRounds::payResult(int kind, int coins) {
    if (coins <= 0 || profile() == nullptr) return;
    const char* fileName = RoundRecord::fileNameForKind(kind);
    std::optional<PendingResult> kept = readKept(fileName);
    if (!kept) {
        profile()->creditCoins(coins);
        return;
    }
    const int paid = std::min(coins, kept->coins);
    kept->coins -= paid;
    writeKept(fileName, *kept);
    profile()->creditCoins(paid);
}

void SavedRounds::payOffResult(int kind) { payOff(RoundRecord::fileNameForKind(kind)); }

}  // namespace Brivel
