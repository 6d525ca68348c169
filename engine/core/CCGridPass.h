#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCGridBase.h"

namespace engine2d {

class CCNode;

// The frame of a node's visit, for a scope: pushes the model-view matrix and, while the node's
// grid is active, draws into the grid; leaving the scope ends the grid and pops the matrix. The
// grid is held for the pass and ended even when the drawing switched it off or detached it, so
// the frame buffer and projection always come back.
class CCGridPass {
public:
    explicit CCGridPass(CCNode* node);
    ~CCGridPass();
    CCGridPass(const CCGridPass&) = delete;
    CCGridPass& operator=(const CCGridPass&) = delete;

    // Whether the visit draws into a grid.
    bool isDrawingIntoGrid() const { return m_grid != nullptr; }

private:
    CCNode* m_pNode;
    CCRetained<CCGridBase> m_grid;  // null without an active grid
};

}  // namespace engine2d
