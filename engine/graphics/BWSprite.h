#pragma once

#include "engine/graphics/CCSprite.h"

#include <GLES2/gl2.h>

namespace Zandu {

// A sprite with a program of its own that draws its texture in grey while isGray is set.
// The program ignores the vertex colour, so colour and opacity never show.
class BWSprite : public engine2d::CCSprite {
public:
    // Autoreleased, grey off; null for a null frame.
    static BWSprite* createWithSpriteFrame(engine2d::CCSpriteFrame* frame);

    bool initWithTexture(engine2d::CCTexture2D* texture, const engine2d::CCRect& rect) override;
    using engine2d::CCSprite::initWithTexture;
    bool initWithSpriteFrame(engine2d::CCSpriteFrame* frame) override;
    void draw() override;

    bool isGray = false;  // set directly by the game; read at each draw

private:
    // Builds the grey program and makes it the node's shader program.
    void initGreyProgram();

    // Location of "isGray" in the program of that GL name, looked up again when the program
    // changes.
    GLuint m_uLookedUpProgram = 0;
    GLint m_iGreyLocation = -1;
};

}  // namespace Zandu
