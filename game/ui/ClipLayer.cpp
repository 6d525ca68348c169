#include "game/ui/ClipLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCGridPass.h"
#include "engine/core/CCScopedScissor.h"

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
    const engine2d::CCGridPass pass(this);
    transform();
    {
        const engine2d::CCScopedScissor scissor(view, clipBox());
        visitChildrenAndDraw();
    }
    m_uOrderOfArrival = 0;
}

engine2d::CCRect ClipLayer::clipBox() {
    const engine2d::CCPoint a = convertToWorldSpace(clipOrigin);
    const engine2d::CCPoint b = convertToWorldSpace(clipOrigin + engine2d::CCPoint(clipSize.width, clipSize.height));
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    return engine2d::CCRect(left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom);
}
