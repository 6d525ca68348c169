#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/graphics/CCFontDefinition.h"

#include <initializer_list>

namespace engine2d {
class CCLabelTTF;
namespace extension {
class UILabel;
class UILabelAtlas;
}  // namespace extension
}  // namespace engine2d

namespace Brivel {

class LabelTTF16Bit;

// Captions are drawn at twice their size and shown at half scale, so text stays sharp on
// high-resolution screens. Font sizes are points; each label is autoreleased (null when its
// init fails).

// The text at font size 2 x size, no box, centred, top-aligned, scale 0.5.
LabelTTF16Bit* createCaptionLabel(const char* text, const char* fontName, float size);
// At font size 2 x size in a box of 2 x box, top-aligned, scale 0.5; shrunk further when its
// text runs taller than the box.
LabelTTF16Bit* createFittedLabel(const char* text, const char* fontName, float size, const engine2d::CCSize& box,
                                 engine2d::CCTextAlignment hAlignment);
// As createFittedLabel, with the font size first lowered so that the text's bytes at that size
// fill no more than the box's lines.
LabelTTF16Bit* createLabelFittedToBox(const char* text, const char* fontName, float size,
                                      const engine2d::CCSize& box, engine2d::CCTextAlignment hAlignment);

// Sets the text, then lowers the font size (never below 1) so the label's width times its
// scale fits `width`. Returns the label.
engine2d::CCLabelTTF* fitLabelFontToWidth(engine2d::CCLabelTTF* label, const char* text, float width);
// Fits each label's own text to `width` as fitLabelFontToWidth does, then gives them all the smallest of those sizes:
// captions side by side read in one size. Null labels are skipped.
void fitLabelsToOneSize(std::initializer_list<engine2d::CCLabelTTF*> labels, float width);
// The same for a text widget: its width is measured before the new font size applies.
engine2d::extension::UILabel* fitWidgetFontToWidth(engine2d::extension::UILabel* label, float fontSize,
                                                   const char* text, float width);
// Sets the atlas label's text and centres it on `centre`, scaled by `scale`, or narrowed to
// maxWidth when it is wider.
void setLabelTextFitted(engine2d::extension::UILabelAtlas* label, const char* text, const engine2d::CCPoint& centre,
                        float maxWidth, float scale);

}  // namespace Brivel
