// The running round kept in the profile as it stands, and what the next set-up of the mode finds:
// the round restored with what it still owed, or a kept result shown again (SavedRounds keeps
// both).

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayModes.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/items/EyePicObjUpEffect.h"
#include "game/play/round/RoundRecord.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Brivel {

namespace {

// Whether every saved block lies on a grid of that many columns and rows, none over another.
bool blocksFitTheGrid(const std::vector<SavedObject>& objects, int columns, int rows) {
    if (columns < 1 || rows < 1) return false;
    std::vector<bool> covered(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
    for (const SavedObject& object : objects) {
        const int column = object.cell % columns;
        const int row = object.cell / columns;
        // Written as subtractions: a block's size is never added to a position.
        if (row >= rows || object.width > columns - column || object.height > rows - row) return false;
        for (int y = row; y < row + object.height; ++y) {
            for (int x = column; x < column + object.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(columns) * y;
                if (covered[at]) return false;
                covered[at] = true;
            }
        }
    }
    return true;
}

constexpr int kSlots = 3;

// The kept round goes: the round starts afresh, and its first save keeps the new one.
void refuseSavedRound(int mode, const char* why) {
    engine2d::ccLog(engine2d::LogLevel::Warning, "saved round", "the kept round of '%s' is refused: %s; the round starts afresh",
                    RoundRecord::fileNameForMode(mode), why);
    SavedRounds::dropRound(mode);
}

}  // namespace

void GameWorld::saveRound() {
    if (!SavedRounds::keepsRoundOf(playMode)) return;
    // Only a round that is set up and neither over nor left: an ended one would be ended (and
    // paid) again, a left one was kept or dropped as it was left.
    if (!roundIsKept(roundState) || targetGoal < 1) return;
    SavedRound round;
    round.state = roundState;
    round.targetsFound = targetsFound;
    // A find pays as it is tapped and counts once its object has vanished: the targets its tap
    // completed are kept apart, and count as the round resumes.
    round.targetsCompleting = targetsCompletedNow;
    round.targetGoal = targetGoal;
    for (const PlacedObject* object : placedObjects) {
        SavedObject saved;
        saved.cell = object->cell;
        saved.width = object->widthCells;
        saved.height = object->heightCells;
        const engine2d::CCPoint at = object->sprite ? object->sprite->getPosition() : object->home;
        saved.x = at.x;
        saved.y = at.y;
        saved.drawnWidth = object->fittedSize.width;
        saved.drawnHeight = object->fittedSize.height;
        saved.angle = object->rotation;
        saved.mirrored = object->mirrored;
        saved.record = object->record ? object->record->position : -1;
        saved.spent = object->isSpent();
        round.objects.push_back(saved);
    }
    round.bossClock = bossClock;
    // A clock run out is kept at zero, and resumes run out.
    round.timeLeft = roundState == kRoundRunOut ? 0.0f : std::max(0.0f, timeLeft);
    round.coinsCollected = coinsCollected;
    round.correctFinds = correctFinds;
    round.wrongTaps = wrongTaps;
    for (const TargetSlot& slot : targetSlots) round.slots.emplace_back(slot.tag, slot.count);
    round.startTime = std::max(0.0f, startTime);
    round.elapsedSeconds = std::max(0.0f, elapsedSeconds);
    round.stageBonusesOwed = stageBonusesOwed;
    round.bombsTapped = bombsTapped;
    round.boxesOpened = boxesOpened;
    const PlacedObject* eyeObject = eyeHighlight != nullptr ? eyeHighlight->getTarget() : nullptr;
    round.eyeCell = eyeObject != nullptr && !eyeObject->isSpent() ? eyeObject->cell : -1;
    SavedRounds::keepRound(playMode, round);
}

bool GameWorld::loadSavedRound() {
    cellGrid.assign(static_cast<std::size_t>(std::max(0, columns() * rows())), nullptr);
    const SavedRounds::Waiting waiting = SavedRounds::waitingFor(playMode);
    // Without a record the set-up goes on in the state it is in.
    if (waiting.kind == SavedRounds::Waiting::Kind::None) return false;
    if (waiting.kind == SavedRounds::Waiting::Kind::Result) {
        engine2d::ccLog(engine2d::LogLevel::Info, "round", "the kept %s result reopens",
                        resultKindName(waiting.result.kind));
        if (!take(RoundMove::kReopenResult)) return false;
        PlayerRecord::sharedPlayerRecord()->setResultRestored(true);
        gotoResult(waiting.result);
        return true;
    }

    // Every record the file names must be in the library and every block must fit before
    // anything is placed: the round is restored whole or not at all.
    const SavedRound& round = waiting.round;
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    const bool recordsKnown = library && std::all_of(round.objects.begin(), round.objects.end(), [&](const SavedObject& object) {
                                  return library->getObjectInfo(object.record) != nullptr;
                              });
    if (!recordsKnown) {
        refuseSavedRound(playMode, "it names objects this game does not have");
        return false;
    }
    if (!blocksFitTheGrid(round.objects, columns(), rows())) {
        refuseSavedRound(playMode, "its objects do not fit the board");
        return false;
    }
    if (const char* why = beyondWhatTheRoundHolds(round)) {
        refuseSavedRound(playMode, why);
        return false;
    }

    targetsFound = round.targetsFound;
    targetGoal = round.targetGoal;
    std::set<int> packs;
    for (const SavedObject& object : round.objects) {
        restoreObject(object.cell, object.width, object.height, engine2d::CCPoint(object.x, object.y),
                      engine2d::CCSize(object.drawnWidth, object.drawnHeight), object.angle, object.mirrored,
                      object.record);
        // Paid for and on its way off the board: it goes as the round resumes, kept spent until then.
        if (PlacedObject* placed = cellGrid[static_cast<std::size_t>(object.cell)]; object.spent && placed != nullptr) {
            placed->phase = ObjectPhase::kVanishing;
        }
        const ObjectInfo* record = library->getObjectInfo(object.record);
        const bool special = record->kind >= 1 && record->kind <= 6 && record->kind != 5;
        if (!special && !containsValue(library->themePacks(), record->packIndex)) packs.insert(record->packIndex);
    }
    ObjectLibrary::sharedLibrary()->setActivePacks(std::vector<int>(packs.begin(), packs.end()));
    bossClock = round.bossClock;
    timeLeft = round.timeLeft;
    coinsCollected = round.coinsCollected;
    correctFinds = round.correctFinds;
    objectsFound = round.correctFinds;  // each correct find is an object found: an endless result counts them
    wrongTaps = round.wrongTaps;
    // An older version kept clocks of any length: they resume within the bound.
    boundClock();
    startTime = std::min(round.startTime, kMostClockSeconds);
    if (hud != nullptr) hud->setRoundStartTime(startTime);
    elapsedSeconds = round.elapsedSeconds;
    targetsCompletedNow = round.targetsCompleting;
    stageBonusesOwed = round.stageBonusesOwed;
    bombsTapped = round.bombsTapped;
    boxesOpened = round.boxesOpened;
    restoredEyeCell = round.eyeCell;
    int lostTargets = 0;
    for (std::size_t slot = 0; slot < round.slots.size(); ++slot) {
        const auto& [tag, count] = round.slots[slot];
        // A target no object on the board carries (a name an older version gave) could never be
        // found: the board asks for another in its place.
        const bool findable = count < 1 || tagCounts.count(tag) != 0;
        if (!findable) ++lostTargets;
        setTargetSlot(static_cast<int>(slot), findable ? tag : std::string(), findable ? count : 0);
        if (findable && count > 0) refreshBoardHud(false, 0);
    }
    if (lostTargets > 0) refillTargetBoard(0, lostTargets);
    return true;
}

const char* GameWorld::beyondWhatTheRoundHolds(const SavedRound& round) const {
    if (round.targetGoal > mostTargetGoal()) return "its goal is beyond any round of its mode";
    if (round.targetsCompleting > kSlots) return "more targets are completing than the board shows";
    // A stage clear owes its bonus a moment after targets were found; the endless round and the
    // coin level owe none.
    const bool owesBonuses = playMode != kEndlessMode && playMode != kCoinLevelMode;
    if (round.stageBonusesOwed > (owesBonuses ? round.targetsFound + round.targetsCompleting : 0)) {
        return "it owes more stage bonuses than it cleared stages";
    }
    const long long mostFinds = (static_cast<long long>(round.targetsFound) + round.targetsCompleting + kSlots) *
                                kMostObjectsPerTarget;
    if (round.correctFinds > mostFinds) return "it found more objects than its targets asked for";
    // The coin level's board is never refilled: it collects at most what it was laid with.
    if (playMode == kCoinLevelMode && round.coinsCollected > columns() * rows()) {
        return "it collected more coins than its board held";
    }
    return nullptr;
}

void GameWorld::dressRestoredBoard() {
    for (PlacedObject* object : placedObjects) {
        if (object->isSpent() && object->sprite != nullptr) object->sprite->setVisible(false);
    }
    const int cell = std::exchange(restoredEyeCell, -1);
    if (cell < 0 || cell >= static_cast<int>(cellGrid.size())) return;
    PlacedObject* target = cellGrid[static_cast<std::size_t>(cell)];
    if (target == nullptr || target->cell != cell) return;
    scrollToObject(target);
    highlightWithEye(target);
}

void GameWorld::resumeRestoredRound() {
    // A round kept with its clock at zero resumes run out: nothing it owed is paid until it ends.
    if (timeLeft <= 0.0f) runOutClock();
    // The bonuses of the clears before the round was kept, then what the ends of the animations
    // still running would have done: the spent objects go, their cells refilled, and the targets
    // their finds completed count (a clear may come of it, and its bonus a moment later).
    if (countsPlay()) payStageBonusesOwed();
    std::vector<PlacedObject*> spent;
    for (PlacedObject* object : placedObjects) {
        if (object->isSpent()) spent.push_back(object);
    }
    for (PlacedObject* object : spent) {
        if (holdsObject(object)) removeObject(object);
    }
    if (countsPlay() && targetsCompletedNow > 0) {
        targetsFound += targetsCompletedNow;
        progressChanged = true;
        checkRoundProgress();
    }
}

bool GameWorld::resumeReachesGoal() const {
    return timeLeft > 0.0f && targetsCompletedNow > 0 && targetsFound + targetsCompletedNow >= targetGoal;
}

bool GameWorld::quitKeepingRound() {
    if (!allows(RoundMove::kQuitKeeping)) return false;
    // Its clock goes on as the round resumes: the bonuses' seconds are kept with it.
    settleStageBonuses();
    leave();
    // Kept as it stands, then left: no later save keeps it again, nor drops it.
    saveRound();
    return take(RoundMove::kQuitKeeping);
}

bool GameWorld::quitForRestart() {
    if (!take(RoundMove::kQuitForRestart)) return false;
    settleStageBonuses();
    leave();
    SavedRounds::dropRound(playMode);
    return true;
}

void GameWorld::leave() {
    unscheduleAllSelectors();
    stopAllActions();
}

void GameWorld::restoreObject(int cell, int width, int height, const engine2d::CCPoint& position,
                              const engine2d::CCSize& box, float angle, bool mirrored, int recordPosition) {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    const ObjectInfo* record = library ? library->getObjectInfo(recordPosition) : nullptr;
    const int columnCount = columns();
    const int rowCount = rows();
    if (!record || cell < 0 || width < 1 || height < 1 || columnCount < 1) return;
    const int column = cell % columnCount;
    const int row = cell / columnCount;
    if (row >= rowCount || width > columnCount - column || height > rowCount - row) return;
    for (int y = row; y < row + height; ++y) {
        for (int x = column; x < column + width; ++x) {
            if (cellGrid[static_cast<std::size_t>(x + columnCount * y)]) return;
        }
    }
    auto* object = new PlacedObject(this, record, position, box, angle, mirrored);
    object->cell = cell;
    object->widthCells = width;
    object->heightCells = height;
    for (int y = row; y < row + height; ++y) {
        for (int x = column; x < column + width; ++x) cellGrid[static_cast<std::size_t>(x + columnCount * y)] = object;
    }
    placedObjects.insert(object);
    for (const std::string& tag : record->firstTags) ++tagCounts[tag];
}

}  // namespace Brivel
