#pragma once

#include "engine/core/CCEGLViewProtocol.h"

namespace engine2d {

// The engine's GL view over the platform view (EAGLView). One instance for the program.
class CCEGLView : public CCEGLViewProtocol {
public:
    // Created on first use, never destroyed. The frame and design sizes are read then from the
    // platform view, once: create that first (without one both stay zero).
    static CCEGLView* sharedOpenGLView();

    // Drops the display-link driver (no frame follows unless a new link is installed), then
    // hides the platform view, which lets the application's loop end.
    void end() override;
    bool isOpenGLReady() override;  // a platform view exists
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    // Both scales become the factor and the platform view lays out again; always true.
    bool setContentScaleFactor(float scaleFactor) override;

private:
    CCEGLView();
};

}  // namespace engine2d
