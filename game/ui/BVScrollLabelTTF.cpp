/*
 * A label whose texture is set to repeat each time it is drawn. Texture coordinates beyond the
 * text's edge therefore wrap round, and the owner can scroll the text by moving the texture
 * rectangle.
 */
#include "game/ui/BVScrollLabelTTF.h"

#include "engine/graphics/CCTexture2D.h"

BVScrollLabelTTF* BVScrollLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return engine2d::ccCreateWith(new BVScrollLabelTTF(), [&](BVScrollLabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, engine2d::CCSizeZero, engine2d::kCCTextAlignmentCenter,
                                     engine2d::kCCVerticalTextAlignmentTop);
    });
}

void BVScrollLabelTTF::draw() {
    useProgramAndBlend();
    // Without a texture the quad is still drawn, just with no repeat set.
    if (engine2d::CCTexture2D* texture = getTexture()) texture->setRepeated(true);
    drawQuad();
}
