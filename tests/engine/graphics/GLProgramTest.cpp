/*
 * Tests the engine's shader programs against a real GLES2 context: the shader cache's built-in
 * programs, the per-location uniform cache that keeps repeated values from reaching GL, the
 * built-in matrix, time and random uniforms, and the pixels each built-in program draws. Before
 * each test the fixture sets a pixel projection and makes a 1×1 texture holding kTexel. Its
 * drawQuad follows the order a drawing node uses: use the program, set built-in then per-case
 * uniforms, set blending, bind the texture, enable attributes, point them at the vertices and
 * draw. Several tests write uniforms straight through GL behind a program's cache and then call a
 * setter, so a skipped call shows up as the directly set value surviving. The death tests make
 * their own context inside the child process.
 */
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace engine2d;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// The vertex layout of every textured quad: position, colour bytes, texture coordinates.
struct Vertex {
    GLfloat x, y, z;
    std::uint8_t r, g, b, a;
    GLfloat u, v;
};
// Twelve bytes of position, four colour bytes and eight of texture coordinates with no padding, so
// sizeof(Vertex) is the stride all three attribute pointers share.
static_assert(sizeof(Vertex) == 24);

// Unlike every expected draw result, so a pixel still holding it shows the fragment was discarded,
// as in the failing alpha-test case.
constexpr Pixel kClearColour = {10, 20, 30, 40};
constexpr Pixel kTexel = {255, 128, 64, 128};

class GLProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& context = testsupport::GLTestContext::shared();
        // Viewport pixels are points: the quad (0, 0)-(64, 64) covers the surface.
        context.resetToPixelProjection();

        // A 1×1 texture with nearest filtering gives kTexel at any texture coordinate, so every
        // textured draw samples the same texel wherever it reads.
        glGenTextures(1, &texture);
        ccGLBindTexture2D(texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kTexel.data());
    }
    void TearDown() override {
        // Deleting through the cache keeps its texture record in step, and switching all
        // attributes off leaves none enabled for the next test; any GL error raised during the
        // test then fails it.
        ccGLDeleteTexture(texture);
        ccGLEnableVertexAttribs(kVertexAttribFlagNone);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static void clear() {
        // Each byte is normalised, e.g. 10 → 10/255 ≈ 0.039, so reading the pixel back gives the
        // same bytes within rounding.
        glClearColor(kClearColour[0] / 255.0f, kClearColour[1] / 255.0f, kClearColour[2] / 255.0f,
                     kClearColour[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Draws the surface-filling quad in the order every drawing node follows. Texture
    // coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
    void drawQuad(CCGLProgram* program, unsigned int attributes, Pixel colour,
                  const std::function<void(CCGLProgram*)>& setUniforms) {
        const auto& context = testsupport::GLTestContext::shared();
        const auto w = static_cast<GLfloat>(context.width());
        const auto h = static_cast<GLfloat>(context.height());
        // The one colour is given to all four vertices.
        const auto [r, g, b, a] = colour;
        // Strip order bottom-left, bottom-right, top-left, top-right: the triangles (0, 1, 2) and
        // (1, 2, 3) together cover the w×h rectangle.
        const Vertex quad[4] = {
            {0, 0, 0, r, g, b, a, 0, 0},
            {w, 0, 0, r, g, b, a, 1, 0},
            {0, h, 0, r, g, b, a, 0, 1},
            {w, h, 0, r, g, b, a, 1, 1},
        };
        program->use();
        program->setUniformsForBuiltins();
        // Runs after use() because uniform calls apply to the current program, and after the
        // built-ins so a case's own values are the last ones set.
        if (setUniforms) setUniforms(program);
        // GL_ONE, GL_ZERO writes the fragment colour, alpha included, unmixed with the clear
        // colour, so the read-back pixel is the shader's own output.
        ccGLBlendFunc(GL_ONE, GL_ZERO);
        ccGLBindTexture2D(texture);
        ccGLEnableVertexAttribs(attributes);
        // The pointers are addresses inside quad, which glDrawArrays reads while quad is still in
        // scope; the colour bytes are normalised, so 128 arrives as about 0.502.
        glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quad[0].x);
        glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &quad[0].r);
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &quad[0].u);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Counted so a case can expect ccGetGLDraws() to be exactly 1 after one quad.
        ccIncrementGLDraws(1);
    }

    // Name of the fixture's 1×1 texture, made in SetUp and deleted in TearDown.
    GLuint texture = 0;
};

