#pragma once

#include "engine/platform/sdl/CCES2Renderer.h"
#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/EAGLView.h"
#include "tests/support/EngineReset.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace testsupport {

// The program's one platform view: a phone at full size (960x640 pixels, 480x320 points).
inline engine2d::platform::EAGLView& testView() {
    using engine2d::platform::CCES2Renderer;
    using engine2d::platform::DeviceProfile;
    using engine2d::platform::EAGLView;
    static EAGLView* view = [] {
        if (EAGLView::sharedEGLView()) return EAGLView::sharedEGLView();
        leaveGLContext();  // the view's context becomes current
        return EAGLView::viewWithProfile(*DeviceProfile::named("phone"), 1.0f, EAGLView::kEAGLColorFormatRGBA8,
                                         CCES2Renderer::kDepthComponent16);
    }();
    if (view == nullptr) throw std::runtime_error("no platform view");
    makeGLContextCurrent(view->window(), view->context());
    return *view;
}

}  // namespace testsupport
