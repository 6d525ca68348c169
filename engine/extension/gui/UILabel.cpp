/*
 * Implements the system-font label widget: a CCLabelTTF made in initNodes sits under the widget's
 * renderer and takes the text, font, flip and anchor calls. Touch scaling switches the widget's
 * scale between a stored normal value and that value plus 0.5 as the press state changes.
 */
#include "engine/extension/gui/UILabel.h"

#include "engine/graphics/CCLabelTTF.h"

#include <algorithm>

namespace engine2d::extension {

UILabel::UILabel() { m_WidgetClass = kUIWidgetClassLabel; }

UILabel::~UILabel() = default;

UILabel* UILabel::create() {
    auto* label = new UILabel();
    if (label->init()) return label;
    label->release();
    return nullptr;
}

bool UILabel::init() {
    // A missing label renderer makes init fail, since every other method uses it without a null
    // check.
    if (!UIWidget::init() || !m_pLabelRenderer) return false;
    setPressState(kUIPressStateNormal);
    return true;
}

void UILabel::initNodes() {
    UIWidget::initNodes();
    m_pLabelRenderer = CCLabelTTF::create();
    if (m_pLabelRenderer) m_pRenderer->addChild(m_pLabelRenderer);
}

void UILabel::setText(const char* text) {
    if (text) m_pLabelRenderer->setString(text);
}

const char* UILabel::getStringValue() { return m_pLabelRenderer->getString(); }

void UILabel::setFontSize(float size) { m_pLabelRenderer->setFontSize(size); }

void UILabel::setFontName(const char* name) { m_pLabelRenderer->setFontName(name); }

void UILabel::setTouchScaleChangeAble(bool enabled) {
    m_bTouchScaleChangeEnabled = enabled;
    // The scale is captured now: a label at scale 2.0 when this is called grows to 2.5 on press
    // and goes back to 2.0 on release.
    m_fNormalScaleValue = getScale();
}

// The renderer node scales, so child widgets of the label grow with it.
void UILabel::onPressStateChangedToPressed() {
    if (m_bTouchScaleChangeEnabled) setScale(m_fNormalScaleValue + kPressedScaleIncrement);
}

void UILabel::onPressStateChangedToNormal() {
    if (m_bTouchScaleChangeEnabled) setScale(m_fNormalScaleValue);
}

void UILabel::applyScaleFactor(float x, float y) {
    // The larger factor gives one font size for both axes: factors 0.5 and 2 on a 20-point font
    // give 40 points.
    m_pLabelRenderer->setFontSize(m_pLabelRenderer->getFontSize() * std::max(x, y));
}

void UILabel::setFlipX(bool flipX) { m_pLabelRenderer->setFlipX(flipX); }
bool UILabel::isFlipX() { return m_pLabelRenderer->isFlipX(); }
void UILabel::setFlipY(bool flipY) { m_pLabelRenderer->setFlipY(flipY); }
bool UILabel::isFlipY() { return m_pLabelRenderer->isFlipY(); }

void UILabel::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    m_pLabelRenderer->setAnchorPoint(anchorPoint);
}

CCNode* UILabel::getValidNode() { return m_pLabelRenderer; }

}  // namespace engine2d::extension
