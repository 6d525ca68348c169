/*
 * Builds the panel's background image as a child of the renderer, drawn below the children. It
 * rebuilds that node when nine-slice mode is switched, and reapplies the stored file, kind and
 * insets to the new node. It keeps the image centred, passes colour and opacity on to it, and
 * sends the colour settings to the clipping layer. It also holds the touch takeover shared by the
 * scrolling panels: notifyScrollOfChildTouch keeps the panel alive while it routes a child's touch
 * to the delegate. scrollWithChildTouch turns that touch into press, move and release, and takes
 * the touch from the child once it moves past 5 points, which m_pStolenChild records.
 */
#include "engine/extension/gui/UIPanel.h"

#include "engine/base/CCPointExtension.h"
#include "engine/base/CCRetained.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/extension/gui/UIClippingLayer.h"
#include "engine/extension/gui/UITextureLoader.h"

namespace engine2d::extension {

namespace {

// A z-order of -1 puts the image below any child at the default z-order.
constexpr int kBackGroundImageZOrder = -1;
// This limit is compared against childTouchDistance, whose measure a subclass can narrow to one
// axis.
constexpr float kChildFocusCancelOffset = 5.0f;  // points

}  // namespace

UIPanel::UIPanel() { m_WidgetClass = kUIWidgetClassPanel; }

UIPanel::~UIPanel() = default;

UIPanel* UIPanel::create() {
    auto* panel = new UIPanel();
    if (panel->init()) return panel;
    panel->release();
    return nullptr;
}

void UIPanel::initNodes() {
    UIContainerWidget::initNodes();
    addBackGroundImage();
}

void UIPanel::addBackGroundImage() {
    // The flag chooses whether a plain sprite or a nine-slice node is built.
    m_pBackGroundImage = UITextureLoader::createRenderer(m_bBackGroundScale9Enable);
    m_pRenderer->addChild(m_pBackGroundImage, kBackGroundImageZOrder);
}

void UIPanel::setBackGroundImageScale9Enabled(bool enabled) {
    if (enabled == m_bBackGroundScale9Enable) return;
    // The old node leaves before the flag changes, so addBackGroundImage builds the other kind of
    // node.
    m_pBackGroundImage->removeFromParentAndCleanup(true);
    m_bBackGroundScale9Enable = enabled;
    addBackGroundImage();
    // The name is copied because setBackGroundImage assigns the member from the pointer it
    // receives, which here would be the member's own buffer. If no image was ever set, the name is
    // empty and the new node stays bare.
    const std::string name = m_strBackGroundImageFileName;
    setBackGroundImage(name.c_str(), m_nBackGroundImageTexType);
    // The stored insets reach the new node; they only take effect when it is a nine-slice node.
    setBackGroundImageCapInsets(m_backGroundImageCapInsets);
}

void UIPanel::setBackGroundImage(const char* fileName, int kind) {
    if (!fileName || fileName[0] == '\0') return;
    m_strBackGroundImageFileName = fileName;
    m_nBackGroundImageTexType = kind;
    // The field takes the node the loader returns.
    m_pBackGroundImage = UITextureLoader::load(m_pBackGroundImage, fileName, kind, "panel");
    // A nine-slice image stretches to fill the panel, while a plain image keeps the size of its
    // picture.
    if (m_bBackGroundScale9Enable) m_pBackGroundImage->setContentSize(m_pRenderer->getContentSize());
    m_pBackGroundImage->setColor(getColor());
    m_pBackGroundImage->setOpacity(getOpacity());
    centreBackGroundImage();
}

void UIPanel::setBackGroundImageCapInsets(const CCRect& capInsets) {
    m_backGroundImageCapInsets = capInsets;
    // The cast relies on the flag: the node was built as a nine-slice node exactly when the flag
    // was set.
    if (m_bBackGroundScale9Enable) static_cast<CCScale9Sprite*>(m_pBackGroundImage)->setCapInsets(capInsets);
}

void UIPanel::centreBackGroundImage() {
    const CCSize& size = m_pRenderer->getContentSize();
    // For example, a 200 × 100 panel places the image at (100, 50).
    m_pBackGroundImage->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
}

void UIPanel::setSize(const CCSize& size) {
    // The base runs first, so the renderer's new size is in place when the image is centred.
    UIContainerWidget::setSize(size);
    centreBackGroundImage();
    if (m_bBackGroundScale9Enable) m_pBackGroundImage->setContentSize(size);
}

void UIPanel::setBackGroundColorType(int type) { getClippingLayer()->setColorType(type); }

void UIPanel::setBackGroundColor(const CCColor3B& color) { getClippingLayer()->setSolidColor(color); }

void UIPanel::setBackGroundColor(const CCColor3B& startColor, const CCColor3B& endColor) {
    getClippingLayer()->setGradientStartColor(startColor);
    getClippingLayer()->setGradientEndColor(endColor);
}

void UIPanel::setBackGroundColorOpacity(std::uint8_t opacity) { getClippingLayer()->setColorOpacity(opacity); }

void UIPanel::setBackGroundColorVector(const CCPoint& vector) { getClippingLayer()->setGradientVector(vector); }

void UIPanel::setColor(const CCColor3B& color) {
    UIContainerWidget::setColor(color);
    // The field stays null until addBackGroundImage has run.
    if (m_pBackGroundImage) m_pBackGroundImage->setColor(color);
}

void UIPanel::setOpacity(std::uint8_t opacity) {
    UIContainerWidget::setOpacity(opacity);
    if (m_pBackGroundImage) m_pBackGroundImage->setOpacity(opacity);
}

void UIPanel::notifyScrollOfChildTouch(UIScrollDelegate& scroll, int handleState, UIWidget* sender,
                                       const CCPoint& touchPoint) {
    // The hold keeps the panel alive even if a listener earlier in the chain ended it; the check
    // that follows then drops the touch.
    const CCScopedHold hold(this);
    if (!isResourcesReleased()) scroll.onChildTouch(handleState, sender, touchPoint);
}

void UIPanel::scrollWithChildTouch(UIScrollDelegate& scroll, int handleState, UIWidget* sender,
                                   const CCPoint& touchPoint) {
    switch (handleState) {
    case kUITouchHandleBegan:
        scroll.onPress(touchPoint);
        break;
    case kUITouchHandleMoved:
        // Once a child is taken over, the distance is no longer checked, so moving back within 5
        // points does not give the touch back.
        if (sender != m_pStolenChild) {
            // For example, with the child's touch started at (100, 100), a finger at (103, 103),
            // about 4.2 points away, stays with the child, while at (104, 104), about 5.7 points,
            // the panel takes it.
            if (childTouchDistance(sender, touchPoint) <= kChildFocusCancelOffset) return;
            m_pStolenChild = sender;
        }
        // The focus is cleared on every move while the panel holds the touch.
        sender->setFocus(false);
        scroll.onMove(touchPoint);
        break;
    case kUITouchHandleEnded:
        m_pStolenChild = nullptr;
        scroll.onRelease(touchPoint);
        break;
    // Any other state is ignored.
    default:
        break;
    }
}

float UIPanel::childTouchDistance(UIWidget* sender, const CCPoint& touchPoint) {
    return ccpDistance(sender->getTouchStartPos(), touchPoint);
}

}  // namespace engine2d::extension
