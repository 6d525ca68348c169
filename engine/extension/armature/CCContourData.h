#pragma once

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"

namespace engine2d::extension {

// A collision outline of an image.
class CCContourData : public CCObject {
public:
    CCContourData() = default;
    ~CCContourData() override;

    virtual bool init();  // empties the vertex list
    virtual void addVertex(const CCPoint& vertex);

    CCArray vertexList;  // CCContourVertex2
};

}  // namespace engine2d::extension
