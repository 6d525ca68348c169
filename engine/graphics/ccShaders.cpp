/*
 * Holds the GLSL ES source of the built-in vertex and fragment stages as raw string constants.
 * Each vertex stage transforms a_position by CC_MVPMatrix and passes colour and/or texture
 * coordinates on as varyings, whose names and types its fragment partner must match.
 */
#include "engine/graphics/ccShaders.h"

namespace engine2d {

// Colour varyings are low precision, texture coordinates medium precision. Fragment stages
// lower the prologue's default float precision to lowp, except the length-test stage, whose
// distance computation needs mediump.

const char* const ccPositionTextureColorVert = R"(// position-texture-colour vertex stage
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Pairs with ccPositionColorFrag; the per-vertex colour is interpolated across the primitive.
const char* const ccPositionColorVert = R"(// position-colour vertex stage
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Passes no colour, so its fragment partner outputs the texel as sampled.
const char* const ccPositionTextureVert = R"(// position-texture vertex stage
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Every vertex takes the same colour from u_color; gl_PointSize has an effect only when points are
// drawn.
const char* const ccPositionUColorVert = R"(// position-uniform-colour vertex stage
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Premultiplies the vertex colour: a_color (1, 0, 0, 0.5) gives v_color (0.5, 0, 0, 0.5). Its
// varyings are named v_color and v_texcoord, so it pairs only with
// ccPositionLengthTextureColorFrag.
const char* const ccPositionLengthTextureColorVert = R"(// position-length-texture-colour vertex stage
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main()
{
    gl_Position = CC_MVPMatrix * a_position;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
}
)";

// Multiplies the texel by the interpolated vertex colour, so an opaque white vertex colour leaves
// the texture unchanged.
const char* const ccPositionTextureColorFrag = R"(// position-texture-colour fragment stage
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

const char* const ccPositionTextureColorAlphaTestFrag = R"(// alpha-test fragment stage
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform float CC_alpha_value;
void main()
{
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    if (texColor.a <= CC_alpha_value)
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// Outputs the interpolated per-vertex colour unchanged.
const char* const ccPositionColorFrag = R"(// position-colour fragment stage
precision lowp float;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* const ccPositionTextureFrag = R"(// position-texture fragment stage
precision lowp float;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

// Tints every texel by one colour for the whole draw rather than per vertex.
const char* const ccPositionTextureUColorFrag = R"(// position-texture-uniform-colour fragment stage
precision lowp float;
uniform vec4 u_color;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

// Reads only the texture's alpha: rgb comes from the vertex colour, and alpha is the product of
// the two, so vertex alpha 0.5 and texel alpha 0.4 give 0.2.
const char* const ccPositionTextureA8ColorFrag = R"(// position-texture-A8-colour fragment stage
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D CC_Texture0;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

// Same body as ccPositionColorFrag, but the varying carries the uniform colour set in the vertex
// stage.
const char* const ccPositionUColorFrag = R"(// position-uniform-colour fragment stage
precision lowp float;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// step gives 1 where the coordinate lies within distance 1 of the origin and 0 beyond it: (0.6,
// 0.8) has length 1 and is kept, while (1, 1) has length about 1.41 and becomes fully transparent.
const char* const ccPositionLengthTextureColorFrag = R"(// position-length-texture-colour fragment stage
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

}  // namespace engine2d
