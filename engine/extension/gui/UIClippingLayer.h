#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/core/CCLayerRGBA.h"

#include <cstdint>

namespace engine2d {
class CCLayerColor;
class CCLayerGradient;
}  // namespace engine2d

namespace engine2d::extension {

// What a clipping layer shows below its children.
enum UIClippingLayerColorType {
    kUIColorTypeNone = 0,
    kUIColorTypeSolid = 1,
    kUIColorTypeGradient = 2,
};

// A container widget's renderer: a layer that clips the drawing of its subtree to its own
// rectangle with the GL scissor test, and can show a solid or gradient colour below its
// children. A clipping layer inside another one (its clipping parent) narrows the scissor to
// the intersection while its subtree draws and gives the ancestor's rectangle back afterwards,
// so later siblings are clipped by the ancestor again. Clipping needs the director's GL view;
// without one the subtree draws unclipped. Rotation and skew are not taken into account.
class UIClippingLayer : public CCLayerRGBA {
public:
    UIClippingLayer() = default;
    ~UIClippingLayer() override;

    static UIClippingLayer* create();  // window-sized, autoreleased

    // The background colour layers take the same size.
    void setContentSize(const CCSize& size) override;
    // Learns the clipping parent.
    void onEnter() override;
    void onExit() override;
    void visit() override;

    void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return m_bClippingEnabled; }
    // When clipping, finds the nearest clipping ancestor layer.
    void checkClippingAncestor();
    // Every clipping layer below this one looks for its clipping ancestor again.
    void updateDescendantClippingAncestors();
    // World rectangle in points, intersected with the clipping parent's; remembered.
    CCRect getClippingRect();
    UIClippingLayer* getClippingParent() const { return m_pClippingParent; }

    // type: UIClippingLayerColorType. The colour layer sits at z-order -2, below every widget.
    void setColorType(int type);
    int getColorType() const { return m_nColorType; }
    void setSolidColor(const CCColor3B& color);
    void setGradientStartColor(const CCColor3B& color);
    void setGradientEndColor(const CCColor3B& color);
    void setGradientVector(const CCPoint& vector);
    void setColorOpacity(std::uint8_t opacity);
    CCLayerColor* getColorRender() const { return m_pColorRender; }
    CCLayerGradient* getGradientRender() const { return m_pGradientRender; }

private:
    void removeColorRenders();

    bool m_bClippingEnabled = false;
    bool m_bHandleScissor = true;  // this layer switches the scissor test on and off itself
    CCRect m_clippingRect;         // world points, last computed
    CCRect m_parentClippingRect;   // restored after the subtree drew
    UIClippingLayer* m_pClippingParent = nullptr;  // a node ancestor, weak
    CCLayerColor* m_pColorRender = nullptr;        // children of this layer, weak
    CCLayerGradient* m_pGradientRender = nullptr;
    int m_nColorType = kUIColorTypeNone;
    CCColor3B m_solidColor = ccWHITE;
    CCColor3B m_gradientStartColor = ccWHITE;
    CCColor3B m_gradientEndColor = ccWHITE;
    CCPoint m_gradientVector{0.0f, -1.0f};
    std::uint8_t m_colorOpacity = 255;
};

}  // namespace engine2d::extension
