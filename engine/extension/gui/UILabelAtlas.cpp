/*
 * Implements the character-map label widget over a UICCLabelAtlas kept under the widget's
 * renderer. Text and map settings go straight to that node, while the anchor reaches it lowered by
 * 0.25, so the glyphs stand a quarter of their height higher.
 */
#include "engine/extension/gui/UILabelAtlas.h"

#include "engine/extension/gui/UICCLabelAtlas.h"

#include <algorithm>

namespace engine2d::extension {

namespace {

// Subtracted from the anchor's y before it reaches the glyph node.
constexpr float kGlyphAnchorDrop = 0.25f;

// Negative sizes clamp to 0 before the unsigned conversion, so -5 gives 0 instead of a huge cell.
unsigned int cellSide(int pixels) { return static_cast<unsigned int>(std::max(pixels, 0)); }

}  // namespace

UILabelAtlas::UILabelAtlas() { m_WidgetClass = kUIWidgetClassLabelAtlas; }

UILabelAtlas::~UILabelAtlas() = default;

UILabelAtlas* UILabelAtlas::create() {
    auto* label = new UILabelAtlas();
    if (label->init()) return label;
    label->release();
    return nullptr;
}

bool UILabelAtlas::init() {
    if (!UIWidget::init()) return false;
    updateAnchorPoint();  // the glyphs' anchor differs from the widget's from the start
    return true;
}

void UILabelAtlas::initNodes() {
    UIWidget::initNodes();
    m_pLaberAtlasRenderer = UICCLabelAtlas::create();
    m_pRenderer->addChild(m_pLaberAtlasRenderer);
}

void UILabelAtlas::setProperty(const char* stringValue, const char* charMapFile, int itemWidth, int itemHeight,
                               const char* startCharMap, bool) {
    // Only the first byte of startCharMap counts, and a null string gives code 0; going through
    // unsigned char keeps codes above 127 non-negative.
    const auto first = static_cast<unsigned char>(startCharMap ? startCharMap[0] : '\0');
    m_pLaberAtlasRenderer->setProperty(stringValue, charMapFile, cellSide(itemWidth), cellSide(itemHeight), first);
}

void UILabelAtlas::setStringValue(const char* value) { m_pLaberAtlasRenderer->setString(value); }

const char* UILabelAtlas::getStringValue() { return m_pLaberAtlasRenderer->getString(); }

void UILabelAtlas::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    // An anchor of (0.5, 0.5) reaches the glyphs as (0.5, 0.25).
    m_pLaberAtlasRenderer->setAnchorPoint(CCPoint(anchorPoint.x, anchorPoint.y - kGlyphAnchorDrop));
}

CCNode* UILabelAtlas::getValidNode() { return m_pLaberAtlasRenderer; }

}  // namespace engine2d::extension
