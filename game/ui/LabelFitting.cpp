/*
 * Fits text to space either by building a double-size label at half scale and shrinking that
 * scale, or by lowering an existing label's font size until its width, divided by its scale, fits.
 */
#include "game/ui/LabelFitting.h"

#include "engine/extension/gui/UILabel.h"
#include "engine/extension/gui/UILabelAtlas.h"
#include "engine/graphics/CCLabelTTF.h"
#include "game/ui/LabelTTF16Bit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Brivel {

namespace {

// A shrunk size: int(int(size) x limit / measured), at least 1.
float shrunkFontSize(float size, float limit, float measured) {
    // The size is truncated before scaling: 24.7 points, limit 100, measured 150 gives 24 x 100 /
    // 150 = 16.
    const int whole = static_cast<int>(size);
    return static_cast<float>(std::max(1, static_cast<int>(static_cast<float>(whole) * limit / measured)));
}

}  // namespace

LabelTTF16Bit* createCaptionLabel(const char* text, const char* fontName, float size) {
    LabelTTF16Bit* label = LabelTTF16Bit::createWithText(text, fontName, 2 * size);
    if (label) label->setScale(0.5f);
    return label;
}

LabelTTF16Bit* createFittedLabel(const char* text, const char* fontName, float size, const engine2d::CCSize& box,
                                 engine2d::CCTextAlignment hAlignment) {
    // Laid out at the box's width with no height limit first, so that a wrapped text taller than
    // the box is shown smaller and whole rather than cut at the box's bottom.
    LabelTTF16Bit* label =
        LabelTTF16Bit::createWithText(text, fontName, 2 * size, engine2d::CCSize(2 * box.width, 0), hAlignment);
    if (!label) return nullptr;
    const float halfHeight = label->getContentSize().height / 2;
    if (halfHeight > box.height) {
        // Half the double-size content height is its shown height at scale 0.5; a box 50 high and
        // content 160 high give scale 50 / 80 x 0.5 = 0.3125, showing 50, and the label keeps its
        // width-only box.
        label->setScale(box.height / halfHeight * 0.5f);
        return label;
    }
    label->setDimensions(box * 2);
    label->setScale(0.5f);
    return label;
}

LabelTTF16Bit* createLabelFittedToBox(const char* text, const char* fontName, float size,
                                      const engine2d::CCSize& box, engine2d::CCTextAlignment hAlignment) {
    // Whole lines of the box; a size of 0 or below fits none.
    const float lines = size > 0 ? std::floor(std::min(box.height / size, 1e6f)) : 0.0f;
    const float bytes = static_cast<float>(text ? std::strlen(text) : 0);
    // Size 10, 30 bytes, box 100 wide and 25 high: 2 lines, 300 > 200, so the size becomes 200 /
    // 30, about 6.7.
    if (size * bytes > box.width * lines) size = box.width * lines / bytes;
    size = std::min(size, box.height);
    LabelTTF16Bit* label = LabelTTF16Bit::createWithText(text, fontName, 2 * size, box * 2, hAlignment);
    if (label) label->setScale(0.5f);
    return label;
}

engine2d::CCLabelTTF* fitLabelFontToWidth(engine2d::CCLabelTTF* label, const char* text, float width) {
    label->setString(text);
    // The label must not be null; the limit is in unscaled units, e.g. width 100 at scale 0.5
    // allows 200.
    const float limit = width / label->getScale();
    const float measured = label->getContentSize().width;
    if (measured > limit) label->setFontSize(shrunkFontSize(label->getFontSize(), limit, measured));
    // Text does not narrow exactly with its size (kerning, hinting, the outline's margin): the
    // last steps are taken one point at a time.
    while (label->getContentSize().width > limit && label->getFontSize() > 1) {
        label->setFontSize(std::max(1.0f, label->getFontSize() - 1));
    }
    return label;
}

void fitLabelsToOneSize(std::initializer_list<engine2d::CCLabelTTF*> labels, float width) {
    float size = 0;
    for (engine2d::CCLabelTTF* label : labels) {
        if (label == nullptr) continue;
        // Copied so setString receives text that is not the label's own buffer.
        const std::string text = label->getString();
        fitLabelFontToWidth(label, text.c_str(), width);
        // Zero marks no size yet; sizes 18 and 14 leave 14 for every label.
        size = size > 0 ? std::min(size, label->getFontSize()) : label->getFontSize();
    }
    for (engine2d::CCLabelTTF* label : labels) {
        if (label != nullptr) label->setFontSize(size);
    }
}

engine2d::extension::UILabel* fitWidgetFontToWidth(engine2d::extension::UILabel* label, float fontSize,
                                                   const char* text, float width) {
    label->setText(text);
    const float measured = label->getContentSize().width;
    // measured is taken at the old size, before this change; the size is cut to whole points.
    label->setFontSize(static_cast<float>(static_cast<int>(fontSize)));
    const float limit = width / label->getScale();
    if (measured > limit) label->setFontSize(shrunkFontSize(fontSize, limit, measured));
    return label;
}

void setLabelTextFitted(engine2d::extension::UILabelAtlas* label, const char* text, const engine2d::CCPoint& centre,
                        float maxWidth, float scale) {
    label->setStringValue(text);
    const float width = label->getContentSize().width * scale;
    float x;
    if (width > maxWidth) {
        // maxWidth 100, content 80 and scale 2 give a shown 160, so the scale becomes 100 / 160 x
        // 2 = 1.25.
        label->setScale(maxWidth / width * scale);
        x = centre.x - maxWidth / 2;
    } else {
        label->setScale(scale);
        x = centre.x - width / 2;
    }
    // x is half the shown width left of centre, which centres the label when its anchor is at its
    // left edge.
    label->setPosition(engine2d::CCPoint(x, centre.y));
}

}  // namespace Brivel
