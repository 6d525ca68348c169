/*
 * Tests the GL state cache, whose calls skip GL when the cached state already matches the request.
 * The fixture starts every test with vertex array object 0, an invalidated cache, no program and
 * all three attributes disabled; TearDown deletes the textures it handed out through the cache and
 * invalidates again. Helpers read the real state back from GL rather than from the cache, and the
 * OES vertex array functions are looked up through EGL. Scissor state differs: reads come from the
 * cache once known, while every change is sent to GL.
 */
#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine2d;

// Each test changes GL state behind the cache's back and then calls through the cache: when the
// cache skips the call, GL keeps the state the test set directly.

namespace {

class GLStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared();
        // Binding vertex array 0 first makes the disables below act on the default array, which
        // the attribute tests read back.
        ccGLBindVAO(0);
        ccGLInvalidateStateCache();
        // GL starts with no program, so a test's first ccGLUseProgram visibly changes it.
        glUseProgram(0);
        // The invalidated cache takes every attribute for disabled; earlier draws may have
        // left some enabled.
        for (GLuint index : {kVertexAttribPosition, kVertexAttribColor, kVertexAttribTexCoords}) {
            glDisableVertexAttribArray(index);
        }
    }
    void TearDown() override {
        // Deleting through the cache makes it forget each name on every unit.
        for (GLuint texture : textures) ccGLDeleteTexture(texture);
        ccGLInvalidateStateCache();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // GL name of a built-in program the shader cache keeps alive.
    GLuint program(const char* key) {
        return CCShaderCache::sharedShaderCache()->getProgramForKey(key)->getProgram();
    }
    GLuint newTexture() {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // Recorded so TearDown deletes it.
        textures.push_back(texture);
        return texture;
    }

    std::vector<GLuint> textures;
};

GLint currentProgram() {
    GLint name = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &name);
    return name;
}

GLint boundTexture(GLuint unit) {
    // Changes the active texture unit straight through GL, leaving it at unit afterwards.
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

GLint boundVertexArray() {
    GLint name = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &name);
    return name;
}

bool attribEnabled(GLuint index) {
    GLint enabled = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled != 0;
}

GLuint newVertexArray() {
    // Looked up once per process through EGL, as the OES extension entry points are not linked
    // directly.
    static const auto generate = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(
        eglGetProcAddress("glGenVertexArraysOES"));
    GLuint vao = 0;
    generate(1, &vao);
    return vao;
}

void deleteVertexArray(GLuint vao) {
    static const auto remove = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(
        eglGetProcAddress("glDeleteVertexArraysOES"));
    remove(1, &vao);
}

}  // namespace

TEST_F(GLStateCacheTest, UseProgramSkipsTheCurrentProgramUntilInvalidated) {
    const GLuint colour = program(kShaderPositionColor);
    ccGLUseProgram(colour);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(colour));

    glUseProgram(0);
    ccGLUseProgram(colour);
    EXPECT_EQ(currentProgram(), 0) << "the repeated program must not reach GL";

    // Invalidating drops the cached program, so the same call now reaches GL.
    ccGLInvalidateStateCache();
    ccGLUseProgram(colour);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(colour));
}

TEST_F(GLStateCacheTest, DeletingAnotherProgramKeepsTheCurrentOneCached) {
    const GLuint colour = program(kShaderPositionColor);
    ccGLUseProgram(colour);
    // Deletes a fresh program that was never current; the cache is expected to keep its record of
    // colour, so the next use is still skipped.
    ccGLDeleteProgram(glCreateProgram());
    glUseProgram(0);
    ccGLUseProgram(colour);
    EXPECT_EQ(currentProgram(), 0);
}

TEST_F(GLStateCacheTest, DeletingTheCurrentProgramMakesTheNextUseReachGL) {
    auto* doomed = new CCGLProgram();
    CCShaderCache::sharedShaderCache()->loadDefaultShader(doomed, kShaderTypePositionColor);
    const GLuint name = doomed->getProgram();
    doomed->use();
    doomed->release();  // deletes its GL program through the cache while it is current

    // GL frees the name once the program stops being current, so a call that reaches GL
    // with that name is refused; a call the cache skipped would leave no error.
    glUseProgram(0);
    // Reading the error flag clears it, so any error seen next comes from ccGLUseProgram.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ccGLUseProgram(name);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE)) << "the deleted program was still cached";
}

