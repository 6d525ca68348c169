/*
 * Gives a sprite a shader program of its own that pairs the engine's position-texture-colour
 * vertex stage with a fragment stage writing the texel's grey luma while the isGray uniform is 1.
 * Both init paths build that program only after the base sprite init succeeds, and draw sets
 * isGray before each quad.
 */
#include "engine/graphics/BWSprite.h"

#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/ccShaders.h"

#include <GLES2/gl2.h>

namespace Zandu {

using namespace engine2d;

namespace {

// Rec. 601 luma of the texel while isGray is 1; the vertex colour is not used.
constexpr const char* kGreyFragment = R"(// grey-scale sprite fragment stage
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int isGray;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (isGray == 1) {
        float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
        gl_FragColor = vec4(grey, grey, grey, texel.a);
    } else {
        gl_FragColor = texel;
    }
}
)";

}  // namespace

BWSprite* BWSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return nullptr;
    return ccCreateWith(new BWSprite(), [frame](BWSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

bool BWSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    const bool initialised = CCSprite::initWithTexture(texture, rect);
    if (initialised) initGreyProgram();
    return initialised;
}

bool BWSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    const bool initialised = CCSprite::initWithSpriteFrame(frame);
    if (initialised) initGreyProgram();
    return initialised;
}

void BWSprite::initGreyProgram() {
    auto* program = new CCGLProgram();
    program->initWithShaderSources(ccPositionTextureColorVert, kGreyFragment);
    setShaderProgram(program);
    program->release();
    // Bound before link, since glBindAttribLocation only takes effect when the program is next
    // linked.
    program->bindAttribLocation(kAttributeNamePosition, kVertexAttribPosition);
    program->bindAttribLocation(kAttributeNameColor, kVertexAttribColor);
    program->bindAttribLocation(kAttributeNameTexCoord, kVertexAttribTexCoords);
    program->link();
    program->lookUpBuiltinUniforms();
    m_uLookedUpProgram = 0;  // a new program may reuse the old one's GL name
}

void BWSprite::draw() {
    // Its own program and uniform: never queued with other sprites.
    useProgramAndBlend();
    const GLuint program = m_pShaderProgram->getProgram();
    // The location is fetched once per GL program name: after initGreyProgram zeroes the
    // remembered name, the first draw looks it up and later draws reuse it.
    if (program != m_uLookedUpProgram) {
        m_iGreyLocation = glGetUniformLocation(program, "isGray");
        m_uLookedUpProgram = program;
    }
    // glUniform writes to the current program, so this follows useProgramAndBlend; the call
    // reaches GL only when the cached value differs from the one last sent.
    m_pShaderProgram->setUniformLocationWith1i(m_iGreyLocation, isGray ? 1 : 0);
    drawQuad();
}

}  // namespace Zandu
