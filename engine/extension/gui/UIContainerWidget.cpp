/*
 * A widget that uses a clipping layer as its renderer and places its child widgets by one of three
 * layout rules whenever its size or layout type changes. Placed turns a wanted edge or centre into
 * a position, because containers are positioned by their lower-left corner and other widgets by
 * their anchor. Children are placed in child order. The linear layouts chain each child after the
 * one before through the margins, and the relative layout can place a child beside a widget found
 * by name. The clipping switch is passed down to the children as a flag they check.
 */
#include "engine/extension/gui/UIContainerWidget.h"

#include "engine/base/CCArray.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UIHelper.h"
#include "engine/extension/gui/UIWidgetChildren.h"

namespace engine2d::extension {

namespace {

// What the layout pass needs of a child: its size, anchor and whether it is placed by its
// lower-left corner (a container) or by its anchor.
struct Placed {
    explicit Placed(UIWidget* widget)
        : size(widget->getContentSize()),
          anchor(widget->getAnchorPoint()),
          container(widget->getWidgetType() == kUIWidgetTypeContainer) {}

    // Left edge at `left`.
    float xFromLeft(float left) const { return container ? left : left + anchor.x * size.width; }
    // Right edge at `right`.
    float xFromRight(float right) const { return container ? right - size.width : right - (1 - anchor.x) * size.width; }
    // Centred on `centre`.
    float xCentred(float centre) const {
        // Example: width 40, anchor 0.25, centred on 50: 50 - 0.25 * 40 = 40, which puts the left
        // edge at 40 - 10 = 30, that is, 50 - 20.
        return container ? centre - size.width * 0.5f : centre - (0.5f - anchor.x) * size.width;
    }
    float yFromBottom(float bottom) const { return container ? bottom : bottom + anchor.y * size.height; }
    // y grows upward, so the top edge lies size.height above the bottom.
    float yFromTop(float top) const { return container ? top - size.height : top - (1 - anchor.y) * size.height; }
    float yCentred(float centre) const {
        return container ? centre - size.height * 0.5f : centre - (0.5f - anchor.y) * size.height;
    }

