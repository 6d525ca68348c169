#pragma once

#include "engine/core/CCNode.h"

namespace engine2d {

// The root node the director runs: window-sized, anchored at its centre, positioned by its
// lower-left corner.
class CCScene : public CCNode {
public:
    CCScene();

    static CCScene* create();
    bool init() override;  // the content size becomes the window size
};

}  // namespace engine2d
