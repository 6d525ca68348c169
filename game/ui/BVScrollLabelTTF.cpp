#include "game/ui/BVScrollLabelTTF.h"

#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

BVScrollLabelTTF* BVScrollLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return engine2d::ccCreateWith(new BVScrollLabelTTF(), [&](BVScrollLabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, engine2d::CCSizeZero, engine2d::kCCTextAlignmentCenter,
                                     engine2d::kCCVerticalTextAlignmentTop);
    });
}

void BVScrollLabelTTF::draw() {
    useProgramAndBlend();
    if (engine2d::CCTexture2D* texture = getTexture()) {
        engine2d::ccGLBindTexture2D(texture->getName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    drawQuad();
}
