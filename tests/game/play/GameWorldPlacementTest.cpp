/*
 * Tests how GameWorld places, refills and removes objects on its grid of cells. The fixture's
 * expectConsistentGrid checks that placedObjects and cellGrid agree, and countTags recounts the
 * tags to compare with world->tagCounts. The tests start worlds through WorldStage. Several of
 * them empty the field after switching playMode to kCoinLevelMode, so that removals are not
 * refilled. Two tests swap the shared GuideStepManager's groups and put the saved groups back at
 * the end, and one loads new special-packs text into the shared ObjectLibrary.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/play/hud/GameFrame.h"
#include "game/ui/LabelTTF16Bit.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using Brivel::GameWorld;
using Brivel::kCoinLevelMode;
using Brivel::kEndlessMode;
using Brivel::kGuidedMode;
using Brivel::kRoundPlaying;
using Brivel::kStoryMode;
using Brivel::ObjectInfo;
using Brivel::ObjectLibrary;
using Brivel::PlacedObject;

namespace {

class GameWorldPlacementTest : public playtest::WorldStage {
protected:
    // The cells of each object's block, checked against the grid.
    void expectConsistentGrid() const {
        // Cells are flat indices, cell = column + columns * row. With 100 columns, cell 205 is
        // column 5 of row 2.
        const int columns = world->columns();
        std::size_t covered = 0;
        for (PlacedObject* object : world->placedObjects) {
            const int column = object->cell % columns;
            const int row = object->cell / columns;
            // A failed ASSERT here returns only from this void helper, not from the calling test,
            // so later checks in the test still run.
            ASSERT_LE(column + object->widthCells, columns);
            ASSERT_LE(row + object->heightCells, world->rows());
            for (int r = row; r < row + object->heightCells; ++r) {
                for (int c = column; c < column + object->widthCells; ++c) {
                    // Every cell of the block must point back at the object that covers it.
                    EXPECT_EQ(world->cellGrid[static_cast<std::size_t>(c + columns * r)], object);
                    ++covered;
                }
            }
        }
        // Each covered cell was matched to its object above, so equal totals mean the grid holds
        // no entry that no block accounts for.
        std::size_t pointing = 0;
        for (PlacedObject* entry : world->cellGrid) pointing += entry != nullptr ? 1 : 0;
        EXPECT_EQ(covered, pointing);  // no cell points at an object that does not cover it
    }
    // Tallies each placed object's firstTags from scratch, to compare with the counts the world
    // keeps as objects come and go.
    std::map<std::string, int> countTags() const {
        std::map<std::string, int> counts;
        for (PlacedObject* object : world->placedObjects) {
            for (const std::string& tag : object->record->firstTags) counts[tag] += 1;
        }
        return counts;
    }
};

TEST_F(GameWorldPlacementTest, FillsTheStripFromTheRoundsPacksWithoutLookAlikesNearby) {
    // Stops the test if no world could be started with these arguments.
    ASSERT_TRUE(startWorld(kStoryMode, 2, 11) != nullptr);
    expectConsistentGrid();
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    std::size_t covered = 0;
    for (PlacedObject* entry : world->cellGrid) covered += entry != nullptr ? 1 : 0;
    // Gaps of one cell stay where no block fits.
    EXPECT_GT(static_cast<double>(covered) / static_cast<double>(world->cellGrid.size()), 0.8);
    // Map equality also compares keys, so a tag the world still lists with a count of zero would
    // differ, since countTags never creates such an entry.
    EXPECT_EQ(world->tagCounts, countTags());

    const int columns = world->columns();
    // Copied into a vector so that pairs can be visited by index, each unordered pair once.
    std::vector<PlacedObject*> objects(world->placedObjects.begin(), world->placedObjects.end());
    for (PlacedObject* object : objects) {
        // The time bonus comes from the specials' draw alone: the pack rules never allow it.
        EXPECT_TRUE(library->isObjectAllowed(*object->record) || object->record->kind == ObjectInfo::kTimeBonus)
            << object->record->packName << "_" << object->record->imageName;
        EXPECT_NE(object->sprite, nullptr) << object->record->packName << "_" << object->record->imageName;
        // Bombs and boxes must never be placed mirrored.
        if (object->record->kind == ObjectInfo::kBomb || object->record->kind == ObjectInfo::kBox) {
            EXPECT_FALSE(object->mirrored);
        }
    }
    // Of two objects of one record, the later one was drawn with the earlier out of reach: 20
    // columns on either side of its cell.
    auto outOfReach = [&](const PlacedObject* a, const PlacedObject* b) {
        const int column = b->cell % columns;
        const int first = a->cell % columns;
        const int last = first + a->widthCells - 1;
        return last < column - 20 || first >= column + 20;
    };
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            if (objects[i]->record != objects[j]->record) continue;
            // Which of the two was drawn later is not recorded, so either direction passes.
            EXPECT_TRUE(outOfReach(objects[i], objects[j]) || outOfReach(objects[j], objects[i]))
                << objects[i]->record->imageName << " at cells " << objects[i]->cell << " and " << objects[j]->cell;
        }
    }
}

TEST_F(GameWorldPlacementTest, ObjectsKeptApartNeverLieOnOneField) {
    // The size key of an object's block, built from its width, its height and the larger of the
    // two.
    const auto boxOf = [](const PlacedObject* object) {
        return ObjectLibrary::sizeKey(object->widthCells, object->heightCells,
                                      std::max(object->widthCells, object->heightCells));
    };
    ASSERT_TRUE(startWorld(kEndlessMode, 3, 5) != nullptr);
    // The pair: the record that refills the cell box most of the field's objects fill most
    // often, and the ordinary record the field holds most of besides (records by position).
    std::map<int, int> records;
    // Counts ordinary objects per size key, while boxCells keeps a width and height for each key
    // so the library can be asked for that size.
    std::map<int, int> boxes;
    std::map<int, std::pair<int, int>> boxCells;
    for (PlacedObject* object : world->placedObjects) {
        if (object->record->kind != ObjectInfo::kOrdinary) continue;
        records[object->record->position] += 1;
        boxes[boxOf(object)] += 1;
        boxCells[boxOf(object)] = {object->widthCells, object->heightCells};
    }
    ASSERT_FALSE(boxes.empty());
    // Returns the key with the largest count. On a tie, max_element keeps the first maximum, so
    // the smallest key wins.
    const auto mostOf = [](const std::map<int, int>& counts) {
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    };
    const int box = mostOf(boxes);
    ObjectLibrary& library = *ObjectLibrary::sharedLibrary();
    std::map<int, int> refills;
    // 200 draws sample which record the library picks for the most common box. Draws that return
    // null are skipped.
    for (int draw = 0; draw < 200; ++draw) {
        const ObjectInfo* record = library.pickObjectBySize(boxCells[box].first, boxCells[box].second);
        if (record != nullptr) refills[record->position] += 1;
    }
    ASSERT_FALSE(refills.empty());
    const ObjectInfo* second = library.getObjectInfo(mostOf(refills));
    // Dropped from the field's counts so that first is always a different record from second.
    records.erase(second->position);
    ASSERT_FALSE(records.empty());
    const ObjectInfo* first = library.getObjectInfo(mostOf(records));

    // Rebuilds the special-packs text from the library's current pack lists, one line per list
    // with each pack number followed by a space. The kept-apart pair line and End come after them.
    std::string lists;
    for (const std::vector<int>* packs : {&library.allPacks(), &library.themePacks()}) {
        for (const int pack : *packs) lists += std::to_string(pack) + " ";
        lists += "\n";
    }
    library.loadSpecialPacksText(lists + first->packName + "_" + first->imageName + " " + second->packName + "_" +
                                 second->imageName + "\nEnd\n");
    // After loading, first must be kept apart from second alone.
    ASSERT_EQ(library.keptApartFrom(*first), (std::vector<const ObjectInfo*>{second}));

    const auto lies = [this](const ObjectInfo* record) {
        return std::any_of(world->placedObjects.begin(), world->placedObjects.end(),
                           [record](const PlacedObject* object) { return object->record == record; });
    };
    const auto lieTogether = [&lies, first, second] { return lies(first) && lies(second); };
    // Restarted with the same arguments, the field must now avoid placing the pair together.
    ASSERT_TRUE(startWorld(kEndlessMode, 3, 5) != nullptr);
    EXPECT_FALSE(lieTogether());
    // Nor once objects of that box are found and their cells refilled.
    for (int found = 0; found < 40; ++found) {
        PlacedObject* object = findTappable([&](PlacedObject* candidate) {
            return candidate->record->kind == ObjectInfo::kOrdinary && boxOf(candidate) == box;
        });
        ASSERT_NE(object, nullptr);
        world->removeObject(object);
        ASSERT_FALSE(lieTogether()) << "after " << found + 1 << " found";
    }
    expectConsistentGrid();
    // Nor as a guide step's object, on a field cleared of all else.
    const ObjectInfo* present = lies(first) ? first : second;
    const ObjectInfo* missing = present == first ? second : first;
    ASSERT_TRUE(lies(present));
    // Must be set before the removals, or each cleared cell would be refilled.
    world->playMode = kCoinLevelMode;  // nothing refills what the test clears
    std::vector<PlacedObject*> others;
    for (PlacedObject* object : world->placedObjects) {
        if (object->record != present) others.push_back(object);
    }
    for (PlacedObject* object : others) world->removeObject(object);
    Brivel::GuideStep step;
    step.kind = Brivel::kTaggedObjectsStep;
    step.count = 1;
    step.target = missing->imageName;
    ASSERT_EQ(library.pickObjectWithTag(step.target), missing);
    // Tries cells 0, 7, 14 and so on in the first row. Each try must fail because the missing
    // record is kept apart from the one present.
    for (int cell = 0; cell < world->columns(); cell += 7) EXPECT_FALSE(world->placeGuideObject(&step, cell));
    // A failed placement must not add anything to the step's object list.
    EXPECT_TRUE(step.objects.empty());
}

TEST_F(GameWorldPlacementTest, TheSameSeedPlacesTheSameField) {
    // Maps each object's first cell to its record, so two fields compare equal only if they hold
    // the same records at the same cells.
    auto layout = [this] {
        std::map<int, const ObjectInfo*> cells;
        for (PlacedObject* object : world->placedObjects) cells[object->cell] = object->record;
        return cells;
    };
    ASSERT_TRUE(startWorld(kEndlessMode, 3, 5) != nullptr);
    const auto first = layout();
    ASSERT_TRUE(startWorld(kEndlessMode, 3, 5) != nullptr);
    EXPECT_EQ(first, layout());
}

TEST_F(GameWorldPlacementTest, BlocksStayInsideTheGridAndOffCoveredCells) {
    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    // An empty field: nothing refills what the test clears in the coin level.
    world->playMode = kCoinLevelMode;
    std::vector<PlacedObject*> all(world->placedObjects.begin(), world->placedObjects.end());
    for (PlacedObject* object : all) world->removeObject(object);
    ASSERT_TRUE(world->placedObjects.empty());
    EXPECT_TRUE(world->tagCounts.empty());

    // The record at library position 6 is used for every placement below.
    const ObjectInfo* record = ObjectLibrary::sharedLibrary()->getObjectInfo(6);
    ASSERT_NE(record, nullptr);
    const int columns = world->columns();
    const int rows = world->rows();
    // A width of 2 from the last column would spill into the next row if the column bound were not
    // checked.
    EXPECT_FALSE(world->placeObjectAt(columns - 1, 2, 1, record, nullptr));           // past the last column
    // The first cell of the last row, with a height of 2, runs past the bottom.
    EXPECT_FALSE(world->placeObjectAt(columns * (rows - 1), 1, 2, record, nullptr));  // past the last row
    EXPECT_FALSE(world->placeObjectAt(-1, 1, 1, record, nullptr));
    // A null record is refused.
    EXPECT_FALSE(world->placeObjectAt(0, 1, 1, nullptr, nullptr));
    // A 2 by 2 block at the origin covers cells 0, 1, columns and columns + 1. The last of these
    // is checked next.
    ASSERT_TRUE(world->placeObjectAt(0, 2, 2, record, nullptr));
    EXPECT_EQ(world->cellGrid[static_cast<std::size_t>(columns + 1)]->record, record);
    // Cell 1 lies inside the block just placed, so it is refused.
    EXPECT_FALSE(world->placeObjectAt(1, 2, 2, record, nullptr));  // covered
    // With the field emptied first, each of the record's tags counts exactly one.
    for (const std::string& tag : record->firstTags) EXPECT_EQ(world->tagCounts[tag], 1);
    expectConsistentGrid();
}

TEST_F(GameWorldPlacementTest, ACoinLevelHoldsOnlySpecialsAndRemovalsAreNotReplaced) {
    ASSERT_TRUE(startWorld(kCoinLevelMode) != nullptr);
    for (PlacedObject* object : world->placedObjects) {
        // Relies on the special kinds lying between kCoin and kBox in the enum's order.
        EXPECT_GE(object->record->kind, ObjectInfo::kCoin);
        EXPECT_LE(object->record->kind, ObjectInfo::kBox);
    }
    const std::size_t before = world->placedObjects.size();
    world->removeObject(*world->placedObjects.begin());
    // In a coin level a removed object is not replaced, so the count drops by exactly one.
    EXPECT_EQ(world->placedObjects.size(), before - 1);
}

TEST_F(GameWorldPlacementTest, AFoundObjectsCellsAreRefilled) {
    ASSERT_TRUE(startWorld(kEndlessMode) != nullptr);
    PlacedObject* object = findTappable([](PlacedObject* candidate) { return candidate->record->kind == 0; });
    ASSERT_NE(object, nullptr);
    const int cell = object->cell;
    world->removeObject(object);
    // In endless mode the emptied cell is filled again at once.
    EXPECT_NE(world->cellGrid[static_cast<std::size_t>(cell)], nullptr);
    EXPECT_EQ(world->tagCounts, countTags());
    expectConsistentGrid();
    // The new object appears on the board at once.
    PlacedObject* refill = world->cellGrid[static_cast<std::size_t>(cell)];
    EXPECT_NE(refill->sprite, nullptr);
    // Guarded so that a missing sprite fails the check without a null dereference. A refill's
    // sprite must hang on the board's scroll layer.
    EXPECT_EQ(refill->sprite != nullptr ? refill->sprite->getParent() : nullptr,
              static_cast<engine2d::CCNode*>(world->boardScroll));
}

TEST_F(GameWorldPlacementTest, GuideObjectsOfAStepAreListedWithIt) {
    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    Brivel::GuideStep step;
    step.kind = Brivel::kSpecialObjectStep;
    step.count = 1;
    step.target = "coin";
    // Taken before the field is cleared, so the final check can show that the two placements did
    // not bring it back.
    const std::size_t before = world->placedObjects.size();
    world->playMode = kCoinLevelMode;  // nothing refills what the test clears
    std::vector<PlacedObject*> all(world->placedObjects.begin(), world->placedObjects.end());
    for (PlacedObject* object : all) world->removeObject(object);
    // Places a coin for the step at cell 3 and lists it in step.objects.
    EXPECT_TRUE(world->placeGuideObject(&step, 3));
    ASSERT_EQ(step.objects.size(), 1u);
    EXPECT_EQ(step.objects[0]->record->kind, ObjectInfo::kCoin);
    step.target = "no such thing";  // names nothing: no object, no endless search
    // A target that names nothing fails for both kinds of step.
    EXPECT_FALSE(world->placeGuideObject(&step, 40));
    step.kind = Brivel::kTaggedObjectsStep;
    EXPECT_FALSE(world->placeGuideObject(&step, 40));
    EXPECT_LT(world->placedObjects.size(), before);
}

TEST_F(GameWorldPlacementTest, AGuidedLevelsStepObjectsLieOnItsFieldAndLeaveTheListWhenRemoved) {
    Brivel::GuideStepManager& guide = *Brivel::GuideStepManager::sharedGuideStepManager();
    // Saved so the real groups can be restored when the test ends.
    const std::vector<Brivel::GuideStepGroup> saved = guide.allGroups();
    Brivel::GuideStepGroup group;
    // The group is matched to the player's current big level and level, so that the guided start
    // selects it.
    group.bigLevel = Brivel::PlayerRecord::sharedPlayerRecord()->bigLevel;
    group.level = Brivel::PlayerRecord::sharedPlayerRecord()->levelIndex;
    group.position = 1;
    Brivel::GuideStep step;
    step.kind = Brivel::kSpecialObjectStep;
    step.count = 2;
    step.target = "bean";
    group.steps.push_back(step);
    guide.setGroups({group});

    ASSERT_TRUE(startWorld(kGuidedMode, group.bigLevel) != nullptr);
    ASSERT_EQ(guide.getSelectedSteps().size(), 1u);
    // Copied, so that both pointers stay known after one is removed from the step's list.
    const std::vector<PlacedObject*> listed = guide.getSelectedSteps()[0].steps[0].objects;
    ASSERT_EQ(listed.size(), 2u);
    for (PlacedObject* object : listed) {
        EXPECT_TRUE(world->holdsObject(object));
        EXPECT_EQ(object->record->kind, ObjectInfo::kBean);
        // Outside the tutorial the guide places them in the strip's second half (a draw one
        // past the last column wraps to the next row's first).
        const int column = object->cell % world->columns();
        // Accepts the second half of the row, or column 0 where a draw wrapped onto the next row.
        EXPECT_TRUE(column >= world->columns() / 2 || column == 0) << column;
    }
    world->removeObject(listed[1]);
    const auto& left = guide.getSelectedSteps()[0].steps[0].objects;
    // The removed object must be gone from the step's list, which is read again after the removal.
    EXPECT_EQ(std::count(left.begin(), left.end(), listed[1]), 0);
    // Puts back the groups saved at the start.
    guide.setGroups(saved);
    guide.beginSteps(0, 0, nullptr);
}

// The round's random specials include the time bonus (one draw in about a thousand): within a
// few rounds one lies on the strip, and a tap on it adds its seconds.
TEST_F(GameWorldPlacementTest, ARoundsObjectsCanIncludeTheTimeBonus) {
    const auto isTimeBonus = [](PlacedObject* object) { return object->record->kind == ObjectInfo::kTimeBonus; };
    PlacedObject* bonus = nullptr;
    // Tries at most 25 starts, stopping at the first one whose field has a tappable time bonus.
    for (unsigned int seed = 1; seed <= 25 && bonus == nullptr; ++seed) {
        ASSERT_NE(startWorld(kStoryMode, 1, seed), nullptr);
        bonus = findTappable(isTimeBonus);
    }
    ASSERT_NE(bonus, nullptr) << "no time bonus in twenty-five rounds";
    // Saves the current screen as an image under this name.
    writePng("round-time-bonus");
    const float before = world->timeLeft;
    tap(screenPoint(bonus->sprite->getPosition()));
    const float seconds = Brivel::PlayerRecord::sharedPlayerRecord()->tuning.timeObjectSeconds;
    // The expected time adds the bonus seconds and subtracts two frames of countdown, with a
    // tolerance of 0.05. For example, 60 seconds left, a 10-second bonus and 1/60-second frames
    // give about 69.97.
    EXPECT_NEAR(world->timeLeft, before + seconds - 2 * kFrameSeconds, 0.05);

    // Replacing the scene and running two frames must leave no current world.
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    frames(2);
    EXPECT_EQ(GameWorld::currentWorld(), nullptr);
}

// A guided level's target found in full leaves the board while the level's other target is
// still sought: its slot shows neither name nor count.
TEST_F(GameWorldPlacementTest, AGuidedLevelsTargetFoundInFullLeavesTheBoard) {
    Brivel::GuideStepManager& guide = *Brivel::GuideStepManager::sharedGuideStepManager();
    const std::vector<Brivel::GuideStepGroup> saved = guide.allGroups();
    // Two findable tags with all their captions.
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    std::vector<std::string> tags;
    // Collects two distinct tags, each the first tag in iteration order of an ordinary record
    // whose tag entry has all three captions.
    for (int position = 0; position < library->objectCount() && tags.size() < 2; ++position) {
        const ObjectInfo* record = library->getObjectInfo(position);
        if (record == nullptr || record->kind != ObjectInfo::kOrdinary || record->firstTags.empty()) continue;
        const std::string& tag = *record->firstTags.begin();
        const auto& captions = library->findLcEntry(tag);
        if (captions.caption1.empty() || captions.caption2.empty() || captions.caption3.empty()) continue;
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(tag);
    }
    ASSERT_EQ(tags.size(), 2u);
    Brivel::GuideStepGroup group;
    group.bigLevel = Brivel::PlayerRecord::sharedPlayerRecord()->bigLevel;
    group.level = Brivel::PlayerRecord::sharedPlayerRecord()->levelIndex;
    group.position = 1;
    // The first tag asks for one object and the second for two. A single find therefore completes
    // the first target while the second is still sought.
    for (const auto& [tag, count] : {std::pair{tags[0], 1}, std::pair{tags[1], 2}}) {
        Brivel::GuideStep step;
        step.kind = Brivel::kTaggedObjectsStep;
        step.count = count;
        step.target = tag;
        group.steps.push_back(step);
    }
    guide.setGroups({group});

    ASSERT_TRUE(startWorld(kGuidedMode, group.bigLevel) != nullptr);
    ASSERT_NE(world->hud, nullptr);
    const auto slot = std::find_if(world->targetSlots.begin(), world->targetSlots.end(),
                                   [&](const auto& target) { return target.tag == tags[0]; });
    ASSERT_NE(slot, world->targetSlots.end());
    ASSERT_EQ(slot->count, 1);
    // The slot's index picks the matching count and name labels in the HUD.
    const auto index = static_cast<std::size_t>(slot - world->targetSlots.begin());
    PlacedObject* found = findTappable([&](PlacedObject* object) {
        return object->record->kind == ObjectInfo::kOrdinary && object->record->firstTags.count(tags[0]) != 0;
    });
    ASSERT_NE(found, nullptr);
    tap(screenPoint(found->sprite->getPosition()));
    // Runs half a second so that the effects of the tap are applied before the checks.
    run(0.5);
    EXPECT_EQ(slot->count, 0);
    EXPECT_EQ(world->roundState, kRoundPlaying) << "the other target is still sought";
    EXPECT_FALSE(isShown(world->hud->getCountLabel(static_cast<int>(index))));
    EXPECT_FALSE(isShown(world->hud->getNameLabel(static_cast<int>(index))));
    // Runs two more seconds before taking the screenshot.
    run(2.0);  // the opening board's flight has landed
    writePng("guided-level-target-found");
    // Restores the saved guide groups, as in the earlier guided test.
    guide.setGroups(saved);
    guide.beginSteps(0, 0, nullptr);
}

}  // namespace
