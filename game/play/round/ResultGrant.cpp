/*
 * Grants a finished round's result to the shared player record and keeps it in the profile,
 * answering a copy that carries the level and experience held before. With no player record the
 * copy comes back unchanged; a result SavedRounds finds impossible comes back with coins and
 * experience zeroed.
 */
#include "game/play/round/ResultGrant.h"

#include "engine/base/CCLog.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/round/SavedRounds.h"

namespace Brivel {

PendingResult grantRoundResult(const PendingResult& result) {
    PendingResult granted = result;
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return granted;
    if (!SavedRounds::isPossible(result)) {
        // No round ends so: its screen shows it and pays nothing.
        engine2d::ccLog(engine2d::LogLevel::Warning, "round", "a %s result no round ends with is granted nothing",
                        resultKindName(result.kind));
        granted.coins = 0;
        granted.exp = 0;
        return granted;
    }
    // Read before addExp, so the screen counts up from them.
    granted.levelBefore = record->level;
    granted.expBefore = record->exp;
    record->addExp(result.exp);
    const bool endless = result.kind == kEndlessResult;
    if (endless) {
        granted.newEndlessBest = record->keepEndlessRecord(result.extra);
        record->noteEndlessResult();
    }
    SavedRounds::keepResult(result);
    record->save();
    if (endless) record->countEndlessResult(result.extra);
    return granted;
}

}  // namespace Brivel
