#pragma once

#include "engine/base/CCArray.h"
#include "engine/extension/armature/CCBaseData.h"

#include <string>

namespace engine2d::extension {

class CCDisplayData;

// One bone of an armature's skeleton: its rest pose and what it can show.
class CCBoneData : public CCBaseData {
public:
    CCBoneData() = default;
    ~CCBoneData() override;

    virtual bool init();  // empties the display list
    void addDisplayData(CCDisplayData* displayData);  // appended and retained

    std::string name;
    std::string parentName;  // empty for a root bone
    CCArray displayDataList;  // CCDisplayData, in file order
};

}  // namespace engine2d::extension
