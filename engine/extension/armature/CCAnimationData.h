#pragma once

#include "engine/base/CCDictionary.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine2d::extension {

class CCMovementData;

// Every movement of one armature.
class CCAnimationData : public CCObject {
public:
    CCAnimationData() = default;
    ~CCAnimationData() override;

    // Stored under the movement's name, replacing a movement of that name, and the name is
    // appended to movementNames (again, when it is there already). A movement without a name is
    // not stored.
    void addMovement(CCMovementData* movementData);
    CCMovementData* getMovement(std::string_view movementName) const;  // null when absent

    std::string name;  // the armature's name
    CCDictionary movementDataDic;  // CCMovementData by name
    std::vector<std::string> movementNames;  // in the order added, repeats kept
};

}  // namespace engine2d::extension
