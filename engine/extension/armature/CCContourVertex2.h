#pragma once

#include "engine/base/CCObject.h"

namespace engine2d::extension {

// One corner of a collision outline.
class CCContourVertex2 : public CCObject {
public:
    explicit CCContourVertex2(float vertexX = 0.0f, float vertexY = 0.0f) : x(vertexX), y(vertexY) {}

    float x;
    float y;
};

}  // namespace engine2d::extension
