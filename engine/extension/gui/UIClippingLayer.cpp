/*
 * A layer that scissors its subtree to its on-screen rectangle and can put a solid or gradient
 * colour layer behind its children. Each clipping layer looks for its nearest enabled clipping
 * ancestor on entering a scene and when its clipping is switched. A layer without such an ancestor
 * turns the GL scissor test on and off itself. A nested layer only narrows the scissor box during
 * visit and puts back the parent's box afterwards. getClippingRect climbs that chain recursively
 * on each visit.
 */
#include "engine/extension/gui/UIClippingLayer.h"

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLViewProtocol.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/graphics/ccGLStateCache.h"

#include <algorithm>

namespace engine2d::extension {

namespace {

// Below the children's default z-order, so the widgets draw over the colour.
constexpr int kColorRenderZOrder = -2;

CCColor4B withOpacity(const CCColor3B& color, std::uint8_t opacity) {
    return CCColor4B{color.r, color.g, color.b, opacity};
}

void setScissor(CCEGLViewProtocol* view, const CCRect& rect) {
    view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

}  // namespace

UIClippingLayer::~UIClippingLayer() = default;

UIClippingLayer* UIClippingLayer::create() {
    return ccCreateWith(new UIClippingLayer(), [](UIClippingLayer* layer) { return layer->init(); });
}

void UIClippingLayer::setContentSize(const CCSize& size) {
    CCLayerRGBA::setContentSize(size);
    // The colour layers follow the layer's size, so the background fills the clipped area.
    if (m_pColorRender) m_pColorRender->setContentSize(size);
    if (m_pGradientRender) m_pGradientRender->setContentSize(size);
}

void UIClippingLayer::onEnter() {
    CCLayerRGBA::onEnter();
    checkClippingAncestor();
}

void UIClippingLayer::onExit() {
    CCLayerRGBA::onExit();
    // Off the scene the ancestor link is dropped, because the node may be re-parented; onEnter
    // looks again.
    m_pClippingParent = nullptr;
    m_bHandleScissor = true;
}

void UIClippingLayer::setClippingEnabled(bool enabled) {
    m_bClippingEnabled = enabled;
    checkClippingAncestor();
    updateDescendantClippingAncestors();
}

void UIClippingLayer::checkClippingAncestor() {
    // With clipping off, the cached parent and flag stay as they were; visit ignores them in that
    // case.
    if (!m_bClippingEnabled) return;
    // Only enabled clipping layers count; disabled ones in between are passed over.
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        auto* layer = dynamic_cast<UIClippingLayer*>(node);
        if (layer && layer->m_bClippingEnabled) {
            m_pClippingParent = layer;
            m_bHandleScissor = false;
            return;
        }
    }
    // Without a clipping ancestor (any more) this layer owns the scissor test again.
    m_pClippingParent = nullptr;
    m_bHandleScissor = true;
}

namespace {

void updateBelow(CCNode* node) {
    CCArray* children = node->getChildren();
    if (!children) return;
    // Descent stops at each clipping layer, which re-checks itself and then walks its own subtree.
    for (CCObject* object : *children) {
        if (auto* layer = dynamic_cast<UIClippingLayer*>(object)) {
            layer->checkClippingAncestor();
            layer->updateDescendantClippingAncestors();
        } else {
            // Every child is assumed to be a CCNode.
            updateBelow(static_cast<CCNode*>(object));
        }
    }
}

}  // namespace

void UIClippingLayer::updateDescendantClippingAncestors() { updateBelow(this); }

CCRect UIClippingLayer::getClippingRect() {
    const CCPoint world = convertToWorldSpace(CCPointZero);
    const CCAffineTransform t = nodeToWorldTransform();
    // Only the a and d scale terms are used. Example: content 100x50 under a world scale of 2
    // gives 200x100, starting at the world position of the lower-left corner.
    const float width = m_obContentSize.width * t.a;
    const float height = m_obContentSize.height * t.d;
    if (!m_pClippingParent) {
        m_clippingRect = CCRect(world.x, world.y, width, height);
        return m_clippingRect;
    }

    // The parent's rectangle is computed first and kept, so visit can restore it after this
    // subtree.
    m_parentClippingRect = m_pClippingParent->getClippingRect();
    const CCRect& parent = m_parentClippingRect;
    float x = world.x;
    float w = width;
    // Example: world.x 40 and width 100 inside a parent spanning x 50 to 120: the left overhang of
    // 10 is cut (x 50, w 90), then the right overhang of 140 - 120 = 20, leaving w 70.
    if (world.x < parent.getMinX()) {
        w += world.x - parent.getMinX();
        x = parent.getMinX();
    }
    if (world.x + width > parent.getMaxX()) w -= world.x + width - parent.getMaxX();
    float y = world.y;
    float h = height;
    if (world.y + height > parent.getMaxY()) h -= world.y + height - parent.getMaxY();
    if (world.y < parent.getMinY()) {
        h += world.y - parent.getMinY();
        y = parent.getMinY();
    }
    // A layer wholly outside its parent ends with a negative width or height, clamped to 0 so
    // nothing shows.
    m_clippingRect = CCRect(x, y, std::max(w, 0.0f), std::max(h, 0.0f));
    return m_clippingRect;
}

void UIClippingLayer::visit() {
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    // Without clipping, without visibility or without a GL view, the base visit runs unclipped.
    if (!m_bClippingEnabled || !m_bVisible || !view) {
        CCLayerRGBA::visit();
        return;
    }
    // Only the outermost clipping layer switches the test on; nested layers rely on it already
    // being on.
    if (m_bHandleScissor) ccGLEnableScissorTest(true);
    setScissor(view, getClippingRect());
    CCLayerRGBA::visit();
    // Afterwards the outermost layer switches the test off, while a nested one restores the
    // parent's box for the parent's remaining children.
    if (m_bHandleScissor) {
        ccGLEnableScissorTest(false);
    } else if (m_pClippingParent) {
        setScissor(view, m_parentClippingRect);
    }
}

void UIClippingLayer::removeColorRenders() {
    // Both are removed with cleanup; at most one of them exists, depending on the type.
    if (m_pColorRender) m_pColorRender->removeFromParentAndCleanup(true);
    if (m_pGradientRender) m_pGradientRender->removeFromParentAndCleanup(true);
    m_pColorRender = nullptr;
    m_pGradientRender = nullptr;
}

void UIClippingLayer::setColorType(int type) {
    // Setting the same type again keeps the existing colour layer and its settings.
    if (type == m_nColorType) return;
    removeColorRenders();
    m_nColorType = type;
    const CCSize size = getContentSize();
    // Any other value, none included, leaves no colour layer.
    if (type == kUIColorTypeSolid) {
        // The colours and opacity stored by the setters are used for the new layer.
        m_pColorRender = CCLayerColor::create(withOpacity(m_solidColor, m_colorOpacity), size.width, size.height);
        addChild(m_pColorRender, kColorRenderZOrder);
    } else if (type == kUIColorTypeGradient) {
        m_pGradientRender = CCLayerGradient::create(withOpacity(m_gradientStartColor, m_colorOpacity),
                                                    withOpacity(m_gradientEndColor, m_colorOpacity), m_gradientVector);
        // The gradient is created without a size, so it is sized here.
        m_pGradientRender->setContentSize(size);
        addChild(m_pGradientRender, kColorRenderZOrder);
    }
}

void UIClippingLayer::setSolidColor(const CCColor3B& color) {
    m_solidColor = color;
    if (m_pColorRender) m_pColorRender->setColor(color);
}

void UIClippingLayer::setGradientStartColor(const CCColor3B& color) {
    m_gradientStartColor = color;
    if (m_pGradientRender) m_pGradientRender->setStartColor(color);
}

void UIClippingLayer::setGradientEndColor(const CCColor3B& color) {
    m_gradientEndColor = color;
    if (m_pGradientRender) m_pGradientRender->setEndColor(color);
}

void UIClippingLayer::setGradientVector(const CCPoint& vector) {
    m_gradientVector = vector;
    if (m_pGradientRender) m_pGradientRender->setVector(vector);
}

void UIClippingLayer::setColorOpacity(std::uint8_t opacity) {
    m_colorOpacity = opacity;
    // The opacity goes only to the layer of the current type.
    if (m_nColorType == kUIColorTypeSolid && m_pColorRender) m_pColorRender->setOpacity(opacity);
    if (m_nColorType == kUIColorTypeGradient && m_pGradientRender) m_pGradientRender->setOpacity(opacity);
}

}  // namespace engine2d::extension
