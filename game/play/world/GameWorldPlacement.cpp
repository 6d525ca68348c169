// Placement of the objects on the grid, the guide-step objects, the refill of a removed
// object's cells, and the round's target goal.

#include "game/play/world/GameWorld.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/BigLevels.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/world/PlacedObject.h"
#include "game/play/world/PlayGuide.h"
#include "game/play/world/PlayfieldHelpers.h"
#include "game/ui/CCApperAction.h"
#include "game/ui/CCScrollLayer.h"

#include <algorithm>
#include <array>

namespace Brivel {

namespace {

// fillEmptyCells is run this many times over the whole grid, so cells left empty by one pass get
// more tries.
constexpr int kPlacementPasses = 6;
// Cells each way within which a record may not repeat; see collectNearbyObjects for the exact
// window.
constexpr int kNeighbourRadius = 20;
// Draws for one cell before it is left empty: every record within reach may already lie nearby.
constexpr int kMaxCellDraws = 64;
// Cells drawn for one guide object before it is given up.
constexpr int kMaxGuideCells = 256;

using GoalTable = std::array<std::array<int, 17>, kBigLevelCount>;

// Objects asked for by a new target, and targets of a story round; row = big level 1-7,
// column = min(level index / 3, 16).
constexpr GoalTable kMinTargetObjects = {{
    {1, 1, 1, 2, 2, 2, 2, 3, 3, 2, 2, 3, 3, 3, 3, 4, 4},
    {3, 2, 3, 3, 3, 3, 4, 4, 5, 5, 4, 5, 5, 5, 5, 5, 5},
    {4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5},
    {3, 3, 3, 4, 4, 4, 4, 5, 4, 5, 4, 5, 4, 5, 3, 4, 5},
    {4, 4, 4, 5, 3, 3, 4, 5, 5, 4, 4, 5, 6, 6, 5, 6, 7},
    {4, 3, 4, 4, 5, 4, 5, 5, 6, 5, 5, 6, 6, 7, 7, 8, 8},
    {4, 3, 4, 4, 5, 4, 5, 5, 6, 5, 5, 6, 6, 7, 7, 8, 8},
}};
// drawTargetCount draws a count between this table's entry and kMinTargetObjects' entry.
constexpr GoalTable kMaxTargetObjects = {{
    {2, 3, 3, 3, 4, 3, 4, 4, 4, 4, 5, 5, 6, 7, 6, 5, 7},
    {4, 4, 4, 5, 4, 5, 5, 6, 6, 7, 7, 7, 7, 6, 7, 7, 8},
    {4, 5, 5, 6, 6, 7, 6, 7, 7, 7, 6, 7, 6, 7, 7, 7, 8},
    {4, 5, 6, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8},
    {4, 5, 6, 6, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9},
    {5, 6, 6, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9},
    {5, 6, 6, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9},
}};
// The story round's goal; getTargetGoal reads it outside the endless, coin, versus and HUD-only
// modes.
constexpr GoalTable kTargetGoals = {{
    {2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 7},
    {3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11},
    {4, 5, 6, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13, 13, 14},
    {5, 6, 7, 7, 8, 9, 10, 10, 11, 11, 12, 12, 13, 14, 15, 16, 17},
    {6, 7, 8, 9, 10, 11, 12, 12, 13, 14, 14, 15, 16, 16, 17, 18, 19},
    {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20},
    {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 16, 17, 17, 18, 18, 19, 20},
}};

// Evaluated at compile time for the static_assert below.
constexpr int largestEntry(const GoalTable& table) {
    int most = 0;
    for (const auto& row : table) {
        for (const int entry : row) most = entry > most ? entry : most;
    }
    return most;
}
static_assert(largestEntry(kMaxTargetObjects) <= GameWorld::kMostObjectsPerTarget,
              "a story target asks for no more objects than an endless one can");

// The profile's table entry: row = big level, column = level index / 3, both kept in range.
int tableEntry(const GoalTable& table) {
    // With no profile the first big level and level 0 are used.
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const int bigLevel = profile != nullptr ? profile->bigLevel : 1;
    const int levelIndex = profile != nullptr ? profile->levelIndex : 0;
    // Both clamps keep the lookup in range: big level 9 reads row 7, and level index 55 gives
    // column 18, clamped to 16.
    const int row = std::clamp(bigLevel, 1, kBigLevelCount) - 1;
    const int column = std::clamp(levelIndex / 3, 0, 16);
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace

void GameWorld::prepareGrid() {
    // One slot per cell, row-major and all empty. The endless mode places no guide objects.
    cellGrid.assign(static_cast<std::size_t>(columns() * rows()), nullptr);
    if (playMode == kEndlessMode) return;

    const bool guide = guideActive();
    const PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    const int levelIndex = profile != nullptr ? profile->levelIndex : 0;
    // In the guide, the field's width in views: a field of 1440 and a view of 480 give 3.
    const float xFactor = guide && viewSize().width > 0.0f ? fieldSize.width / viewSize().width : 1.0f;
    GuideStepManager* manager = GuideStepManager::sharedGuideStepManager();
    // The manager hands the groups out read-only; the round fills their object lists.
    for (const GuideStepGroup& selected : manager->getSelectedSteps()) {
        // Writable so that placeGuideObject can append the placed objects to each step.
        auto& group = const_cast<GuideStepGroup&>(selected);
        // The guide uses big level 1, level 0; any other round uses the group for its theme and
        // level index.
        const bool ours = guide ? group.bigLevel == 1 && group.level == 0
                                : group.bigLevel == theme && group.level == levelIndex;
        if (!ours) continue;
        for (GuideStep& step : group.steps) {
            if (!pointsAtObjects(step.kind)) continue;
            for (int n = 0; n < step.count; ++n) {
                int attempts = 0;
                // Random cells are tried until the object fits; after kMaxGuideCells misses only
                // this copy is skipped, with a warning.
                while (!placeGuideObject(&step, randomGuideCell(columns(), xFactor, rows()))) {
                    if (++attempts == kMaxGuideCells) {
                        engine2d::ccLog(engine2d::LogLevel::Warning, "world", "no room for guide object '%s'",
                                        step.target.c_str());
                        break;
                    }
                }
            }
        }
    }
}

int GameWorld::randomGuideCell(int columnCount, float xFactor, int rowCount) const {
    int column = 0;
    if (guideActive()) {
        // In the guide, columns are drawn from about 80% of the first view: 90 columns with
        // xFactor 3 give 0 to 24. Otherwise from the right half of the field.
        column = randomInt(0, static_cast<int>(static_cast<float>(columnCount) / xFactor * 0.8f));
    } else {
        column = randomInt(columnCount / 2, columnCount);
    }
    const int row = randomInt(0, rowCount);
    // Row-major index, as cellGrid uses.
    return column + columnCount * row;
}

bool GameWorld::placeGuideObject(GuideStep* step, int cell) {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library == nullptr) return false;
    const ObjectInfo* record = nullptr;
    if (step->kind == kTaggedObjectsStep) {
        record = library->pickObjectWithTag(step->target);
    } else if (step->kind == kSpecialObjectStep) {
        // Only a positive object type is looked up; anything else leaves record null and fails.
        const int kind = objectTypeIndex(step->target);
        if (kind > 0) record = library->getObjectInfoChecked(kind);
    }
    // Refused when an object it is kept apart from is already placed.
    if (record == nullptr || holdsObjectKeptApartFrom(record)) return false;
    // Tries size classes from a random one down to the smallest: a draw of 3 with a smallest of 1
    // tries 3, 2, then 1.
    for (int n = randomInt(record->smallestSizeClass, record->largestSizeClass); n >= record->smallestSizeClass; --n) {
        int width = 0;
        int height = 0;
        record->fitToCells(n, width, height);
        // Passing the step adds the object to that step's objects.
        if (placeObjectAt(cell, width, height, record, step)) return true;
    }
    return false;
}

void GameWorld::placeObjects() {
    for (int pass = 0; pass < kPlacementPasses; ++pass) fillEmptyCells();
}

void GameWorld::fillEmptyCells() {
    const int cells = columns() * rows();
    for (int cell = 0; cell < cells; ++cell) {
        // Cells already covered, including those taken by a larger object earlier in the same
        // pass, are skipped.
        if (cellGrid[static_cast<std::size_t>(cell)] != nullptr) continue;
        const ObjectInfo* record = pickObjectForCell(cell);
        if (record == nullptr) continue;
        for (int n = randomInt(record->smallestSizeClass, record->largestSizeClass); n >= record->smallestSizeClass;
             --n) {
            int width = 0;
            int height = 0;
            record->fitToCells(n, width, height);
            if (placeObjectAt(cell, width, height, record, nullptr)) break;
            // A non-square footprint is also tried turned, unless the record is never turned.
            if (width != height && !record->neverTurned && placeObjectAt(cell, height, width, record, nullptr)) break;
        }
    }
}

const ObjectInfo* GameWorld::pickObjectForCell(int cell) {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library == nullptr) return nullptr;
    // The coin level fills with specials and checks neither neighbours nor kept-apart records.
    if (playMode == kCoinLevelMode) return library->pickRandomSpecial();

