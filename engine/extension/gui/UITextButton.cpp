/*
 * Adds a system-font title to a button, drawn above its pictures under the same renderer. The
 * title is kept at the centre of the normal picture: setAnchorPoint recomputes that centre, and
 * the press-state handlers shift the title by the press offset exactly when the base button
 * applies or removes it, so it moves with the picture.
 */
#include "engine/extension/gui/UITextButton.h"

#include "engine/core/CCNodeRGBA.h"
#include "engine/graphics/CCLabelTTF.h"

namespace engine2d::extension {

UITextButton::UITextButton() { m_WidgetClass = kUIWidgetClassTextButton; }

UITextButton::~UITextButton() = default;

UITextButton* UITextButton::create() {
    auto* button = new UITextButton();
    if (button->init()) return button;
    button->release();
    return nullptr;
}

bool UITextButton::init() {
    if (!UIButton::init()) return false;
    m_pTextButtonRenderer = CCLabelTTF::create();
    if (!m_pTextButtonRenderer) return false;
    m_pRenderer->addChild(m_pTextButtonRenderer);
    // With cascading off, the widget's colour and opacity do not reach the title, which keeps the
    // colour setTextColor gives it.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    // Runs once the title exists, since setAnchorPoint skips the title before that.
    updateAnchorPoint();
    return true;
}

void UITextButton::setText(const char* text) {
    if (text) m_pTextButtonRenderer->setString(text);
}

void UITextButton::setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    m_pTextButtonRenderer->setColor(CCColor3B{r, g, b});
}

void UITextButton::setFontSize(float size) { m_pTextButtonRenderer->setFontSize(size); }

void UITextButton::setFontName(const char* name) { m_pTextButtonRenderer->setFontName(name); }

void UITextButton::setFlipX(bool flipX) {
    UIButton::setFlipX(flipX);
    m_pTextButtonRenderer->setFlipX(flipX);
}

void UITextButton::setFlipY(bool flipY) {
    UIButton::setFlipY(flipY);
    m_pTextButtonRenderer->setFlipY(flipY);
}

void UITextButton::setAnchorPoint(const CCPoint& anchorPoint) {
    UIButton::setAnchorPoint(anchorPoint);
    // The title is made after the pictures: the base's init sets the anchor before it exists.
    if (!m_pTextButtonRenderer) return;
    const CCSize& size = getNormalRenderer()->getContentSize();
    const CCPoint& anchor = getNormalRenderer()->getAnchorPoint();
    // The offset from the anchor to the picture's centre: a 100 by 40 picture gives (50, 20) with
    // anchor (0, 0) and (0, 0) with anchor (0.5, 0.5).
    CCPoint centre(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y));
    if (isPressOffsetApplied()) centre = centre + kPressOffset;
    m_pTextButtonRenderer->setPosition(centre);
}

void UITextButton::onPressStateChangedToPressed() {
    // Read before the base call so moveTitleWithPicture can tell whether the base changed the
    // offset.
    const bool wasOffset = isPressOffsetApplied();
    UIButton::onPressStateChangedToPressed();
    moveTitleWithPicture(wasOffset);
}

void UITextButton::onPressStateChangedToNormal() {
    const bool wasOffset = isPressOffsetApplied();
    UIButton::onPressStateChangedToNormal();
    moveTitleWithPicture(wasOffset);
}

void UITextButton::moveTitleWithPicture(bool wasOffset) {
    // Moves only when the offset state flipped, so repeated press or release calls never shift the
    // title twice.
    if (wasOffset == isPressOffsetApplied()) return;
    const CCPoint delta = isPressOffsetApplied() ? kPressOffset : CCPointZero - kPressOffset;
    m_pTextButtonRenderer->setPosition(m_pTextButtonRenderer->getPosition() + delta);
}

}  // namespace engine2d::extension
