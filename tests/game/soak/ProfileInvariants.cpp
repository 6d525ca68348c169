/*
 * Checks a player record against fixed bounds and the shared level table, and checks that saving
 * and then reading a record gives back the same save bytes. Rules gathers one text line per failed
 * check, so an empty list means every check passed. The bounds for big levels, characters and
 * crowns come from the three constants below.
 */
#include "tests/game/soak/ProfileInvariants.h"

#include "game/foundation/GuideStep.h"
#include "game/foundation/LevelTable.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/SkillTable.h"

#include <algorithm>
#include <cstdint>

namespace soak {

using Brivel::PlayerRecord;

namespace {

constexpr int kBigLevels = 7;
constexpr int kCharacters = 11;
constexpr int kNoCrown = 3;

// Messages read like "coins -5 < 0" or "crown entries 6 outside 7-7"; both bounds are inclusive.
class Rules {
public:
    void atLeast(const char* field, long long value, long long least) {
        if (value < least) broken.push_back(std::string(field) + " " + std::to_string(value) + " < " + std::to_string(least));
    }
    void within(const char* field, long long value, long long least, long long most) {
        if (value < least || value > most) {
            broken.push_back(std::string(field) + " " + std::to_string(value) + " outside " + std::to_string(least) + "-" +
                             std::to_string(most));
        }
    }

    std::vector<std::string> broken;
};

// Waypoints of the big level in the table, or -1 when the table does not know it.
int waypointsOf(int bigLevel) {
    // The waypoint count is the number of kinds the level lists; a missing table and an unknown
    // level both give -1.
    const Brivel::LevelTable* table = Brivel::LevelTable::sharedTable();
    const Brivel::LevelInfo* info = table != nullptr ? table->findLevel(bigLevel) : nullptr;
    return info != nullptr ? static_cast<int>(info->kinds.size()) : -1;
}

}  // namespace

std::vector<std::string> brokenProfileInvariants(const PlayerRecord& record) {
    Rules rules;
    rules.atLeast("coins", record.coins, 0);
    rules.atLeast("eye items", record.eyeItems, 0);
    rules.atLeast("broom items", record.broomItems, 0);
    rules.atLeast("clock items", record.clockItems, 0);
    rules.atLeast("bomb items", record.bombItems, 0);
    rules.atLeast("reborn items", record.rebornItems, 0);
    rules.atLeast("spins", record.spins, 0);
    rules.atLeast("level", record.level, 1);
    // Experience must stay below what the current level needs, so the upper bound is
    // expForLevel(level) - 1.
    rules.within("experience", record.exp, 0, PlayerRecord::expForLevel(record.level) - 1);
    // Character ids here run from 0 to kCharacters inclusive, while unlocked characters start at
    // 1.
    rules.within("character", record.character, 0, kCharacters);
    rules.within("big level", record.bigLevel, 1, kBigLevels);
    const int waypoints = waypointsOf(record.bigLevel);
    // An unknown big level gets its own line and skips the level index check, because there is no
    // waypoint count to bound it; a big level outside 1-7 can therefore add two lines.
    if (waypoints < 0) {
        rules.broken.push_back("big level " + std::to_string(record.bigLevel) + " not in the level table");
    } else {
        rules.within("level index", record.levelIndex, 1, waypoints);
    }
    rules.within("open big levels", static_cast<long long>(record.bigLevelProgress.size()), 1, kBigLevels);
    for (int progress : record.bigLevelProgress) rules.within("big level progress", progress, 1, kBigLevels);
    // There must be exactly one crown entry for each big level.
    rules.within("crown entries", static_cast<long long>(record.crowns.size()), kBigLevels, kBigLevels);
    for (int crown : record.crowns) rules.within("crown", crown, 0, kNoCrown);
    for (const PlayerRecord::SkillEntry& skill : record.skills) {
        rules.within("skill type", skill.type, 0, Brivel::SkillTable::kSkillTypeCount - 1);
        rules.within("skill level", skill.level, 1, Brivel::SkillTable::kMaxSkillLevel);
    }
    for (int id : record.unlockedCharacters) rules.within("unlocked character", id, 1, kCharacters);
    rules.within("guide step", record.guideStep, Brivel::kShopGuideNext, Brivel::kInterfaceGuideDone);
    // All these counters share one message name, so a failing line does not say which counter it
    // was.
    for (long long counter : {record.endlessRecord, record.bonusRecord, record.roundsPlayed, record.roundsWon,
                              record.correctFinds, record.playSeconds}) {
        rules.atLeast("counter", counter, 0);
    }
    return rules.broken;
}

std::string profileRoundTripFault(PlayerRecord& record) {
    // The check saves the record, so running it also writes the profile.
    if (!record.save()) return "the profile was not saved";
    PlayerRecord loaded;
    // The fresh record must report the save file as its source; any other source counts as the
    // file not being read back.
    if (loaded.loadedFrom() != PlayerRecord::SaveSource::SaveFile) return "the saved profile did not load back";
    loaded.languageIndex = record.languageIndex;  // the platform's, not the file's
    const auto saved = record.buildSaveBuffer();
    const auto read = loaded.buildSaveBuffer();
    // same stops at the first differing byte or at the shorter length: 120 bytes saved and 118
    // read with a common prefix gives 118 and the message "from byte 118 of 120 (118 read)".
    const std::uint32_t length = std::min(saved.length(), read.length());
    std::uint32_t same = 0;
    while (same < length && saved.data()[same] == read.data()[same]) ++same;
    // Equal bytes count as success only when the lengths match too; an empty string means success.
    if (same == length && saved.length() == read.length()) return {};
    return "the profile read back differs from the one saved from byte " + std::to_string(same) + " of " +
           std::to_string(saved.length()) + " (" + std::to_string(read.length()) + " read)";
}

}  // namespace soak
