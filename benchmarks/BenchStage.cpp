/*
 * Helpers shared by the drawing benchmarks: process CPU time, a way to drain the autorelease pool,
 * and director setup on the headless context's 480 x 320 view. There is also an offscreen
 * framebuffer with a pixel-space orthographic projection, and a UI widget that shows a solid
 * colour rectangle. OffscreenFrame binds its framebuffer when built. When destroyed, it flushes
 * the batched quads into the framebuffer, then unbinds and deletes it.
 */
#include "benchmarks/BenchStage.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2ext.h>

#include <ctime>

namespace benchstage {

using namespace engine2d;

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Seconds as a double: 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void drainPool() {
    // Popping and then pushing releases what the top pool held and leaves a fresh pool in its
    // place, so the pool depth does not change.
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::sharedPoolManager()->push();
}

void setUpWindow() {
    testsupport::GLTestContext::shared();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(480, 320);
    view->setDesignResolutionSize(480, 320, kResolutionExactFit);
    // The view is set only when the director holds a different one, so repeated calls leave it
    // alone.
    if (director->getOpenGLView() != view) director->setOpenGLView(view);
    ccGLBindVAO(0);
    // After the direct VAO unbind, the state cache is invalidated so it does not rely on GL state
    // it did not set itself.
    ccGLInvalidateStateCache();
}

OffscreenFrame::OffscreenFrame(int width, int height) {
    testsupport::GLTestContext::shared().makeCurrent();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // Completeness is checked after attaching the RGBA8 renderbuffer and reported through
    // complete() rather than stopping here.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    ccGLBindVAO(0);
    ccGLInvalidateStateCache();
    glViewport(0, 0, width, height);
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLLoadIdentity();
    CCMat4 ortho;
    // The projection maps x from 0 to width and y from 0 to height with the origin at the bottom
    // left, so node positions are framebuffer pixels.
    ccMat4OrthographicProjection(&ortho, 0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    ccGLMultMatrix(&ortho);
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLLoadIdentity();
    glClearColor(0, 0, 0, 1);
}

OffscreenFrame::~OffscreenFrame() {
    // Flushing first draws any quads still queued into this framebuffer before it is unbound and
    // deleted.
    CCQuadBatcher::shared().flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    // Puts the shared context's projection back for whatever draws next.
    testsupport::GLTestContext::shared().resetToPixelProjection();
}

ColourBox* ColourBox::make(const CCSize& size, const CCColor4B& colour) {
    auto* box = new ColourBox(colour);
    box->init();
    // body_ is created in initNodes, so it is sized only after init.
    box->body_->setContentSize(size);
    box->updateAnchorPoint();
    return box;
}

CCNode* ColourBox::getValidNode() { return body_; }

// Keeps the colour layer's anchor in step with the widget's own anchor.
void ColourBox::setAnchorPoint(const CCPoint& anchorPoint) {
    UIWidget::setAnchorPoint(anchorPoint);
    body_->setAnchorPoint(anchorPoint);
}

void ColourBox::initNodes() {
    UIWidget::initNodes();
    body_ = CCLayerColor::create(colour_, 0, 0);
    // With the anchor no longer ignored for position, the layer is placed by its anchor point like
    // other nodes.
    body_->setIgnoreAnchorPointForPosition(false);
    m_pRenderer->addChild(body_);
}

}  // namespace benchstage