TEST_F(GLStateCacheTest, BlendFuncSwitchesBlendingAndSkipsTheSamePair) {
    struct Case {
        GLenum source;
        GLenum destination;
        bool blending;
    };
    // GL_ONE, GL_ZERO is expected to switch blending off rather than set the pair; every other
    // pair enables blending and sets both factors.
    const Case cases[] = {
        {GL_ONE, GL_ZERO, false},
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true},
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, true},
        {GL_ONE, GL_ZERO, false},
    };
    for (const Case& c : cases) {
        ccGLBlendFunc(c.source, c.destination);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blending) << c.source << " " << c.destination;
        // With blending off the factors are not checked.
        if (!c.blending) continue;
        GLint source = 0;
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        EXPECT_EQ(source, static_cast<GLint>(c.source));
        EXPECT_EQ(destination, static_cast<GLint>(c.destination));
    }

    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Disabled directly: a call that reached GL would enable blending again.
    glDisable(GL_BLEND);
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the same pair must not reach GL";
}

TEST_F(GLStateCacheTest, BindTextureSkipsTheTextureCachedForItsUnit) {
    const GLuint first = newTexture();
    const GLuint second = newTexture();
    // Each unit has its own record: unit 0 caches first and unit 1 caches second.
    ccGLBindTexture2D(first);
    ccGLBindTexture2DN(1, second);
    EXPECT_EQ(boundTexture(0), static_cast<GLint>(first));
    EXPECT_EQ(boundTexture(1), static_cast<GLint>(second));

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ccGLBindTexture2D(first);
    EXPECT_EQ(boundTexture(0), 0) << "the cached texture must not reach GL";

    // Unit 1 still caches second, so first differs and reaches GL.
    ccGLBindTexture2DN(1, first);
    EXPECT_EQ(boundTexture(1), static_cast<GLint>(first));
}

TEST_F(GLStateCacheTest, DeletingATextureForgetsItOnEveryUnit) {
    // GL unbinds a deleted texture from every unit; binding the name again (which GL accepts
    // and which makes a new texture) must then reach GL on each unit.
    for (GLuint unit : {0u, 1u, 15u}) {
        const GLuint texture = newTexture();
        ccGLBindTexture2DN(unit, texture);
        ccGLDeleteTexture(texture);
        // GL itself unbound the deleted name.
        EXPECT_EQ(boundTexture(unit), 0);
        ccGLBindTexture2DN(unit, texture);
        EXPECT_EQ(boundTexture(unit), static_cast<GLint>(texture)) << "unit " << unit;
    }
}

TEST_F(GLStateCacheTest, EnableVertexAttribsChangesOnlyAttributesWhoseStateDiffers) {
    struct Case {
        unsigned int flags;
        bool position;
        bool colour;
        bool texCoords;
    };
    // Each case starts from the previous case's state, e.g. going from all three to position and
    // texture coordinates must disable only colour.
    const Case cases[] = {
        {kVertexAttribFlagPosition, true, false, false},
        {kVertexAttribFlagPosColorTex, true, true, true},
        {kVertexAttribFlagPosition | kVertexAttribFlagTexCoords, true, false, true},
        {kVertexAttribFlagColor, false, true, false},
        {kVertexAttribFlagNone, false, false, false},
    };
    for (const Case& c : cases) {
        ccGLEnableVertexAttribs(c.flags);
        EXPECT_EQ(attribEnabled(kVertexAttribPosition), c.position) << "flags " << c.flags;
        EXPECT_EQ(attribEnabled(kVertexAttribColor), c.colour) << "flags " << c.flags;
        EXPECT_EQ(attribEnabled(kVertexAttribTexCoords), c.texCoords) << "flags " << c.flags;
    }

    ccGLEnableVertexAttribs(kVertexAttribFlagPosition);
    glDisableVertexAttribArray(kVertexAttribPosition);
    ccGLEnableVertexAttribs(kVertexAttribFlagPosition);
    EXPECT_FALSE(attribEnabled(kVertexAttribPosition)) << "an unchanged flag must not reach GL";
    // Leaves all attributes off for the next test.
    ccGLEnableVertexAttribs(kVertexAttribFlagNone);
}

