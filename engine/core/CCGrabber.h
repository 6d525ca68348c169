#pragma once

#include "engine/base/CCObject.h"

#include <GLES2/gl2.h>

#include <array>

namespace engine2d {

class CCTexture2D;

// Redirects drawing into a texture through a frame buffer of its own, restoring the frame
// buffer and clear colour that were in force afterwards.
class CCGrabber : public CCObject {
public:
    CCGrabber() = default;
    ~CCGrabber() override;  // deletes the frame buffer

    // Makes the texture the frame buffer's colour target. False when the texture is null or GL
    // reports the frame buffer incomplete. The bound frame buffer is left as it was.
    bool grab(CCTexture2D* texture);
    // Binds the grabber's frame buffer and clears it to transparent black.
    void beforeRender(CCTexture2D* texture);
    // Back to the frame buffer and clear colour beforeRender found.
    void afterRender(CCTexture2D* texture);

    GLuint getFrameBuffer() const { return m_FBO; }

private:
    GLuint m_FBO = 0;
    GLint m_oldFBO = 0;
    std::array<GLfloat, 4> m_oldClearColor{};
};

}  // namespace engine2d