    const std::set<const ObjectInfo*> neighbours = collectNearbyObjects(cell, kNeighbourRadius);
    const engine2d::CCSize view = viewSize();
    const int column = cell % columns();
    const int row = cell / columns();
    // Whether the cell lies within the first view's columns and rows; the library draw is told so.
    const bool firstScreen = column < static_cast<int>(view.width / static_cast<float>(cellSize)) &&
                             row < static_cast<int>(view.height / static_cast<float>(cellSize));
    for (int draw = 0; draw < kMaxCellDraws; ++draw) {
        const ObjectInfo* record = library->pickObjectAtRandom(firstScreen, false, playMode);
        // Skips records already within reach and records kept apart from a placed one; after
        // kMaxCellDraws misses the cell stays empty.
        if (record != nullptr && neighbours.count(record) == 0 && !holdsObjectKeptApartFrom(record)) return record;
    }
    return nullptr;
}

std::set<const ObjectInfo*> GameWorld::collectNearbyObjects(int cell, int radius) const {
    std::set<const ObjectInfo*> records;
    const int columnCount = columns();
    const int rowCount = rows();
    if (columnCount <= 0) return records;
    const int row = cell / columnCount;
    const int column = cell % columnCount;
    // The window runs from radius below to radius-1 above, cut at the grid's edges: radius 20 at
    // row 5 covers rows 0 to 24.
    for (int r = std::max(0, row - radius); r < std::min(rowCount, row + radius); ++r) {
        for (int c = std::max(0, column - radius); c < std::min(columnCount, column + radius); ++c) {
            if (const PlacedObject* object = cellGrid[static_cast<std::size_t>(c + columnCount * r)]) {
                records.insert(object->record);
            }
        }
    }
    return records;
}

bool GameWorld::holdsObjectKeptApartFrom(const ObjectInfo* record) const {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (library == nullptr || record == nullptr) return false;
    // Compares against every placed object, not only nearby ones.
    for (const ObjectInfo* other : library->keptApartFrom(*record)) {
        for (const PlacedObject* object : placedObjects) {
            if (object->record == other) return true;
        }
    }
    return false;
}

bool GameWorld::placeObjectAt(int cell, int width, int height, const ObjectInfo* record, GuideStep* step) {
    const int columnCount = columns();
    const int rowCount = rows();
    if (record == nullptr || columnCount <= 0 || cell < 0 || width < 1 || height < 1) return false;
    const int column = cell % columnCount;
    const int row = cell / columnCount;
    // The whole footprint must lie inside the grid and, below, on empty cells.
    if (column + width - 1 >= columnCount || row + height - 1 >= rowCount) return false;
    for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c) {
            if (cellGrid[static_cast<std::size_t>(c + columnCount * r)] != nullptr) return false;
        }
    }

    const float size = static_cast<float>(cellSize);
    // Up to 5% of a cell of random offset each way, so objects do not sit on a strict grid.
    const float jitter = size * 0.05f;
    const float dx = randomFloat(-jitter, jitter);
    const float dy = randomFloat(-jitter, jitter);
    const float x = (static_cast<float>(column) + static_cast<float>(width) * 0.5f) * size + dx;
    // The last term centres the field vertically: a view 320 high and a field 300 high add 10.
    const float y = (static_cast<float>(row) + static_cast<float>(height) * 0.5f) * size + dy +
                    (viewSize().height - fieldSize.height) * 0.5f;
    const float scale = randomFloat(0.95f, 1.05f);

    // Flipped in about one in ten placements, when the record allows turning.
    const bool flip = !record->neverTurned && percentChance(10);
    // A flipped square may turn up to 45 degrees; any other object up to 15.
    const float range = width == height && flip ? 45.0f : 15.0f;
    bool turn = false;
    // turn is set when the footprint's shape differs from the record's: a wide footprint for a
    // record that is not wide, or a tall one for a wide record.
    if (width > height) turn = !record->isWide();
    if (width < height) turn = record->isWide();
    const float angle = randomAngle(turn ? 1 : 0, range, flip ? 1 : 0);
    // Mirrored in about three in ten placements; bombs and chests are never mirrored.
    const bool mirror = !record->neverMirrored && record->kind != ObjectInfo::kBomb &&
                        record->kind != ObjectInfo::kBox && percentChance(30);
    // The drawn box is the footprint times the random scale and the record's own size factor.
    const engine2d::CCSize box(static_cast<float>(width) * size * scale * record->sizeFactor,
                               static_cast<float>(height) * size * scale * record->sizeFactor);

    auto* object = new PlacedObject(this, record, engine2d::CCPoint(x, y), box, angle, mirror);
    if (step != nullptr) step->objects.push_back(object);
    insertPlacedObject(object, cell, width, height);

    // Placed once the board is built (a refill): its sprite comes at once.
    if (boardScroll != nullptr) {
        object->createSprite();
        if (object->sprite != nullptr) {
            boardScroll->addChild(object->sprite);
            // A refilled object runs its appear action over 0.3 seconds.
            object->sprite->runAction(CCApperAction::create(0.3f, object, this));
        }
    }
    return true;
}

