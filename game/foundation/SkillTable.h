#pragma once

#include "game/foundation/SkillInfo.h"

#include <array>
#include <map>
#include <string_view>

namespace Brivel {

// The 15 skill types the player can learn, each level gated by a requirement measured on the
// profile, and the levels the profile has made available so far. Main thread only.
class SkillTable {
public:
    static constexpr int kSkillTypeCount = 15;
    static constexpr int kMaxSkillLevel = 8;  // no skill goes higher, whatever its maximum

    static void createSharedTable();  // once; reads the skill file
    static void purgeSharedTable();
    static SkillTable* sharedTable();  // null while there is none

    // Empties the table and reads "skillInfo.txt" of the language folder.
    void loadSkillInfo();
    // Empties the table and reads a skill text.
    void loadSkillText(std::string_view text);

    const SkillInfo* findSkill(int type) const;  // null when the file has no such type
    const std::map<int, SkillInfo>& skills() const { return skills_; }

    // Whether the profile meets the requirement of level `level` of the type.
    bool isLevelReachable(int type, int level) const;
    // The highest level, up to the skill's maximum (at most kMaxSkillLevel), whose requirement
    // and those of every level below it are met; 0 for a type the file does not hold.
    int computeUnlockedLevel(int type) const;
    // Recomputes unlockedLevels; true when any changed.
    bool refreshUnlockedLevels();
    // The requirement of the level after the profile's level of the type; -1 for another type.
    int getNextLevelRequirement(int type) const;
    // The profile value measured against it; 0 for ungated types, -1 for another type.
    int getRequirementProgress(int type) const;

    std::array<int, kSkillTypeCount> unlockedLevels{};  // 0 before the first refresh

private:
    SkillTable() = default;

    std::map<int, SkillInfo> skills_;
};

}  // namespace Brivel