// -1 when the linked program has no active uniform of that name.
GLint uniformLocation(CCGLProgram* program, const char* name) {
    return glGetUniformLocation(program->getProgram(), name);
}

std::array<GLfloat, 16> uniformMatrix(CCGLProgram* program, const char* name) {
    // Zero-filled first, since glGetUniformfv writes only as many floats as the uniform holds; a
    // vec4 read into it fills four.
    std::array<GLfloat, 16> values{};
    glGetUniformfv(program->getProgram(), uniformLocation(program, name), values.data());
    return values;
}

std::array<GLfloat, 4> uniformVec4(CCGLProgram* program, const char* name) {
    std::array<GLfloat, 4> values{};
    glGetUniformfv(program->getProgram(), uniformLocation(program, name), values.data());
    return values;
}

void expectPixelNear(const Pixel& actual, const Pixel& expected, const char* what) {
    for (int i = 0; i < 4; ++i) {
        // A tolerance of 2 per channel absorbs float-to-byte rounding, e.g. 0.5 × 255 = 127.5 read
        // back as 127 or 128.
        EXPECT_NEAR(actual[i], expected[i], 2) << what << ", channel " << i;
    }
}

std::function<void(CCGLProgram*)> setUniform4f(const char* name, float x, float y, float z, float w) {
    // Captures the name and values by copy, so the function can sit in a case table and run later
    // inside drawQuad.
    return [=](CCGLProgram* program) {
        program->setUniformLocationWith4f(uniformLocation(program, name), x, y, z, w);
    };
}

}  // namespace

// Expects exactly these eight keys to hold linked programs whose only owner is the cache, and a
// lookup to give null for an unknown key or a null one.
TEST_F(GLProgramTest, ShaderCacheHoldsTheEightBuiltinProgramsLinked) {
    const char* keys[] = {
        "ShaderPositionTextureColor",   "ShaderPositionTextureColorAlphaTest",
        "ShaderPositionColor",          "ShaderPositionTexture",
        "ShaderPositionTexture_uColor", "ShaderPositionTextureA8Color",
        "ShaderPosition_uColor",        "ShaderPositionLengthTextureColor",
    };
    for (const char* key : keys) {
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->getProgramForKey(key);
        ASSERT_NE(program, nullptr) << key;
        GLint linked = GL_FALSE;
        glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << key;
        EXPECT_EQ(program->retainCount(), 1u) << key << ": the dictionary holds the only reference";
    }
    // A key differing from a listed one only in spelling must not be found.
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->getProgramForKey("ShaderPositionColour"), nullptr);
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->getProgramForKey(nullptr), nullptr);
}

TEST_F(GLProgramTest, PurgedShaderCacheIsBuiltAgainWithNewPrograms) {
    CCGLProgram* old = CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor);
    // Retained so the object outlives the purge: its count goes from 2 to 1 once the cache
    // releases its reference.
    old->retain();
    CCShaderCache::purgeSharedShaderCache();
    EXPECT_EQ(old->retainCount(), 1u) << "the purged cache released its programs";

    CCGLProgram* fresh = CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // old still holds its GL program, so that name is still in use; a different name shows the
    // rebuilt cache linked a new program.
    EXPECT_NE(fresh->getProgram(), old->getProgram());
    // Drops the last reference, taken above.
    old->release();
}

TEST_F(GLProgramTest, SamplingProgramsPointTheirSamplerAtUnitZeroWhenLinked) {
    for (const char* key : {kShaderPositionTextureColor, kShaderPositionTextureColorAlphaTest,
                            kShaderPositionTexture, kShaderPositionTextureUColor,
                            kShaderPositionTextureA8Color}) {
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->getProgramForKey(key);
        const GLint location = uniformLocation(program, "CC_Texture0");
        ASSERT_NE(location, -1) << key;
        const GLint unitZero = 0;
        // cacheUniformValue returns false when the bytes equal what it stored for the location, so
        // false here means linking already recorded unit 0 for CC_Texture0.
        EXPECT_FALSE(program->cacheUniformValue(location, &unitZero, sizeof(unitZero)))
            << key << ": unit 0 was already sent";
    }
}

