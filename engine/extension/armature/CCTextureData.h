#pragma once

#include "engine/base/CCArray.h"

#include <string>

namespace engine2d::extension {

class CCContourData;

// One image of a sprite sheet as armatures see it.
class CCTextureData : public CCObject {
public:
    CCTextureData() = default;
    ~CCTextureData() override;

    virtual bool init();  // empties the contour list
    void addContourData(CCContourData* contourData);  // appended and retained

    float height = 0.0f;
    float width = 0.0f;
    float pivotX = 0.5f;  // anchor, fraction of the width
    float pivotY = 0.5f;  // anchor, fraction of the height
    std::string name;
    CCArray contourDataList;  // CCContourData
};

}  // namespace engine2d::extension
