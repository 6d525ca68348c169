/*
 * A check box widget built from five sprites under the widget's renderer, shown or hidden by the
 * press-state hooks according to the selection. onTouchEnded runs a tap: it drops the focus, tells
 * the parent, runs the release event, and only then toggles the selection and fires the select or
 * unselect listener. After the parent and after the release event it checks whether the widget's
 * resources were released. loadTexture keeps whatever node UITextureLoader returns and copies the
 * widget's colour, opacity and anchor onto it.
 */
#include "engine/extension/gui/UICheckBox.h"

#include "engine/core/CCNodeRGBA.h"
#include "engine/graphics/CCSprite.h"

namespace engine2d::extension {

UICheckBox::UICheckBox() { m_WidgetClass = kUIWidgetClassCheckBox; }

UICheckBox::~UICheckBox() = default;

UICheckBox* UICheckBox::create() {
    auto* box = new UICheckBox();
    // A failed init releases the box and returns null; a success keeps its creation reference and
    // is not autoreleased.
    if (box->init()) return box;
    box->release();
    return nullptr;
}

bool UICheckBox::init() {
    if (!UIWidget::init()) return false;
    setPressState(kUIPressStateNormal);
    // m_bIsSelected starts true and is cleared here, so a new box starts unselected with its cross
    // hidden.
    if (m_bIsSelected) {
        m_bIsSelected = false;
        show(kFrontCross, false);
    }
    return true;
}

void UICheckBox::initNodes() {
    UIWidget::initNodes();
    for (CCNodeRGBA*& picture : m_pictures) {
        // Each slot gets a renderer before any texture is loaded, so show, the anchor loop and the
        // flip loops have a node to work on.
        picture = UITextureLoader::createRenderer(false);
        m_pRenderer->addChild(picture);
    }
}

void UICheckBox::show(Picture picture, bool visible) { m_pictures[picture]->setVisible(visible); }

void UICheckBox::loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                              const char* backGroundDisabled, const char* frontCrossDisabled, int kind) {
    loadBackGroundTexture(backGround, kind);
    loadBackGroundSelectedTexture(backGroundSelected, kind);
    loadFrontCrossTexture(cross, kind);
    loadBackGroundDisabledTexture(backGroundDisabled, kind);
    loadFrontCrossDisabledTexture(frontCrossDisabled, kind);
}

void UICheckBox::loadBackGroundTexture(const char* name, int kind) { loadTexture(kBackGround, name, kind); }

void UICheckBox::loadBackGroundSelectedTexture(const char* name, int kind) {
    loadTexture(kBackGroundSelected, name, kind);
}

void UICheckBox::loadFrontCrossTexture(const char* name, int kind) { loadTexture(kFrontCross, name, kind); }

void UICheckBox::loadBackGroundDisabledTexture(const char* name, int kind) {
    loadTexture(kBackGroundDisabled, name, kind);
}

void UICheckBox::loadFrontCrossDisabledTexture(const char* name, int kind) {
    loadTexture(kFrontCrossDisabled, name, kind);
}

void UICheckBox::loadTexture(Picture picture, const char* name, int kind) {
    // A null or empty name leaves the current picture as it was.
    if (!name || name[0] == '\0') return;
    CCNodeRGBA* renderer = UITextureLoader::load(m_pictures[picture], name, kind, "check box");
    // The loader may hand back a different node than it was given, so the slot takes whichever it
    // returns.
    m_pictures[picture] = renderer;
    renderer->setColor(getColor());
    renderer->setOpacity(getOpacity());
    // A loaded sprite is centred; the widget's anchor holds for every picture.
    renderer->setAnchorPoint(getAnchorPoint());
}

void UICheckBox::addSelectEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_selectListener = Listener{target, selector};
}

void UICheckBox::addUnSelectEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_unselectListener = Listener{target, selector};
}

void UICheckBox::fire(const Listener& listener) {
    // A listener with no target or no selector is skipped; the check box is passed as the sender.
    if (listener.target && listener.selector) (listener.target->*listener.selector)(this);
}

// The box's own handling comes first and the listeners last: a listener may end the check box,
// after which nothing else of it is touched.
void UICheckBox::onTouchEnded(const CCPoint& touchPoint) {
    // Read before setFocus(false) clears it; it tells whether the touch still counts as a tap on
    // the box.
    const bool tapped = isFocus();
    setFocus(false);
    if (UIWidget* parent = getWidgetParent()) parent->notifyChildTouch(kUITouchHandleEnded, this, touchPoint);
    // The parent's handling may have released the widget; then nothing more of it is touched.
    if (!tapped || isResourcesReleased()) return;
    releaseEvent();
    // The release handler may release the widget too.
    if (isResourcesReleased()) return;
    // The toggle comes after the release event, so that handler still sees the old selection.
    m_bIsSelected = !m_bIsSelected;
    show(kFrontCross, m_bIsSelected);
    fire(m_bIsSelected ? m_selectListener : m_unselectListener);
}

// The cross follows the selection again after the disabled look.
void UICheckBox::onPressStateChangedToNormal() {
    show(kBackGround, true);
    show(kBackGroundSelected, false);
    show(kBackGroundDisabled, false);
    show(kFrontCrossDisabled, false);
    show(kFrontCross, m_bIsSelected);
}

// The cross keeps its visibility while pressed; only the background swaps to its pressed picture.
void UICheckBox::onPressStateChangedToPressed() {
    show(kBackGround, false);
    show(kBackGroundSelected, true);
    show(kBackGroundDisabled, false);
    show(kFrontCrossDisabled, false);
}

// The normal cross is hidden and the disabled cross takes its place when the box is selected.
void UICheckBox::onPressStateChangedToDisabled() {
    show(kBackGround, false);
    show(kBackGroundSelected, false);
    show(kFrontCross, false);
    show(kBackGroundDisabled, true);
    show(kFrontCrossDisabled, m_bIsSelected);
}

// Hit tests use the background picture in every press state.
CCNode* UICheckBox::getValidNode() { return m_pictures[kBackGround]; }

void UICheckBox::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    for (CCNodeRGBA* picture : m_pictures) picture->setAnchorPoint(anchorPoint);
}

void UICheckBox::setFlipX(bool flipX) {
    // Every picture is treated as a plain sprite, as the renderers made by createRenderer(false)
    // are.
    for (CCNodeRGBA* picture : m_pictures) static_cast<CCSprite*>(picture)->setFlipX(flipX);
}

// Only the background is read; the setters flip all five alike.
bool UICheckBox::isFlipX() { return static_cast<CCSprite*>(m_pictures[kBackGround])->isFlipX(); }

void UICheckBox::setFlipY(bool flipY) {
    for (CCNodeRGBA* picture : m_pictures) static_cast<CCSprite*>(picture)->setFlipY(flipY);
}

bool UICheckBox::isFlipY() { return static_cast<CCSprite*>(m_pictures[kBackGround])->isFlipY(); }

}  // namespace engine2d::extension
