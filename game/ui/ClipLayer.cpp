/*
 * Draws the layer's subtree clipped to a rectangle in the layer's own space. create stores the
 * rectangle. While clipping is on and a GL view exists, visit replaces the usual traversal with
 * one that sets a scissor box, in world points, around the children and the layer's own drawing.
 */
#include "game/ui/ClipLayer.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLViewProtocol.h"
#include "engine/core/CCGridBase.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/ccGLStateCache.h"

#include <algorithm>

ClipLayer* ClipLayer::create(const engine2d::CCPoint& origin, const engine2d::CCSize& size) {
    ClipLayer* layer = engine2d::ccCreateWith(new ClipLayer(), [](ClipLayer* l) { return l->init(); });
    if (!layer) return nullptr;
    layer->clipSize = size;
    layer->clipOrigin = origin;
    return layer;
}

void ClipLayer::visit() {
    if (!m_bVisible) return;
    engine2d::CCEGLViewProtocol* view = engine2d::CCDirector::sharedDirector()->getOpenGLView();
    if (!clippingEnabled || !view) {
        CCNode::visit();
        return;
    }
    engine2d::ccGLPushMatrix();
    engine2d::CCGridBase* grid = m_pGrid && m_pGrid->isActive() ? m_pGrid : nullptr;
    if (grid) {
        grid->retain();
        grid->beforeDraw();
    }
    transform();

    engine2d::ccGLEnableScissorTest(true);
    const engine2d::CCPoint a = convertToWorldSpace(clipOrigin);
    const engine2d::CCPoint b =
        convertToWorldSpace(clipOrigin + engine2d::CCPoint(clipSize.width, clipSize.height));
    // The node's transform can flip the corners, so min and max rebuild the box: corners (100,50)
    // and (20,150) give left 20, bottom 50, width 80 and height 100.
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    view->setScissorInPoints(left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom);

    unsigned int i = 0;
    if (m_pChildren && m_pChildren->count() > 0) {
        sortAllChildren();
        for (; i < m_pChildren->count(); ++i) {
            auto* child = static_cast<engine2d::CCNode*>(m_pChildren->objectAtIndex(i));
            // Children with negative z are drawn before the layer's own draw; the second loop
            // resumes at the first child that is not negative.
            if (child->getZOrder() >= 0) break;
            child->visit();
        }
    }
    draw();
    for (; m_pChildren && i < m_pChildren->count(); ++i) {
        static_cast<engine2d::CCNode*>(m_pChildren->objectAtIndex(i))->visit();
    }

    engine2d::ccGLEnableScissorTest(false);
    m_uOrderOfArrival = 0;
    if (grid) {
        grid->afterDraw(this);
        grid->release();
    }
    engine2d::ccGLPopMatrix();
}
