#include "game/foundation/ProfileNotes.h"

#include "game/foundation/UserDefaultKeys.h"

#include <algorithm>

namespace Brivel::profilenotes {
namespace {

// Each row beside the writer of its note.
std::vector<Note> makeTable() {
    std::vector<Note> rows = {
        {kLevelUpsOwed, NoteForm::kLevelUps},  // PlayerRecord::addExp, payLevelUp
        {kEndlessCount, NoteForm::kCount},         // PlayerRecord::noteEndlessResult
        {kRebornBonusOwed, NoteForm::kOne},        // PlayerRecord::grantRebornBonus
        {kGuideGift, NoteForm::kGuideStep},        // PlayerRecord::payGuideGift
    };
    // PlayerRecord::countOnSave, resetOnSave
    for (const char* counter : kCountersNotedInProfile) rows.emplace_back(count(counter), NoteForm::kCount);
    rows.emplace_back(kNextRoundBuffs, NoteForm::kBuffs);  // NextGameBuffs, as a buff changes
    // The reward prompts' giveCoinsOnce
    for (const char* flag : kFlagsGivenInProfile) rows.emplace_back(given(flag), NoteForm::kGiven);
    // SavedRounds: keepRound, a result kept, an older file's move
    for (const char* file : kRoundFiles) {
        rows.emplace_back(keptRound(file), NoteForm::kKeptRound, file);
        rows.emplace_back(keptResult(file), NoteForm::kKeptResult, file);
        rows.emplace_back(moved(file), NoteForm::kMoved, file);
    }
    return rows;
}

}  // namespace

const std::vector<Note>& noteTable() {
    static const std::vector<Note> table = makeTable();
    return table;
}

const Note* findNote(std::string_view key) {
    const std::vector<Note>& table = noteTable();
    const auto row = std::find_if(table.begin(), table.end(), [key](const Note& note) { return note.key == key; });
    return row != table.end() ? &*row : nullptr;
}

}  // namespace Brivel::profilenotes
