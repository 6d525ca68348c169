#pragma once

#include "engine/graphics/CCLabelTTF.h"

namespace Brivel {

// A system-font label whose text textures are made in 16-bit colour (RGBA4444). Each returns
// the label autoreleased, or null when its init fails.
class LabelTTF16Bit : public engine2d::CCLabelTTF {
public:
    static LabelTTF16Bit* create();  // empty, "Helvetica" 12, left and top
    // No box, centred, top-aligned.
    static LabelTTF16Bit* createWithText(const char* text, const char* fontName, float fontSize);
    // Top-aligned.
    static LabelTTF16Bit* createWithText(const char* text, const char* fontName, float fontSize,
                                         const engine2d::CCSize& dimensions, engine2d::CCTextAlignment hAlignment);
    static LabelTTF16Bit* createWithText(const char* text, const char* fontName, float fontSize,
                                         const engine2d::CCSize& dimensions, engine2d::CCTextAlignment hAlignment,
                                         engine2d::CCTextVAlignment vAlignment);

    // Renders under RGBA4444, then restores LayoutConstants::defaultTextureFormat.
    void setString(const char* text) override;
};

}  // namespace Brivel