void GameWorld::insertPlacedObject(PlacedObject* object, int cell, int width, int height) {
    const int columnCount = columns();
    object->cell = cell;
    object->widthCells = width;
    object->heightCells = height;
    const int column = cell % columnCount;
    const int row = cell / columnCount;
    for (int r = row; r < row + height; ++r) {
        // Every covered cell points at the object, so all its cells read as taken.
        for (int c = column; c < column + width; ++c) cellGrid[static_cast<std::size_t>(c + columnCount * r)] = object;
    }
    placedObjects.insert(object);
    // Counts each of the record's first tags for this placement.
    addTagCounts(object->record);
}

void GameWorld::addTagCounts(const ObjectInfo* record) {
    for (const std::string& tag : record->firstTags) tagCounts[tag] += 1;
}

void GameWorld::refillCells(const ObjectInfo* removed, int cell, int width, int height) {
    // The coin level refills nothing.
    if (playMode == kCoinLevelMode) return;
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    const ObjectInfo* replacement = library != nullptr ? library->pickObjectBySize(width, height) : nullptr;
    // With no same-sized replacement, the removed record itself, or a kept-apart one, a full pass
    // of fillEmptyCells runs instead.
    if (replacement == nullptr || replacement == removed || holdsObjectKeptApartFrom(replacement)) {
        fillEmptyCells();
    } else {
        // The result is not checked; if the cells are no longer free, they stay empty.
        placeObjectAt(cell, width, height, replacement, nullptr);
    }
}