TEST_F(GLStateCacheTest, EnableVertexAttribsUnbindsTheVertexArrayObject) {
    const GLuint vao = newVertexArray();
    ccGLBindVAO(vao);
    EXPECT_EQ(boundVertexArray(), static_cast<GLint>(vao));

    // Enabling attributes is expected to bind vertex array 0 first, so the enable lands on the
    // default array rather than on vao.
    ccGLEnableVertexAttribs(kVertexAttribFlagPosition);
    EXPECT_EQ(boundVertexArray(), 0);
    EXPECT_TRUE(attribEnabled(kVertexAttribPosition)) << "the default vertex array's state";

    // The call is skipped if the cache still holds vao, so the binding shows the switch to 0 was
    // recorded.
    ccGLBindVAO(vao);
    EXPECT_EQ(boundVertexArray(), static_cast<GLint>(vao)) << "the cache must have recorded 0";
    EXPECT_FALSE(attribEnabled(kVertexAttribPosition)) << "the object keeps its own state";

    ccGLEnableVertexAttribs(kVertexAttribFlagNone);
    // Deleted directly through the extension; the next SetUp binds 0 through the cache.
    deleteVertexArray(vao);
}

TEST_F(GLStateCacheTest, InvalidatingFreesTheMatrixStacks) {
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLLoadIdentity();
    ccGLTranslatef(5, 6, 7);
    // Invalidation is expected to discard the stacks, losing the translation.
    ccGLInvalidateStateCache();

    CCMat4 matrix;
    ccGLGetMatrix(CC_GL_MODELVIEW, &matrix);
    CCMat4 identity;
    ccMat4Identity(&identity);
    EXPECT_EQ(matrix.mat, identity.mat) << "the stacks are built again from identity";
}

TEST_F(GLStateCacheTest, ScissorStateIsReadFromTheCacheAndEveryChangeReachesGL) {
    // Unknown after the invalidation: the first read asks GL.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 2, 3, 4);
    CCScissorState expected;
    expected.enabled = true;
    expected.box = {1, 2, 3, 4};
    EXPECT_TRUE(ccGLGetScissorState() == expected);

    // Known now: a change behind the cache is not seen by a read...
    glScissor(5, 6, 7, 8);
    // Still 1: once the state is known, reads come from the cache.
    EXPECT_EQ(ccGLGetScissorState().box[0], 1);
    // ...and the next change through the cache reaches GL even when the cache holds its value.
    ccGLScissor(1, 2, 3, 4);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[3], 4);
    glDisable(GL_SCISSOR_TEST);
    // Disabled directly, then enabled through the cache: the enable reaches GL although the cache
    // already held the test as on.
    ccGLEnableScissorTest(true);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));

    // Off, the box no longer counts; the set state keeps GL's box when it is off.
    CCScissorState off;
    // A default CCScissorState is off.
    ccGLSetScissorState(off);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(ccGLGetScissorState() == off);
    // 3 is the width from ccGLScissor(1, 2, 3, 4), kept while the test is off.
    EXPECT_EQ(ccGLGetScissorState().box[2], 3);
    expected.box = {9, 10, 11, 12};
    // Turning the test on with a new box sends both.
    ccGLSetScissorState(expected);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 9);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(ccGLGetScissorState() == expected);

    ccGLEnableScissorTest(false);
    ccGLInvalidateStateCache();
    glScissor(0, 0, 1, 1);
    EXPECT_EQ(ccGLGetScissorState().box[2], 1) << "asked GL again after the invalidation";
}

// The counter sums increments, 1 + 3 = 4, until reset to 0.
TEST(GLDrawCounter, AddsDrawCallsUntilReset) {
    ccResetGLDraws();
    ccIncrementGLDraws(1);
    ccIncrementGLDraws(3);
    EXPECT_EQ(ccGetGLDraws(), 4u);
    ccResetGLDraws();
    EXPECT_EQ(ccGetGLDraws(), 0u);
}
