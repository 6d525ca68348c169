/*
 * The shorter createWithText overloads fill in centred or top alignment and an empty box and pass
 * on to the six-argument one, so each text label is initialised through one call to
 * initWithString. setString swaps the global default alpha format only around the base call, so
 * the texture made for the new text is RGBA4444 while textures made elsewhere keep the game's
 * format.
 */
#include "game/ui/LabelTTF16Bit.h"

#include "engine/graphics/CCTexture2D.h"
#include "game/foundation/LayoutConstants.h"

namespace Brivel {

LabelTTF16Bit* LabelTTF16Bit::create() {
    return engine2d::ccCreateWith(new LabelTTF16Bit(), [](LabelTTF16Bit* label) { return label->init(); });
}

LabelTTF16Bit* LabelTTF16Bit::createWithText(const char* text, const char* fontName, float fontSize) {
    return createWithText(text, fontName, fontSize, engine2d::CCSizeZero, engine2d::kCCTextAlignmentCenter,
                          engine2d::kCCVerticalTextAlignmentTop);
}

LabelTTF16Bit* LabelTTF16Bit::createWithText(const char* text, const char* fontName, float fontSize,
                                             const engine2d::CCSize& dimensions,
                                             engine2d::CCTextAlignment hAlignment) {
    return createWithText(text, fontName, fontSize, dimensions, hAlignment, engine2d::kCCVerticalTextAlignmentTop);
}

LabelTTF16Bit* LabelTTF16Bit::createWithText(const char* text, const char* fontName, float fontSize,
                                             const engine2d::CCSize& dimensions,
                                             engine2d::CCTextAlignment hAlignment,
                                             engine2d::CCTextVAlignment vAlignment) {
    return engine2d::ccCreateWith(new LabelTTF16Bit(), [&](LabelTTF16Bit* label) {
        return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

void LabelTTF16Bit::setString(const char* text) {
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(engine2d::kCCTexture2DPixelFormat_RGBA4444);
    CCLabelTTF::setString(text);
    // Restores the game's format, not whatever was set before the call, so a caller's own format
    // choice does not survive.
    engine2d::CCTexture2D::setDefaultAlphaPixelFormat(LayoutConstants::defaultTextureFormat);
}

}  // namespace Brivel
