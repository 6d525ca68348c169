/*
 * Scope guard for a node's visit. Construction pushes the matrix and starts the node's grid if it
 * is active; destruction ends that same grid, then pops.
 */
#include "engine/core/CCGridPass.h"

#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNode.h"

namespace engine2d {

CCGridPass::CCGridPass(CCNode* node) : m_pNode(node) {
    ccGLPushMatrix();
    CCGridBase* grid = node->getGrid();
    if (grid && grid->isActive()) {
        // The grid is held so afterDraw still reaches it if the node drops the grid during
        // drawing.
        m_grid.reset(grid);
        grid->beforeDraw();
    }
}

CCGridPass::~CCGridPass() {
    if (m_grid) m_grid->afterDraw(m_pNode);
    ccGLPopMatrix();
}

}  // namespace engine2d
