#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/CCRGBACascade.h"

namespace engine2d {

extern template class CCRGBACascade<CCLayer>;

// A layer with its own colour and opacity that can multiply them down the tree, as CCNodeRGBA
// does for plain nodes.
class CCLayerRGBA : public CCRGBACascade<CCLayer> {
public:
    CCLayerRGBA() = default;

    static CCLayerRGBA* create();
};

}  // namespace engine2d
