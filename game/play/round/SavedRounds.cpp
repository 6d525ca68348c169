#include "game/play/round/SavedRounds.h"

#include "engine/base/CCLog.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace Brivel {

namespace {

using Kind = SavedRoundFile::Contents::Kind;

PlayerRecord* profile() { return PlayerRecord::sharedPlayerRecord(); }

bool guideRuns() { return GuideStepManager::sharedGuideStepManager()->isGuideActive(); }

// The round file of a mode; null for the rounds that keep nothing (the versus round and the
// modes no round is made in).
const char* fileOfMode(int mode) {
    if (mode == kVersusMode || mode == kHudOnlyMode || mode == kReservedMode) return nullptr;
    return SavedRoundFile::fileNameForMode(mode);
}

// Where the profile keeps the result of a file: the record the file would hold, under its name.
std::string keptKeyOf(const char* fileName) { return std::string("result ") + fileName; }
// Where the profile notes the record of an older version's result that moved out of the file.
std::string movedKeyOf(const char* fileName) { return std::string("moved ") + fileName; }

std::optional<PendingResult> readKept(const char* fileName) {
    PlayerRecord* record = profile();
    if (record == nullptr) return std::nullopt;
    const auto entry = record->stringMap.find(keptKeyOf(fileName));
    if (entry == record->stringMap.end()) return std::nullopt;
    const SavedRoundFile::Contents contents = SavedRoundFile::decode(entry->second, fileName);
    if (contents.kind == Kind::Result) return contents.result;
    const char* why = contents.kind == Kind::Round ? "it holds a running round" : contents.refusal;
    engine2d::ccLog(engine2d::LogLevel::Warning, "saved round", "the profile's kept result of '%s' is refused: %s; it is dropped",
                    fileName, why);
    // Said why: the entry goes with the next save.
    record->stringMap.erase(entry);
    return std::nullopt;
}

void writeKept(const char* fileName, const PendingResult& result) {
    profile()->stringMap[keptKeyOf(fileName)] = SavedRoundFile::encode(result);
}

// Pays what the kept result still owed and forgets it; true when one was kept.
bool settle(const char* fileName) {
    const std::optional<PendingResult> kept = readKept(fileName);
    if (!kept) return false;
    PlayerRecord* record = profile();
    record->stringMap.erase(keptKeyOf(fileName));
    if (kept->coins > 0) record->addCoins(kept->coins);
    return true;
}

bool sameResult(const PendingResult& a, const PendingResult& b) {
    return std::tie(a.kind, a.won, a.coins, a.exp, a.extra) == std::tie(b.kind, b.won, b.coins, b.exp, b.extra);
}

// A result an older version left in a round file (this one keeps results in the profile), or
// nothing when the file holds none.
std::optional<PendingResult> olderResultOf(const SavedRoundFile::Found& found) {
    if (found.contents.kind != Kind::Result) return std::nullopt;
    return found.contents.result;
}

// Such a result moves into the profile once. The profile notes the result that moved, saved with
// the move, so the file, should it outlive the move (a kill before its removal, a removal that
// failed), is never paid again. Before such notes, a result kept already had moved out of it.
bool movedBefore(const char* fileName, const PendingResult& older) {
    const auto& entries = profile()->stringMap;
    const auto noted = entries.find(movedKeyOf(fileName));
    if (noted != entries.end()) {
        const SavedRoundFile::Contents moved = SavedRoundFile::decode(noted->second, fileName);
        if (moved.kind == Kind::Result && sameResult(moved.result, older)) return true;
        // Only one result ever moves out of a file: a note the profile cannot read was its move.
        if (moved.kind != Kind::Result) {
            engine2d::ccLog(engine2d::LogLevel::Warning, "saved round",
                            "the profile's note of the result moved out of '%s' is refused: %s; the file's result "
                            "counts as moved",
                            fileName, moved.refusal != nullptr ? moved.refusal : "it holds a running round");
            return true;
        }
    }
    if (!readKept(fileName)) return false;
    engine2d::ccLog(engine2d::LogLevel::Info, "saved round",
                    "'%s' holds an older result while the profile keeps one: the file's result moved before", fileName);
    return true;
}

void noteMoved(const char* fileName, const PendingResult& older) {
    profile()->stringMap[movedKeyOf(fileName)] = SavedRoundFile::encode(older);
}

// The file goes once the profile on disk notes what moved out of it; the note goes with it.
void removeMoved(const char* fileName, bool noteSaved) {
    if (noteSaved && SavedRoundFile::remove(fileName)) profile()->stringMap.erase(movedKeyOf(fileName));
}

// Reads the file, which goes once it is spent: a running round as it is read, a result an older
// version left there once it has moved into the profile, its move saved.
SavedRoundFile::Contents takeFile(const char* fileName) {
    SavedRoundFile::Found found = SavedRoundFile::read(fileName);
    const std::optional<PendingResult> older = olderResultOf(found);
    if (!older) {
        if (found.spent) SavedRoundFile::remove(fileName);
        return std::move(found.contents);
    }
    if (profile() == nullptr) return {};
    bool noteSaved = true;
    if (!movedBefore(fileName, *older)) {
        writeKept(fileName, *older);
        noteMoved(fileName, *older);
        noteSaved = profile()->save();
    }
    removeMoved(fileName, noteSaved);
    return {};
}

}  // namespace

