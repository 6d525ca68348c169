/*
 * Render-to-texture grid. beforeDraw flushes queued quads, saves the director's projection,
 * switches to a pixel orthographic projection and starts the grabber. afterDraw flushes again,
 * stops grabbing and restores the projection. It then applies the target's camera about its anchor
 * when dirty, binds the texture and calls the subclass's blit. beforeDraw and afterDraw must be
 * paired in that order, as CCGridPass does.
 */
#include "engine/core/CCGridBase.h"

#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCCamera.h"
#include "engine/core/CCGrabber.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <utility>

namespace engine2d {

CCGridBase::CCGridBase() = default;

CCGridBase::~CCGridBase() {
    // The texture first, then the grabber that drew into it.
    m_pTexture.reset();
    m_pGrabber.reset();
}

bool CCGridBase::initWithTexture(CCTexture2D* texture) {
    CCRetained<CCGrabber> grabber;
    grabber.adopt(new CCGrabber());
    // On failure nothing is stored, so the grid's earlier texture and grabber stay as they were.
    if (!grabber->grab(texture)) return false;
    m_pTexture.reset(texture);
    m_pGrabber = std::move(grabber);
    return true;
}

void CCGridBase::beforeDraw() {
    // What was queued before belongs to the screen, what comes next to the grid's texture.
    CCQuadBatcher::shared().flush();
    CCDirector* director = CCDirector::sharedDirector();
    // Saved so that afterDraw can put back whatever projection the director was using.
    m_directorProjection = director->getProjection();
    set2DProjection();
    m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCNode* target) {
    // This flush sends the node's queued quads into the texture while the grabber's frame buffer
    // is still bound.
    CCQuadBatcher::shared().flush();
    m_pGrabber->afterRender(m_pTexture);
    CCDirector::sharedDirector()->setProjection(m_directorProjection);

    CCCamera* camera = target->getCamera();
    // The translations bracket locate, so whatever the camera applies pivots about the node's
    // anchor point instead of its origin.
    if (camera->isDirty()) {
        const CCPoint anchor = target->getAnchorPointInPoints();
        ccGLTranslatef(anchor.x, anchor.y, 0.0f);
        camera->locate();
        ccGLTranslatef(-anchor.x, -anchor.y, 0.0f);
    }

    // Bound here because blit expects the texture to be bound already.
    ccGLBindTexture2D(m_pTexture->getName());
    blit();
}

void CCGridBase::set2DProjection() {
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    // Example: a 960×640-pixel window gives the viewport (0, 0, 960, 640) and an orthographic
    // projection over x 0–960, y 0–640 and z -1–1. That is the texture's expected size.
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));

    CCMat4 ortho{};
    ccMat4OrthographicProjection(&ortho, 0.0f, size.width, 0.0f, size.height, -1.0f, 1.0f);
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLLoadIdentity();
    ccGLMultMatrix(&ortho);
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLLoadIdentity();
    ccGLMarkProjectionDirty();
}

}  // namespace engine2d
