/*
 * Wraps a UICCTextField as a text-input widget. initNodes creates the text field as a child of the
 * widget's renderer, and most setters simply forward to it. init fails when that text field is
 * missing and turns on per-frame updates. A touch opens the keyboard. The text field then raises
 * flags for attach, detach, insert and delete, and update polls them each frame through report,
 * clearing each set flag and calling its listener. Once setTouchSize has been called, hitTest
 * checks a fixed area around the anchor instead of the text's bounds.
 */
#include "engine/extension/gui/UITextField.h"

#include "engine/extension/gui/UICCTextField.h"

namespace engine2d::extension {

UITextField::UITextField() { m_WidgetClass = kUIWidgetClassTextField; }

UITextField::~UITextField() = default;

UITextField* UITextField::create() {
    auto* field = new UITextField();
    // A failed init releases the new field and returns null. A successful one keeps its creation
    // reference and is not autoreleased.
    if (field->init()) return field;
    field->release();
    return nullptr;
}

bool UITextField::init() {
    // UIWidget::init has already run initNodes, so a null text field here means it could not be
    // created.
    if (!UIWidget::init() || !m_pTextFieldRenderer) return false;
    // Without this, update is never called and no listener ever fires. If the field is not yet in
    // a UI layer, joining a layer later registers it.
    setUpdateEnabled(true);
    return true;
}

void UITextField::initNodes() {
    UIWidget::initNodes();
    // Default placeholder text, font name and a size of 20 points. All of these can be changed
    // through the setters.
    m_pTextFieldRenderer = UICCTextField::create("input words here", "Thonburi", 20);
    if (m_pTextFieldRenderer) m_pRenderer->addChild(m_pTextFieldRenderer);
}

void UITextField::setTouchSize(const CCSize& size) {
    m_touchSize = size;
    // There is no call that switches back to hitting over the text's bounds.
    m_bUseTouchArea = true;
}

void UITextField::setText(const char* text) {
    if (text) m_pTextFieldRenderer->setString(text);
}

const char* UITextField::getStringValue() { return m_pTextFieldRenderer->getString(); }

void UITextField::setPlaceHolder(const char* text) { m_pTextFieldRenderer->setPlaceHolder(text); }

void UITextField::setFontSize(float size) { m_pTextFieldRenderer->setFontSize(size); }

void UITextField::setFontName(const char* name) { m_pTextFieldRenderer->setFontName(name); }

void UITextField::setMaxLengthEnabled(bool enabled) { m_pTextFieldRenderer->setMaxLengthEnabled(enabled); }

void UITextField::setMaxLength(int length) { m_pTextFieldRenderer->setMaxLength(length); }

void UITextField::setPasswordEnabled(bool enabled) { m_pTextFieldRenderer->setPasswordEnabled(enabled); }

void UITextField::setPasswordStyleText(const char* styleText) {
    m_pTextFieldRenderer->setPasswordStyleText(styleText);
}

void UITextField::detachWithIME() { m_pTextFieldRenderer->detachWithIME(); }

void UITextField::addAttachWithIMEEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_attachListener = Listener{target, selector};
}

void UITextField::addDetachWithIMEEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_detachListener = Listener{target, selector};
}

void UITextField::addInsertTextEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_insertListener = Listener{target, selector};
}

void UITextField::addDeleteBackwardEvent(CCObject* target, CCMenuHandlerSelector selector) {
    m_deleteListener = Listener{target, selector};
}

bool UITextField::report(bool (UICCTextField::*get)() const, void (UICCTextField::*clear)(bool),
                         const Listener& listener) {
    // No pending event of this kind, so update goes on to the next flag.
    if (!(m_pTextFieldRenderer->*get)()) return true;
    // Cleared first: an event the listener causes is reported in the next frame.
    (m_pTextFieldRenderer->*clear)(false);
    // The flag is cleared even when no listener is set. A listener with either its target or its
    // selector null is skipped.
    if (listener.target && listener.selector) (listener.target->*listener.selector)(this);
    // A listener may end the field. In that case update stops before it reads any more flags from
    // a text field that has been cleaned up.
    return !isResourcesReleased();
}

void UITextField::update(float) {
    if (!report(&UICCTextField::getAttachWithIME, &UICCTextField::setAttachWithIME, m_attachListener)) return;
    if (!report(&UICCTextField::getDetachWithIME, &UICCTextField::setDetachWithIME, m_detachListener)) return;
    if (!report(&UICCTextField::getInsertText, &UICCTextField::setInsertText, m_insertListener)) return;
    report(&UICCTextField::getDeleteBackward, &UICCTextField::setDeleteBackward, m_deleteListener);
}

void UITextField::onTouchBegan(const CCPoint& touchPoint) {
    UIWidget::onTouchBegan(touchPoint);
    // The base handler fires the push listener last, and that listener may end the widget. The
    // keyboard only opens when the widget survived.
    if (!isResourcesReleased()) m_pTextFieldRenderer->attachWithIME();
}

bool UITextField::hitTest(const CCPoint& point) {
    if (!m_bUseTouchArea) return UIWidget::hitTest(point);
    if (isResourcesReleased() || !isAbsoluteVisible()) return false;
    // The point is converted into the renderer's space, so m_touchSize is measured in the
    // renderer's unscaled units.
    const CCPoint local = m_pRenderer->convertToNodeSpace(point);
    const CCPoint& anchor = getAnchorPoint();
    // Example: a touch size of 100x40 with anchor (0.5,0.5) gives left -50 and bottom -20. That
    // accepts local x from -50 to 50 and y from -20 to 20.
    const float left = -m_touchSize.width * anchor.x;
    const float bottom = -m_touchSize.height * anchor.y;
    return local.x >= left && local.x <= left + m_touchSize.width && local.y >= bottom &&
           local.y <= bottom + m_touchSize.height;
}

void UITextField::setColor(const CCColor3B& color) {
    UIWidget::setColor(color);
    m_pTextFieldRenderer->setColor(color);
}

void UITextField::setOpacity(std::uint8_t opacity) {
    UIWidget::setOpacity(opacity);
    m_pTextFieldRenderer->setOpacity(opacity);
}

void UITextField::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    // The text field takes the same anchor, so its text lines up with the widget's own anchored
    // position.
    m_pTextFieldRenderer->setAnchorPoint(anchorPoint);
}

// Base hit testing and size queries measure the text field instead of the renderer.
CCNode* UITextField::getValidNode() { return m_pTextFieldRenderer; }

}  // namespace engine2d::extension