bool SavedRounds::keepsRoundOf(int mode) {
    return mode != kBubbleRoundMode && fileOfMode(mode) != nullptr && !guideRuns();
}

bool SavedRounds::keepsResults() { return !guideRuns(); }

bool SavedRounds::keepRound(int mode, const SavedRound& round) {
    return keepsRoundOf(mode) && SavedRoundFile::write(fileOfMode(mode), SavedRoundFile::encode(round));
}

void SavedRounds::dropRound(int mode) {
    if (const char* fileName = fileOfMode(mode)) takeFile(fileName);
}

bool SavedRounds::holdsRunningRound(int mode) {
    const char* fileName = fileOfMode(mode);
    return fileName != nullptr && SavedRoundFile::exists(fileName);
}

bool SavedRounds::isWaiting(int mode) {
    const char* fileName = fileOfMode(mode);
    return fileName != nullptr && (readKept(fileName) || SavedRoundFile::exists(fileName));
}

SavedRounds::Waiting SavedRounds::take(int mode) {
    const char* fileName = fileOfMode(mode);
    if (fileName == nullptr) return {};
    Waiting waiting = takeFile(fileName);
    if (const std::optional<PendingResult> kept = readKept(fileName)) {
        waiting.kind = Waiting::Kind::Result;
        waiting.result = *kept;
    }
    return waiting;
}

void SavedRounds::dropWaiting(int mode) {
    const char* fileName = fileOfMode(mode);
    if (fileName == nullptr || profile() == nullptr) return;
    const SavedRoundFile::Found found = SavedRoundFile::read(fileName);
    const std::optional<PendingResult> older = olderResultOf(found);
    // An older version's result is settled as a kept one is, with no move of its own to save.
    const bool payOlder = older && !movedBefore(fileName, *older);
    bool paid = settle(fileName);
    if (payOlder) {
        if (older->coins > 0) profile()->addCoins(older->coins);
        noteMoved(fileName, *older);
        paid = true;
    }
    const bool saved = paid && profile()->save();
    if (older) {
        removeMoved(fileName, saved || !payOlder);
    } else if (found.spent) {
        SavedRoundFile::remove(fileName);
    }
}

bool SavedRounds::isPossible(const PendingResult& result) {
    const char* fileName = SavedRoundFile::fileNameForKind(result.kind);
    return SavedRoundFile::decode(SavedRoundFile::encode(result), fileName).kind == Kind::Result;
}

bool SavedRounds::keepResult(const PendingResult& result) {
    if (!keepsResults() || profile() == nullptr || !isPossible(result)) return false;
    const char* fileName = SavedRoundFile::fileNameForKind(result.kind);
    const std::string record = SavedRoundFile::encode(result);
    // Every set-up of the file reopens what it keeps before a new result can come: one still
    // there is paid rather than lost.
    settle(fileName);
    profile()->stringMap[keptKeyOf(fileName)] = record;
    return true;
}

std::optional<PendingResult> SavedRounds::keptResult(int kind) {
    return readKept(SavedRoundFile::fileNameForKind(kind));
}

void SavedRounds::payResult(int kind, int coins) {
    if (coins <= 0 || profile() == nullptr) return;
    const char* fileName = SavedRoundFile::fileNameForKind(kind);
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

void SavedRounds::settleResult(int kind) { settle(SavedRoundFile::fileNameForKind(kind)); }


}  // namespace Brivel
