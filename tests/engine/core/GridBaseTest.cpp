/*
 * Runs CCGridBase and CCGrabber against a real 64 x 64 GL context. An active grid sends a node's
 * drawing into the grabber's frame buffer under a 2-D projection. Afterwards it restores the
 * window's frame buffer, clear colour and the director's projection, and only then calls blit.
 * RecordingGrid swaps blit for a snapshot of the state it finds, and PaintingNode paints a
 * scissored red square and notes the state during draw. Each test runs inside an autorelease pool
 * pushed in SetUp and popped in TearDown, which also restores the director and checks that no GL
 * error is left.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCCamera.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCGrabber.h"
#include "engine/core/CCGridBase.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

using namespace engine2d;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Name 0 is the window's default frame buffer, which the assertions compare against.
GLint boundFrameBuffer() {
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

// Lets tests see whether the grabber changed the clear colour and put it back.
std::array<GLfloat, 4> clearColour() {
    std::array<GLfloat, 4> colour{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour.data());
    return colour;
}

// A grid that records what blit finds instead of drawing.
class RecordingGrid : public CCGridBase {
public:
    // The pool pushed in SetUp owns the grid. EXPECT is used rather than ASSERT because ASSERT
    // cannot return from a function that yields a value.
    static RecordingGrid* make(CCTexture2D* texture) {
        auto* grid = new RecordingGrid();
        grid->autorelease();
        EXPECT_TRUE(grid->initWithTexture(texture));
        return grid;
    }

    // Records the blit count, bound texture, frame buffer and director projection at the moment of
    // blitting, which shows what was restored before it.
    void blit() override {
        ++blits;
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        textureAtBlit = texture;
        frameBufferAtBlit = boundFrameBuffer();
        projectionAtBlit = CCDirector::sharedDirector()->getProjection();
    }

    int blits = 0;
    // -1 keeps "never blitted" apart from the real GL name 0.
    GLint textureAtBlit = -1;
    GLint frameBufferAtBlit = -1;
    ccDirectorProjection projectionAtBlit = kCCDirectorProjectionCustom;
};

// A node whose draw paints its lower-left 8 x 8 pixels red and notes the GL state it draws in.
class PaintingNode : public CCNode {
public:
    static PaintingNode* make() {
        auto* node = new PaintingNode();
        node->autorelease();
        return node;
    }

    void draw() override {
        frameBufferAtDraw = boundFrameBuffer();
        ccGLGetMatrix(CC_GL_PROJECTION, &projectionAtDraw);
        cameraDirtyAtDraw = getCamera()->isDirty();
        // The clear colour is restored after painting so that the later check sees the colour the
        // grabber or fixture left, not red.
        const std::array<GLfloat, 4> saved = clearColour();
        // The scissor limits the clear to pixels 0 to 7 on each axis: pixel (2, 2) turns red and
        // (30, 30) keeps what it had.
        ccGLEnableScissorTest(true);
        ccGLScissor(0, 0, 8, 8);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ccGLEnableScissorTest(false);
        glClearColor(saved[0], saved[1], saved[2], saved[3]);
        // Runs after painting, so a test can change the grid in the middle of the draw.
        if (onDraw) onDraw();
    }

    GLint frameBufferAtDraw = -1;
    CCMat4 projectionAtDraw{};
    bool cameraDirtyAtDraw = false;
    std::function<void()> onDraw;
};

// The window is the 64 x 64 test context; the director projects in 3-D, the clear colour is blue.
class GridBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& context = testsupport::GLTestContext::shared();
        CCPoolManager::sharedPoolManager()->push();
        director = CCDirector::sharedDirector();
        // The window size matches the context, so the grid's projection covers exactly 64 pixels.
        director->setWinSizeInPoints(CCSize(context.width(), context.height()));
        director->setProjection(kCCDirectorProjection3D);
        // The window starts cleared to blue, so a pixel read can tell whether the red went to the
        // window or into the texture.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        texture = new CCTexture2D();
        // Null data allocates an empty RGBA texture the size of the window for the grabber to
        // attach.
        texture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, context.width(), context.height(),
                              CCSize(context.width(), context.height()));
        texture->autorelease();
    }

    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        // Puts back the 480 x 320 size the director has outside these tests.
        director->setWinSizeInPoints(CCSize(480, 320));
        director->setProjection(kCCDirectorProjection3D);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A pixel of the grid's texture, read through the grabber's frame buffer.
    static Pixel texturePixel(CCGridBase* grid, int x, int y) {
        // The previous binding is restored afterwards, so reading the texture leaves no trace on
        // the state later assertions check.
        const GLint previous = boundFrameBuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, grid->getGrabber()->getFrameBuffer());
        const Pixel pixel = testsupport::GLTestContext::shared().readPixel(x, y);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return pixel;
    }

    CCDirector* director = nullptr;
    CCTexture2D* texture = nullptr;
};

}  // namespace

TEST_F(GridBaseTest, AnActiveGridTakesTheSubtreesDrawingIntoItsTextureAndBlitsIt) {
    RecordingGrid* grid = RecordingGrid::make(texture);
    grid->setActive(true);
    PaintingNode* node = PaintingNode::make();
    node->setGrid(grid);

    node->visit();

    // Drawn into the grid's frame buffer, projected 2-D over the window's pixels.
    EXPECT_EQ(node->frameBufferAtDraw, static_cast<GLint>(grid->getGrabber()->getFrameBuffer()));
    // An orthographic projection over 64 pixels: x and y scale by 2/64, z by -1, and the -1 offset
    // maps pixel 0 to the left clip edge.
    EXPECT_FLOAT_EQ(node->projectionAtDraw.mat[0], 2.0f / 64);
    EXPECT_FLOAT_EQ(node->projectionAtDraw.mat[5], 2.0f / 64);
    EXPECT_FLOAT_EQ(node->projectionAtDraw.mat[10], -1.0f);
    EXPECT_FLOAT_EQ(node->projectionAtDraw.mat[12], -1.0f);
    EXPECT_EQ(texturePixel(grid, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(texturePixel(grid, 30, 30), (Pixel{0, 0, 0, 0}));  // the grabber clears transparent

    // Blitted with the texture bound, after the window's frame buffer, clear colour and the
    // director's projection came back.
    EXPECT_EQ(grid->blits, 1);
    EXPECT_EQ(grid->textureAtBlit, static_cast<GLint>(texture->getName()));
    // 0 means the window's frame buffer was bound again before blit ran.
    EXPECT_EQ(grid->frameBufferAtBlit, 0);
    EXPECT_EQ(grid->projectionAtBlit, kCCDirectorProjection3D);
    EXPECT_EQ(clearColour(), (std::array<GLfloat, 4>{0, 0, 1, 1}));
    // The window pixel is still blue, so the red square went only into the texture.
    EXPECT_EQ(testsupport::GLTestContext::shared().readPixel(2, 2), (Pixel{0, 0, 255, 255}));
}

TEST_F(GridBaseTest, AnInactiveGridLeavesTheDrawingOnTheWindow) {
    RecordingGrid* grid = RecordingGrid::make(texture);
    PaintingNode* node = PaintingNode::make();
    node->setGrid(grid);

    node->visit();

    // An inactive grid leaves drawing on the window, and blit is never called.
    EXPECT_EQ(node->frameBufferAtDraw, 0);
    EXPECT_EQ(grid->blits, 0);
    EXPECT_EQ(testsupport::GLTestContext::shared().readPixel(2, 2), (Pixel{255, 0, 0, 255}));
}

TEST_F(GridBaseTest, TheCameraWaitsForTheGridsAfterDraw) {
    RecordingGrid* grid = RecordingGrid::make(texture);
    grid->setActive(true);
    PaintingNode* node = PaintingNode::make();
    node->setContentSize(CCSize(10, 10));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setGrid(grid);
    node->getCamera()->setDirty(true);

    node->visit();

    EXPECT_TRUE(node->cameraDirtyAtDraw);  // the transform skipped it
    // Together with the previous check, this shows the dirty camera lasted through draw and was
    // cleaned by the end of visit.
    EXPECT_FALSE(node->getCamera()->isDirty());
}

TEST_F(GridBaseTest, AGridSwitchedOffWhileDrawingStillGivesTheWindowBack) {
    RecordingGrid* grid = RecordingGrid::make(texture);
    grid->setActive(true);
    PaintingNode* node = PaintingNode::make();
    node->setGrid(grid);
    // Switching the grid off mid-draw still has to restore the window and projection and blit
    // once, so the cleanup does not depend on the flag at the end.
    node->onDraw = [grid] { grid->setActive(false); };

    node->visit();

    EXPECT_EQ(boundFrameBuffer(), 0);
    EXPECT_EQ(director->getProjection(), kCCDirectorProjection3D);
    EXPECT_EQ(grid->blits, 1);
}

TEST_F(GridBaseTest, TheGrabberReturnsToTheFrameBufferItFound) {
    GLuint other = 0;
    glGenFramebuffers(1, &other);
    glBindFramebuffer(GL_FRAMEBUFFER, other);
    CCGrabber* grabber = new CCGrabber();
    // Grabbing attaches the texture to the grabber's frame buffer, but it must leave the caller's
    // binding in place.
    ASSERT_TRUE(grabber->grab(texture));
    EXPECT_EQ(boundFrameBuffer(), static_cast<GLint>(other));  // grabbing binds nothing for good

    // A distinctive clear colour makes afterRender's restore observable; beforeRender is expected
    // to clear transparent in between.
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    grabber->beforeRender(texture);
    EXPECT_EQ(boundFrameBuffer(), static_cast<GLint>(grabber->getFrameBuffer()));
    EXPECT_EQ(clearColour(), (std::array<GLfloat, 4>{0, 0, 0, 0}));
    grabber->afterRender(texture);
    EXPECT_EQ(boundFrameBuffer(), static_cast<GLint>(other));
    EXPECT_EQ(clearColour(), (std::array<GLfloat, 4>{0.25f, 0.5f, 0.75f, 1.0f}));

    // Created with new and never autoreleased, so the test releases it itself.
    grabber->release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &other);
}

TEST_F(GridBaseTest, AGridNeedsATextureAndIsHeldByItsNode) {
    RecordingGrid empty;
    // With no texture, init fails and no grabber is created.
    EXPECT_FALSE(empty.initWithTexture(nullptr));
    EXPECT_EQ(empty.getGrabber(), nullptr);

    RecordingGrid* grid = RecordingGrid::make(texture);
    // The baseline includes the pool's reference; setGrid adds one and setGrid(nullptr) gives it
    // back.
    const unsigned int before = grid->retainCount();
    CCNode* node = CCNode::create();
    node->setGrid(grid);
    EXPECT_EQ(node->getGrid(), grid);
    EXPECT_EQ(grid->retainCount(), before + 1);
    node->setGrid(nullptr);
    EXPECT_EQ(grid->retainCount(), before);
}