// The cache compares bytes: a value counts as unchanged only when location, length and contents
// all match the stored ones.
TEST(GLProgramUniformCache, StoresEachLocationsLastValue) {
    CCGLProgram program;  // the cache needs no GL program
    const float one[4] = {1, 2, 3, 4};
    const float other[4] = {1, 2, 3, 5};
    const float two[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Step {
        GLint location;
        const float* value;
        std::size_t bytes;
        bool send;
    };
    // In the last three steps two shares its first 16 bytes with one but is 32 bytes long, so it
    // is sent; repeated it is not; then its first 16 bytes alone, equal in content but shorter,
    // are sent again, so length counts.
    const Step steps[] = {
        {-1, one, sizeof(one), false},  // not in the program: never sent, never stored
        {-1, one, sizeof(one), false},
        {3, one, sizeof(one), true},
        {3, one, sizeof(one), false},
        {4, one, sizeof(one), true},  // locations are independent
        {3, other, sizeof(other), true},
        {3, other, sizeof(other), false},
        {3, one, sizeof(one), true},
        {3, two, sizeof(two), true},  // a longer array with the same first vec4
        {3, two, sizeof(two), false},
        {3, two, sizeof(one), true},  // and back to one vec4
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(program.cacheUniformValue(step.location, step.value, step.bytes), step.send)
            << "step " << index++;
    }
}

TEST_F(GLProgramTest, SettersSendOnlyChangedValues) {
    // A program of its own, since the test sets a uniform behind the shared programs' caches.
    CCGLProgram program;
    CCShaderCache::sharedShaderCache()->loadDefaultShader(&program, kShaderTypePositionTextureUColor);
    program.use();
    const GLint location = uniformLocation(&program, "u_color");

    program.setUniformLocationWith4f(location, 1, 0, 0, 1);
    EXPECT_EQ(uniformVec4(&program, "u_color"), (std::array<GLfloat, 4>{1, 0, 0, 1}));

    // Set straight through GL: GL now holds green while the program's cache still holds red.
    glUniform4f(location, 0, 1, 0, 1);
    // Red is what the cache holds, so this call is skipped and GL keeps green.
    program.setUniformLocationWith4f(location, 1, 0, 0, 1);
    EXPECT_EQ(uniformVec4(&program, "u_color"), (std::array<GLfloat, 4>{0, 1, 0, 1}))
        << "an unchanged value must not reach GL";

    const GLfloat blue[4] = {0, 0, 1, 1};
    // Blue differs from the cached red, so the array setter sends it.
    program.setUniformLocationWith4fv(location, blue, 1);
    EXPECT_EQ(uniformVec4(&program, "u_color"), (std::array<GLfloat, 4>{0, 0, 1, 1}));

    program.setUniformLocationWith4f(-1, 1, 1, 1, 1);  // absent uniform: nothing happens
}

TEST_F(GLProgramTest, LoadingAnUnknownTypeLeavesTheProgramEmpty) {
    CCGLProgram program;
    // With kShaderTypeMax the test expects no GL program to be made, so getProgram() stays 0.
    CCShaderCache::sharedShaderCache()->loadDefaultShader(&program, kShaderTypeMax);
    EXPECT_EQ(program.getProgram(), 0u);
}

TEST_F(GLProgramTest, BuiltinUniformsFollowTheMatrixStacksTheRandomSourceAndTheClock) {
    CCGLProgram program;
    // Every built-in uniform feeds the output, since GL drops unused uniforms at link time and
    // their locations would be -1, leaving nothing to read back.
    program.initWithShaderSources(
        "// custom vertex stage\n"
        "attribute vec4 a_position;\n"
        "varying vec4 v_sum;\n"
        "void main() {\n"
        "    gl_Position = CC_MVPMatrix * CC_PMatrix * CC_MVMatrix * a_position;\n"
        "    v_sum = CC_Time + CC_SinTime + CC_CosTime + CC_Random01;\n"
        "}\n",
        "// custom fragment stage\n"
        "varying vec4 v_sum;\n"
        "void main() { gl_FragColor = v_sum; }\n");
    // Bound before link() because attribute bindings take effect only when a program is linked.
    program.bindAttribLocation(kAttributeNamePosition, kVertexAttribPosition);
    program.link();
    // Locations exist only after linking, so the lookup comes after link().
    program.lookUpBuiltinUniforms();

    ccGLMatrixMode(CC_GL_MODELVIEW);
    // The translation makes the model-view differ from the projection, so the three matrices can
    // be told apart.
    ccGLTranslatef(3, 4, 0);
    CCMat4 projection;
    CCMat4 modelView;
    CCMat4 product;
    ccGLGetMatrix(CC_GL_PROJECTION, &projection);
    ccGLGetMatrix(CC_GL_MODELVIEW, &modelView);
    // CC_MVPMatrix is expected to be projection × model-view, in that order.
    ccMat4Multiply(&product, &projection, &modelView);

    // Seeding with 7 again after drawing four values makes setUniformsForBuiltins draw the same
    // four, so CC_Random01 can be compared exactly.
    std::srand(7);
    std::array<GLfloat, 4> expectedRandom{};
    for (GLfloat& value : expectedRandom) value = static_cast<GLfloat>(std::rand() / 2147483648.0);
    std::srand(7);

    program.use();
    program.setUniformsForBuiltins();
    EXPECT_EQ(uniformMatrix(&program, "CC_PMatrix"), projection.mat);
    EXPECT_EQ(uniformMatrix(&program, "CC_MVMatrix"), modelView.mat);
    EXPECT_EQ(uniformMatrix(&program, "CC_MVPMatrix"), product.mat);
    EXPECT_EQ(uniformVec4(&program, "CC_Random01"), expectedRandom) << "drawn in the order x, y, z, w";

    CCDirector* director = CCDirector::sharedDirector();
    // The elapsed time the test expects is total frames times the animation interval; with t = 2,
    // CC_Time would be (0.2, 2, 4, 8).
    const auto t = static_cast<float>(director->getTotalFrames() * director->getAnimationInterval());
    EXPECT_EQ(uniformVec4(&program, "CC_Time"), (std::array<GLfloat, 4>{t / 10, t, 2 * t, 4 * t}));
    EXPECT_EQ(uniformVec4(&program, "CC_SinTime"),
              (std::array<GLfloat, 4>{t / 8, t / 4, t / 2, std::sin(t)}));
    EXPECT_EQ(uniformVec4(&program, "CC_CosTime"),
              (std::array<GLfloat, 4>{t / 8, t / 4, t / 2, std::cos(t)}));
}

TEST_F(GLProgramTest, BuiltinMatricesReachGLOnlyWhenTheyChange) {
    // A program of its own, since the test sets uniforms behind the program's cache.
    CCGLProgram program;
    CCShaderCache::sharedShaderCache()->loadDefaultShader(&program, kShaderTypePositionTextureColor);
    program.use();
    const GLint mvp = uniformLocation(&program, "CC_MVPMatrix");
    // A value neither the cached product nor the translated one holds, so finding it afterwards
    // shows GL was not written.
    const std::array<GLfloat, 16> marker{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    CCMat4 projection;
    ccGLGetMatrix(CC_GL_PROJECTION, &projection);

    // The first call sends and caches the built-ins; the marker then goes straight to GL; the
    // second call finds every matrix unchanged and skips.
    program.setUniformsForBuiltins();
    glUniformMatrix4fv(mvp, 1, GL_FALSE, marker.data());
    program.setUniformsForBuiltins();
    EXPECT_EQ(uniformMatrix(&program, "CC_MVPMatrix"), marker) << "unchanged matrices must not reach GL";

    CCMat4 moved;
    ccMat4Translation(&moved, 3, 4, 0);
    CCMat4 product;
    ccMat4Multiply(&product, &projection, &moved);
    // The overload is expected to build the product from the two matrices passed; a new model-view
    // changes it, so it is sent.
    program.setUniformsForBuiltins(projection, moved);
    EXPECT_EQ(uniformMatrix(&program, "CC_MVPMatrix"), product.mat) << "a new model-view is sent";

    // A value set through a setter makes the next call send the product again.
    program.setUniformLocationWithMatrix4fv(mvp, marker.data(), 1);
    EXPECT_EQ(uniformMatrix(&program, "CC_MVPMatrix"), marker);
    // The setter stored the marker for this location, so the product now differs from the cached
    // value and is sent again.
    program.setUniformsForBuiltins(projection, moved);
    EXPECT_EQ(uniformMatrix(&program, "CC_MVPMatrix"), product.mat);
}

TEST_F(GLProgramTest, EachBuiltinProgramDrawsWhatItPromises) {
    const Pixel white = {255, 255, 255, 255};
    const Pixel vertexColour = {128, 255, 255, 255};
    const Pixel halfAlpha = {128, 255, 255, 128};
    const unsigned int all = kVertexAttribFlagPosColorTex;
    const unsigned int textured = kVertexAttribFlagPosition | kVertexAttribFlagTexCoords;
    struct Case {
        const char* key;
        unsigned int attributes;
        Pixel colour;  // of every vertex
        std::function<void(CCGLProgram*)> setUniforms;
        Pixel nearOrigin;  // at (16, 16), texture coordinates about (0.26, 0.26)
        Pixel farCorner;   // at (60, 60), texture coordinates about (0.95, 0.95)
    };
    // The expected pixels show fragments with alpha near 0.5 kept at threshold 0.25 and discarded
    // at 0.75, which leaves kClearColour.
    const auto alphaValue = [](float value) {
        return [value](CCGLProgram* program) {
            glUniform1f(uniformLocation(program, "CC_alpha_value"), value);
        };
    };
    // Vertex colour times texel, per channel over 255: 128×255/255 = 128, 255×128/255 = 128,
    // 255×64/255 = 64, 255×128/255 = 128.
    const Pixel colourTimesTexel = {128, 128, 64, 128};
    // u_color (0.5, 1, 0.5, 1) over kTexel gives 127.5 → 128, 128, 32, 128; u_color (0.25, 0.5,
    // 0.75, 1) alone gives 64, 128, 191, 255; the A8 case keeps the vertex colour with alpha 128;
    // the length case expects different pixels at the two points.
    const Case cases[] = {
        {kShaderPositionTextureColor, all, vertexColour, nullptr, colourTimesTexel, colourTimesTexel},
        {kShaderPositionTextureColorAlphaTest, all, vertexColour, alphaValue(0.25f),
         colourTimesTexel, colourTimesTexel},
        {kShaderPositionTextureColorAlphaTest, all, vertexColour, alphaValue(0.75f), kClearColour,
         kClearColour},
        {kShaderPositionColor, kVertexAttribFlagPosition | kVertexAttribFlagColor, vertexColour,
         nullptr, vertexColour, vertexColour},
        {kShaderPositionTexture, textured, white, nullptr, kTexel, kTexel},
        {kShaderPositionTextureUColor, textured, white, setUniform4f("u_color", 0.5f, 1, 0.5f, 1),
         {128, 128, 32, 128}, {128, 128, 32, 128}},
        {kShaderPositionTextureA8Color, all, vertexColour, nullptr, halfAlpha, halfAlpha},
        {kShaderPositionUColor, kVertexAttribFlagPosition, white,
         setUniform4f("u_color", 0.25f, 0.5f, 0.75f, 1), {64, 128, 191, 255}, {64, 128, 191, 255}},
        {kShaderPositionLengthTextureColor, all, halfAlpha, nullptr, {64, 128, 128, 128}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Reset before each case so ccGetGLDraws() counts only this case's quad.
        ccResetGLDraws();
        clear();
        drawQuad(CCShaderCache::sharedShaderCache()->getProgramForKey(c.key), c.attributes, c.colour,
                 c.setUniforms);
        const auto& context = testsupport::GLTestContext::shared();
        expectPixelNear(context.readPixel(16, 16), c.nearOrigin, "near the origin");
        expectPixelNear(context.readPixel(60, 60), c.farCorner, "in the far corner");
        EXPECT_EQ(ccGetGLDraws(), 1u);
    }
}

TEST(GLProgramDeathTest, StageThatDoesNotCompileStopsWithItsNameAndGLsLog) {
    // The threadsafe style re-runs the test binary up to the death statement, so the context is
    // made inside the statement rather than taken from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The message is expected to name the stage by the text of its first comment line and to carry
    // GL's compile log, which mentions the undefined identifier.
    EXPECT_DEATH(
        {
            testsupport::GLTestContext::shared();
            CCGLProgram program;
            program.initWithShaderSources(
                nullptr, "// broken fragment stage\nvoid main() { gl_FragColor = undefinedColour; }\n");
        },
        "cannot compile the fragment stage \"broken fragment stage\".*undefinedColour");
}

TEST(GLProgramDeathTest, DebugBuildsStopWhenAProgramDoesNotLink) {
#ifdef NDEBUG
    GTEST_SKIP() << "release builds use the program as linked";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fragment stage reads a varying the vertex stage never declares, which compiles but fails
    // to link under GLSL ES.
    EXPECT_DEATH(
        {
            testsupport::GLTestContext::shared();
            CCGLProgram program;
            program.initWithShaderSources(
                "// vertex stage\nvoid main() { gl_Position = vec4(0.0); }\n",
                "// fragment stage\nvarying lowp vec4 v_unwritten;\nvoid main() { gl_FragColor = v_unwritten; }\n");
            program.link();
        },
        "cannot link a program");
#endif
}
