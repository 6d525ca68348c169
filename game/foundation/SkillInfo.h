#pragma once

#include <string>

namespace Brivel {

// One skill type of "skillInfo.txt".
struct SkillInfo {
    int id = 0;                     // skill type, 0-14
    std::string name;               // underscores of the file read as blanks
    std::string description;        // likewise
    std::string requirementFormat;  // formatted by the player panel with three integers
    int maxLevel = 0;
    int upgradePrice = 0;           // price unit of an upgrade, coins
    int value1 = 0;
    int value3 = 0;
    int value4 = 0;
};

}  // namespace Brivel
