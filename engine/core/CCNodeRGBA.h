#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCRGBACascade.h"

namespace engine2d {

extern template class CCRGBACascade<CCNode>;

// A node with its own colour and opacity that can multiply them down the tree.
class CCNodeRGBA : public CCRGBACascade<CCNode> {
public:
    CCNodeRGBA() = default;

    static CCNodeRGBA* create();
};

}  // namespace engine2d