int GameWorld::getTargetGoal() const {
    // Endless 65535, coin level 1, versus and HUD-only 30, otherwise the table entry for the
    // profile's level.
    if (playMode == kEndlessMode) return 65535;
    if (playMode == kCoinLevelMode) return 1;
    if (playMode == kVersusMode || playMode == kHudOnlyMode) return 30;
    return tableEntry(kTargetGoals);
}

int GameWorld::mostTargetGoal() const {
    if (playMode == kEndlessMode || playMode == kCoinLevelMode || playMode == kVersusMode || playMode == kHudOnlyMode) {
        return getTargetGoal();
    }
    int most = 0;
    for (const auto& row : kTargetGoals) most = std::max(most, *std::max_element(row.begin(), row.end()));
    // A guided round's most is at least its number of guide steps.
    if (playMode == kGuidedMode) most = std::max(most, GuideStepManager::sharedGuideStepManager()->countSteps());
    return most;
}

int GameWorld::drawTargetCount(int available) const {
    if (playMode == kVersusMode || playMode == kHudOnlyMode) return 1;
    int n = 0;
    if (playMode == kEndlessMode) {
        const int f = correctFinds + 3;
        // Grows with the finds: 17 finds give f=20 and a draw from 5 to min(7,
        // kMostObjectsPerTarget).
        n = randomInt(std::min(f / 5 + 1, 9), std::min(f / 4 + 2, kMostObjectsPerTarget));
    } else {
        n = randomInt(tableEntry(kMinTargetObjects), tableEntry(kMaxTargetObjects));
    }
    // Never more than the objects available.
    return std::min(n, available);
}

}  // namespace Brivel
