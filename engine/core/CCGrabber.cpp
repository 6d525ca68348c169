/*
 * Redirects drawing into a texture. grab makes the frame buffer once and attaches a texture to it.
 * beforeRender and afterRender then bracket each drawing pass, saving and restoring the previous
 * binding and clear colour in the grabber's fields. grab must come first, because beforeRender
 * binds whatever frame buffer grab created.
 */
#include "engine/core/CCGrabber.h"

#include "engine/graphics/CCTexture2D.h"

namespace engine2d {

CCGrabber::~CCGrabber() {
    if (m_FBO) glDeleteFramebuffers(1, &m_FBO);
}

bool CCGrabber::grab(CCTexture2D* texture) {
    if (!texture) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The frame buffer is created on the first grab and reused by later grabs, which only swap the
    // attached texture.
    if (!m_FBO) glGenFramebuffers(1, &m_FBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Rebinding the saved frame buffer keeps grab free of side effects on the current target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

void CCGrabber::beforeRender(CCTexture2D*) {
    // There is only one saved slot, so beforeRender and afterRender must alternate on a given
    // grabber; nesting them would overwrite it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor.data());
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CCGrabber::afterRender(CCTexture2D*) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace engine2d
