#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace engine2d::extension {

// The node values shared by bone records, key frames and skin offsets.
class CCBaseData : public CCObject {
public:
    CCBaseData() = default;
    ~CCBaseData() override;

    // Takes every node and colour value of the other record.
    virtual void copy(const CCBaseData* node);
    // This record becomes to minus from: the change between two key frames. Skew changes take
    // the shorter way round; colour changes are kept when any of the three records uses colour.
    virtual void subtract(const CCBaseData* from, const CCBaseData* to);
    // The colour components; isUseColorInfo is left as it is.
    virtual void setColor(const CCColor4B& color);
    virtual CCColor4B getColor() const;  // each component cut to its low byte

    float x = 0.0f;  // points
    float y = 0.0f;
    int zOrder = 0;
    float skewX = 0.0f;  // radians
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float tweenRotate = 0.0f;  // radians, added by subtract
    bool isUseColorInfo = false;
    int a = 255;  // 0-255 in files; differences may be negative
    int r = 255;
    int g = 255;
    int b = 255;
};

}  // namespace engine2d::extension
