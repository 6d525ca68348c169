/*
 * Copies the GL view's current surface into memory and later hands it to writePngFile.
 */
#include "app/sdl/FrameCapture.h"

#include "app/sdl/PngFile.h"
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/EAGLView.h"

#include <GLES2/gl2.h>

namespace app {

void FrameCapture::capture() {
    const engine2d::platform::EAGLView* view = engine2d::platform::EAGLView::sharedEGLView();
    if (view == nullptr) return;
    width_ = static_cast<int>(view->surfaceSize().width);
    height_ = static_cast<int>(view->surfaceSize().height);
    // Four bytes a pixel: a 1280 x 720 surface takes 3,686,400 bytes.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    // Rows come packed without padding, so the buffer's size is exactly width times height times
    // four.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

bool FrameCapture::writePng(const std::string& path) const {
    if (!hasFrame()) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "screenshot", "no frame was drawn");
        return false;
    }
    return writePngFile(path, width_, height_, pixels_);
}

}  // namespace app