    CCSize size;
    CCPoint anchor;
    bool container;
};

}  // namespace

UIContainerWidget::UIContainerWidget() {
    // This type makes parent containers place the widget by its lower-left corner in Placed.
    m_WidgetType = kUIWidgetTypeContainer;
    m_WidgetClass = kUIWidgetClassContainerWidget;
}

UIContainerWidget::~UIContainerWidget() = default;

UIContainerWidget* UIContainerWidget::create() {
    auto* container = new UIContainerWidget();
    if (container->init()) return container;
    container->release();
    return nullptr;
}

bool UIContainerWidget::init() {
    if (!UIWidget::init()) return false;
    // Colour and opacity set on the container do not cascade to its children.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    // setSize also lays out any children under the current layout type.
    setSize(CCSizeZero);
    return true;
}

// The renderer is a clipping layer; the static_cast in getClippingLayer relies on that.
void UIContainerWidget::initNodes() { m_pRenderer.reset(UIClippingLayer::create()); }

UIClippingLayer* UIContainerWidget::getClippingLayer() { return static_cast<UIClippingLayer*>(m_pRenderer.get()); }

bool UIContainerWidget::addChild(UIWidget* child) {
    if (!UIWidget::addChild(child)) return false;
    // The walk starts at this container and climbs the widget parents; any clipping container on
    // the way makes the new child check parent clipping.
    for (UIWidget* widget = this; widget; widget = widget->getWidgetParent()) {
        if (widget->isClippingEnabled()) {
            child->setCheckParentClipping(true);
            break;
        }
    }
    return true;
}

bool UIContainerWidget::isClippingEnabled() { return m_bClippingEnabled; }

void UIContainerWidget::setClippingEnabled(bool enabled) {
    m_bClippingEnabled = enabled;
    getClippingLayer()->setClippingEnabled(enabled);
    // Only direct children get the new flag.
    forEachChildWidget(getChildren(), [enabled](UIWidget* child) { child->setCheckParentClipping(enabled); });
}

void UIContainerWidget::setSize(const CCSize& size) {
    // The layouts read m_fWidth and m_fHeight, so they are set before doLayout.
    m_pRenderer->setContentSize(size);
    m_fWidth = size.width;
    m_fHeight = size.height;
    doLayout();
}

float UIContainerWidget::getWidth() { return m_fWidth; }

float UIContainerWidget::getHeight() { return m_fHeight; }

void UIContainerWidget::setLayoutType(int type) {
    // An unchanged type does not run the layout again.
    if (type == m_nLayoutType) return;
    m_nLayoutType = type;
    doLayout();
}

int UIContainerWidget::getLayoutType() { return m_nLayoutType; }

bool UIContainerWidget::pointAtSelfBody(CCNode* node, const CCPoint& point) {
    if (!node) return false;
    const CCPoint local = node->convertToNodeSpace(point);
    const CCSize& size = node->getContentSize();
    // The point is tested in the node's own space, so the node's position and scale count; points
    // on the edges are inside.
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

bool UIContainerWidget::checkChildVisibleInParent(UIWidget* parent, UIWidget* child) {
    const CCRect outer = parent->getRect();
    const CCRect inner = child->getRect();
    // An overlap test of the two rectangles; edges that only touch still count as visible.
    return !(inner.getMaxX() < outer.getMinX() || outer.getMaxX() < inner.getMinX() ||
             inner.getMaxY() < outer.getMinY() || inner.getMinY() > outer.getMaxY());
}

void UIContainerWidget::doLayout() {
    switch (m_nLayoutType) {
    case kUILayoutLinearVertical:
        layoutLinearVertical();
        break;
    case kUILayoutLinearHorizontal:
        layoutLinearHorizontal();
        break;
    case kUILayoutRelative:
        layoutRelative();
        break;
    // Any other layout type leaves the children where they are.
    default:
        break;
    }
}

void UIContainerWidget::layoutLinearHorizontal() {
    const float height = m_fHeight;
    // Children run left to right from x 0; the default gravity puts each child's top edge at the
    // container's top.
    float cursor = 0;
    forEachChildWidget(getChildren(), [&](UIWidget* child) {
        const Placed placed(child);
        const UIMargin& margin = child->getMargin();
        const float x = placed.xFromLeft(cursor);
        float y = placed.yFromTop(height);
        if (child->getLinearGravity() == kUILinearGravityCenterVertical) {
            y = placed.yCentred(height * 0.5f);
        } else if (child->getLinearGravity() == kUILinearGravityBottom) {
            y = placed.yFromBottom(0);
        }
        // The left margin moves the child right and the top margin moves it down.
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        // The cursor is read after setPosition, so the next child starts after this child's new
        // right edge plus its right margin.
        cursor = child->getRelativeRightPos() + margin.right;
    });
}

void UIContainerWidget::layoutLinearVertical() {
    const float width = m_fWidth;
    // Children stack downward from the top; the cursor is the next child's top edge, and the
    // default gravity keeps the left edge at x 0.
    float cursor = m_fHeight;
    forEachChildWidget(getChildren(), [&](UIWidget* child) {
        const Placed placed(child);
        const UIMargin& margin = child->getMargin();
        const float y = placed.yFromTop(cursor);
        float x = placed.xFromLeft(0);
        if (child->getLinearGravity() == kUILinearGravityCenterHorizontal) {
            x = placed.xCentred(width * 0.5f);
        } else if (child->getLinearGravity() == kUILinearGravityRight) {
            x = placed.xFromRight(width);
        }
        child->setPosition(CCPoint(x + margin.left, y - margin.top));
        // The cursor is read after setPosition, so the next child starts below this child's new
        // bottom edge and its bottom margin.
        cursor = child->getRelativeBottomPos() - margin.bottom;
    });
}

void UIContainerWidget::layoutRelative() {
    const float width = m_fWidth;
    const float height = m_fHeight;
    forEachChildWidget(getChildren(), [&](UIWidget* child) {
        const Placed placed(child);
        // The default is the top-left corner; the align switch below changes one or both axes.
        float x = placed.xFromLeft(0);
        float y = placed.yFromTop(height);

        const char* relativeName = child->getRelativeWidgetName();
        // An empty name means no relative widget; a name that finds nothing falls back to
        // placement in the container.
        UIWidget* relative =
            relativeName[0] != '\0' ? UIHelper::findChildByName(this, relativeName) : nullptr;
        const int align = child->getRelativeAlign();
        switch (align) {
        // TopRight changes only x, BottomLeft only y, so the other axis stays at the top or the
        // left.
        case kUIRelativeAlignTopRight:
            x = placed.xFromRight(width);
            break;
        case kUIRelativeAlignBottomLeft:
            y = placed.yFromBottom(0);
            break;
        case kUIRelativeAlignCenter:
            x = placed.xCentred(width * 0.5f);
            y = placed.yCentred(height * 0.5f);
            break;
        case kUIRelativeAlignTopCenter:
            x = placed.xCentred(width * 0.5f);
            break;
        case kUIRelativeAlignLeftCenter:
            y = placed.yCentred(height * 0.5f);
            break;
        default:
            break;
        }
        // The four sibling aligns overwrite the position from the first switch; the container
        // aligns keep theirs even when a relative widget is named.
        if (relative) {
            const float left = relative->getRelativeLeftPos();
            const float right = relative->getRelativeRightPos();
            const float top = relative->getRelativeTopPos();
            const float bottom = relative->getRelativeBottomPos();
            const int secondary = child->getRelativeSecondaryAlign();
            const UIMargin& own = child->getMargin();
            const UIMargin& other = relative->getMargin();
            switch (align) {
            case kUIRelativeAlignLeftOf:
                // The child's right edge meets the relative's left edge and moves further left by
                // the relative's left margin and the child's right margin; the secondary align
                // matches bottom edges instead of top edges.
                x = placed.xFromRight(left);
                y = secondary == kUIRelativeSecondaryAlignBottom ? placed.yFromBottom(bottom) : placed.yFromTop(top);
                x -= other.left + own.right;
                break;
            case kUIRelativeAlignRightOf:
                x = placed.xFromLeft(right);
                y = secondary == kUIRelativeSecondaryAlignBottom ? placed.yFromBottom(bottom) : placed.yFromTop(top);
                x += other.right + own.left;
                break;
            case kUIRelativeAlignAbove:
                // The secondary align lines up the right edges instead of the left edges.
                x = secondary == kUIRelativeSecondaryAlignRight ? placed.xFromRight(right) : placed.xFromLeft(left);
                y = placed.yFromBottom(top);
                y += other.top + own.bottom;
                break;
            case kUIRelativeAlignBelow:
                x = secondary == kUIRelativeSecondaryAlignRight ? placed.xFromRight(right) : placed.xFromLeft(left);
                y = placed.yFromTop(bottom);
                y -= other.bottom + own.top;
                break;
            default:
                break;
            }
        }
        // Margins are applied only by the sibling aligns. A relative widget that comes later in
        // child order is read at its old position.
        child->setPosition(CCPoint(x, y));
    });
}

}  // namespace engine2d::extension
