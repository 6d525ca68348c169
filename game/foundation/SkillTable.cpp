/*
 * Holds the skill records read from the localized skillInfo.txt and works out how far each skill
 * type may be upgraded. Requirements sit in one flat array, and kTestStart and kNextStart give
 * each type's offset into it. Each requirement is compared with a PlayerRecord counter picked by
 * profileValue. createSharedTable must run before sharedTable returns anything.
 * refreshUnlockedLevels then stores each type's reachable level in unlockedLevels and reports
 * whether any changed.
 */
#include "game/foundation/SkillTable.h"

#include "engine/base/CCLog.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/ResourceFiles.h"
#include "game/foundation/WordReader.h"

#include <algorithm>
#include <memory>

namespace Brivel {
namespace {

// Owns the shared table; null until createSharedTable and again after purgeSharedTable.
std::unique_ptr<SkillTable> gSkillTable;

// Requirements of every gated level, the lists one after another; -1 always passes.
constexpr std::array<int, 85> kRequirements = {
    0,   0,   0,   0,    0,    0,                        // 0-5: unused
    2,   4,   6,   8,    10,   12,  14,  15,             // 6: type 0, player level
    4,   6,   9,   12,   15,                             // 14: type 2, player level
    -1,  10,  30,  50,   80,   100,                      // 19: type 8, boxes opened
    20,  40,  80,  140,  220,  320, 500, 800,            // 25: type 4, rounds played
    -1,  -1,  -1,  -1,   -1,                             // 33: types 1 and 5
    10,  20,  30,  40,   50,                             // 38: type 6, obstacles tapped
    10,  30,  60,  100,  150,  200, 250, 300,            // 43: type 7, two-player rounds
    15,  30,  60,  100,  150,  200, 250, 300,            // 51: type 10, rounds won
    10,  30,  60,  100,  150,  210, 280, 370,            // 59: type 11, endless rounds
    300, 800, 1500, 3000, 5000,                          // 67: type 12, correct finds
    10,  30,  60,  120,  200,                            // 72: types 9 and 13, items used
    -1,  -1,  -1,  -1,   -1,   -1,  -1,  -1,             // 77: type 14
};

// Where a type's list starts for the requirement test; -1 for types that always pass.
constexpr std::array<int, SkillTable::kSkillTypeCount> kTestStart = {
    6, -1, 14, -1, 25, -1, 38, 43, 19, 72, 51, 59, 67, 72, -1};
// Where the next-level requirement is read; ungated types read the lists after theirs.
constexpr std::array<int, SkillTable::kSkillTypeCount> kNextStart = {
    6, 33, 14, 19, 25, 33, 38, 43, 19, 72, 51, 59, 67, 72, 77};

bool isSkillType(int type) { return type >= 0 && type < SkillTable::kSkillTypeCount; }

// The profile value a type's requirements are measured on; 0 for the ungated types.
int profileValue(int type) {
    // With no record every value is 0, so only requirements of 0 or below pass.
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    if (record == nullptr) return 0;
    switch (type) {
    // Types 0 and 2 both measure the player's level, against different lists.
    case 0: case 2: return record->level;
    case 4: return record->roundsPlayed;
    case 6: return record->obstaclesTapped;
    case 7: return record->doubleRounds;
    case 8: return record->boxesOpened;
    case 9: return record->eyeItemsUsed;
    case 10: return record->roundsWon;
    case 11: return record->endlessRounds;
    case 12: return record->correctFinds;
    case 13: return record->clockItemsUsed;
    default: return 0;
    }
}

std::string blanksForUnderscores(std::string_view word) {
    std::string text(word);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

}  // namespace

void SkillTable::createSharedTable() {
    // A second call keeps the table already loaded.
    if (gSkillTable) return;
    gSkillTable.reset(new SkillTable());
    gSkillTable->loadSkillInfo();
}

void SkillTable::purgeSharedTable() { gSkillTable.reset(); }

SkillTable* SkillTable::sharedTable() { return gSkillTable.get(); }

void SkillTable::loadSkillInfo() {
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const std::string path = record != nullptr ? record->localizedResourcePath("skillInfo.txt")
                                               : std::string();
    loadSkillText(readResourceText(path.c_str()));
}

void SkillTable::loadSkillText(std::string_view text) {
    // Cleared so a reload replaces the records; empty text leaves no skills.
    skills_.clear();
    WordReader words(text);
    SkillInfo skill;
    // Fields are read in file order: id, name, description, requirement, value1, upgradePrice,
    // value3, value4, maxLevel. A negative id, or no further integer, ends the list. The one
    // SkillInfo is reused, and each record overwrites every field.
    while (words.nextInt(skill.id) && skill.id >= 0) {
        std::string_view name, description, requirement;
        // A record cut short by the end of the text is dropped.
        if (!words.next(name) || !words.next(description) || !words.next(requirement) ||
            !words.nextInt(skill.value1) || !words.nextInt(skill.upgradePrice) ||
            !words.nextInt(skill.value3) || !words.nextInt(skill.value4) ||
            !words.nextInt(skill.maxLevel)) {
            engine2d::ccLog(engine2d::LogLevel::Warning, "skills", "skill %d is cut short; it and the rest are not read",
                            skill.id);
            break;
        }
        skill.name = blanksForUnderscores(name);
        skill.description = blanksForUnderscores(description);
        skill.requirementFormat = std::string(requirement);
        skills_.emplace(skill.id, skill);  // the first record of an id wins
    }
}

const SkillInfo* SkillTable::findSkill(int type) const {
    const auto found = skills_.find(type);
    return found != skills_.end() ? &found->second : nullptr;
}

bool SkillTable::isLevelReachable(int type, int level) const {
    if (!isSkillType(type)) return false;
    const int start = kTestStart[static_cast<std::size_t>(type)];
    // Level 1 of type 8 passes without reading the profile.
    if (start < 0 || (type == 8 && level == 1)) return true;
    // For type 2, level 3: index 14 + 2 = 16 holds requirement 9, so the player needs level 9.
    const int index = start + level - 1;
    if (index < 0 || index >= static_cast<int>(kRequirements.size())) return false;
    return profileValue(type) >= kRequirements[static_cast<std::size_t>(index)];
}

int SkillTable::computeUnlockedLevel(int type) const {
    const SkillInfo* skill = findSkill(type);
    if (skill == nullptr) return 0;
    const int maxLevel = std::min(skill->maxLevel, kMaxSkillLevel);
    int level = 0;
    while (level < maxLevel && isLevelReachable(type, level + 1)) ++level;
    return level;
}

bool SkillTable::refreshUnlockedLevels() {
    bool changed = false;
    for (int type = 0; type < kSkillTypeCount; ++type) {
        const int level = computeUnlockedLevel(type);
        int& stored = unlockedLevels[static_cast<std::size_t>(type)];
        // Every entry is rewritten; the result only says whether any differed.
        if (stored != level) changed = true;
        stored = level;
    }
    return changed;
}

int SkillTable::getNextLevelRequirement(int type) const {
    if (!isSkillType(type)) return -1;
    const PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    const int current = record != nullptr ? record->getSkillLevel(type) : 0;
    // Indexed by the player's current skill level, not by unlockedLevels: type 4 at level 2 reads
    // index 27, which asks for 80 rounds for level 3.
    const int index = kNextStart[static_cast<std::size_t>(type)] + current;
    // -1 also past the end of the table.
    if (index < 0 || index >= static_cast<int>(kRequirements.size())) return -1;
    return kRequirements[static_cast<std::size_t>(index)];
}

int SkillTable::getRequirementProgress(int type) const {
    // The counter itself, not a fraction; -1 for a type outside the table's range.
    return isSkillType(type) ? profileValue(type) : -1;
}

}  // namespace Brivel
