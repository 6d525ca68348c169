/*
 * Implements the bitmap-font label widget around a CCLabelBMFont under the widget's renderer.
 * setFntFile reinitialises that node with an empty string, so the text has to be set after the
 * font.
 */
#include "engine/extension/gui/UILabelBMFont.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCLabelBMFont.h"

namespace engine2d::extension {

UILabelBMFont::UILabelBMFont() { m_WidgetClass = kUIWidgetClassLabelBMFont; }

UILabelBMFont::~UILabelBMFont() = default;

UILabelBMFont* UILabelBMFont::create() {
    auto* label = new UILabelBMFont();
    if (label->init()) return label;
    label->release();
    return nullptr;
}

// Fails when initNodes could not create the font renderer, since the other methods use it
// unchecked.
bool UILabelBMFont::init() { return UIWidget::init() && m_pLabelBMFontRenderer; }

void UILabelBMFont::initNodes() {
    UIWidget::initNodes();
    m_pLabelBMFontRenderer = CCLabelBMFont::create();
    if (m_pLabelBMFontRenderer) m_pRenderer->addChild(m_pLabelBMFontRenderer);
}

void UILabelBMFont::setFntFile(const char* fileName) {
    // Reinitialising with an empty string drops the shown text; automatic width, left alignment
    // and a zero offset are passed.
    if (!m_pLabelBMFontRenderer->initWithString("", fileName, kCCLabelAutomaticWidth, kCCTextAlignmentLeft,
                                                CCPointZero)) {
        // A null name is logged as empty text rather than passed to the format.
        ccLog(LogLevel::Warning, "gui", "bitmap-font label: cannot load font '%s'", fileName ? fileName : "");
        // After a failed load the node is reinitialised without a font, leaving an empty label.
        m_pLabelBMFontRenderer->initWithString("", nullptr);
    }
    updateAnchorPoint();  // the label's init resets its anchor
}

void UILabelBMFont::setText(const char* text) {
    if (text) m_pLabelBMFontRenderer->setString(text);
}

const char* UILabelBMFont::getStringValue() { return m_pLabelBMFontRenderer->getString(); }

void UILabelBMFont::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    m_pLabelBMFontRenderer->setAnchorPoint(anchorPoint);
}

CCNode* UILabelBMFont::getValidNode() { return m_pLabelBMFontRenderer; }

}  // namespace engine2d::extension
