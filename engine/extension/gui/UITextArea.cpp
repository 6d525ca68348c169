/*
 * Wraps one system-font label as a widget: the label is made in initNodes and added under the
 * widget's renderer, and every setter and query passes straight through to it.
 */
#include "engine/extension/gui/UITextArea.h"

#include "engine/graphics/CCLabelTTF.h"

namespace engine2d::extension {

UITextArea::UITextArea() { m_WidgetClass = kUIWidgetClassTextArea; }

UITextArea::~UITextArea() = default;

UITextArea* UITextArea::create() {
    auto* area = new UITextArea();
    if (area->init()) return area;
    area->release();
    return nullptr;
}

// Succeeds only if the base init ran and the label exists; the label comes from initNodes, so a
// failed label creation fails the widget.
bool UITextArea::init() { return UIWidget::init() && m_pTextAreaRenderer; }

void UITextArea::initNodes() {
    UIWidget::initNodes();
    m_pTextAreaRenderer = CCLabelTTF::create();
    if (m_pTextAreaRenderer) m_pRenderer->addChild(m_pTextAreaRenderer);
}

void UITextArea::setText(const char* text) {
    if (text) m_pTextAreaRenderer->setString(text);
}

const char* UITextArea::getStringValue() { return m_pTextAreaRenderer->getString(); }

void UITextArea::setTextAreaSize(const CCSize& size) { m_pTextAreaRenderer->setDimensions(size); }

void UITextArea::setTextHorizontalAlignment(CCTextAlignment alignment) {
    m_pTextAreaRenderer->setHorizontalAlignment(alignment);
}

void UITextArea::setTextVerticalAlignment(CCTextVAlignment alignment) {
    m_pTextAreaRenderer->setVerticalAlignment(alignment);
}

void UITextArea::setTextColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Colours the text only, not the widget.
    m_pTextAreaRenderer->setColor(CCColor3B{r, g, b});
}

void UITextArea::setFontSize(float size) { m_pTextAreaRenderer->setFontSize(size); }

void UITextArea::setFontName(const char* name) {
    if (name && name[0] != '\0') m_pTextAreaRenderer->setFontName(name);
}

void UITextArea::setFlipX(bool flipX) { m_pTextAreaRenderer->setFlipX(flipX); }
bool UITextArea::isFlipX() { return m_pTextAreaRenderer->isFlipX(); }
void UITextArea::setFlipY(bool flipY) { m_pTextAreaRenderer->setFlipY(flipY); }
bool UITextArea::isFlipY() { return m_pTextAreaRenderer->isFlipY(); }

void UITextArea::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    // The label shares the widget's anchor so the text lines up with the point the widget is
    // placed by.
    m_pTextAreaRenderer->setAnchorPoint(anchorPoint);
}

CCNode* UITextArea::getValidNode() { return m_pTextAreaRenderer; }

}  // namespace engine2d::extension
